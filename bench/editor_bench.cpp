// The level editor's model on the demo's Level1 (62 KB, about 200 objects): one splice (the text
// read again: the level files' parser and the span reader), one command as the window makes it
// (the splice, the load of the text, the world rebuilt and mapped) and the live check. A command
// is meant to stay well under the frame or two a drag may take between steps.
#include <benchmark/benchmark.h>

#include "editor/document/LevelEditor.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Bench {

namespace {

const Engine::ContentFolder& Content() {
  static const Engine::ContentFolder content(WAYSTRIKE_BENCH_CONTENT);
  return content;
}

Editor::LevelDocument OpenLevel1() {
  std::string error;
  std::optional<Editor::LevelDocument> document = Editor::LevelDocument::OpenScene(Content(), "Level1", error);
  if (!document) throw std::runtime_error(error);
  return std::move(*document);
}

void BM_Splice(benchmark::State& state) {
  Editor::LevelDocument document = OpenLevel1();
  // Gate, the first waypoint: its position set back and forth.
  const std::string pointer = "/objects/9/children/0/position";
  int step = 0;
  for (auto _ : state) {
    Editor::EditResult done = document.Set(pointer, ++step % 2 == 0 ? "[0, 1.6, 0]" : "[0.5, 1.6, 0]");
    benchmark::DoNotOptimize(done);
  }
}
BENCHMARK(BM_Splice)->Unit(benchmark::kMillisecond);

void BM_MoveCommand(benchmark::State& state) {
  Engine::World world;
  Editor::LevelEditor editor(Content(), OpenLevel1(), world);
  int step = 0;
  for (auto _ : state) {
    Editor::EditResult done = editor.Move("/objects/9/children/0", {++step % 2 == 0 ? 0.f : 0.5f, 1.6f, 0});
    if (!done.Ok()) state.SkipWithError(done.ToString().c_str());
  }
}
BENCHMARK(BM_MoveCommand)->Unit(benchmark::kMillisecond);

void BM_LiveCheck(benchmark::State& state) {
  Engine::World world;
  Editor::LevelEditor editor(Content(), OpenLevel1(), world);
  for (auto _ : state) benchmark::DoNotOptimize(editor.Check());
}
BENCHMARK(BM_LiveCheck)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Waystrike::Bench

BENCHMARK_MAIN();
