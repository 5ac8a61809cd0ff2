// The JSON pool hands out slots that do not overlap while they are held, of
// every size class and past the largest, and takes back what another thread
// freed.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/files/JsonPool.hpp"
#include "engine/files/JsonText.hpp"

namespace Waystrike::Testing {
namespace {

using Engine::JsonPool::Allocate;
using Engine::JsonPool::Free;

TEST(JsonPool, SlotsOfEverySizeKeepTheirBytesWhileHeldAndComeBackAfterAFree) {
  struct Held {
    unsigned char* memory;
    std::size_t bytes;
  };
  std::vector<Held> held;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t bytes : {1, 15, 16, 17, 24, 32, 100, 255, 256, 257, 1023, 1024, 1025, 4000}) {
      for (int copy = 0; copy < 200; ++copy) {
        auto* memory = static_cast<unsigned char*>(Allocate(bytes));
        // As operator new aligns (16 on 64-bit Linux, 8 in the web build).
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(memory) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << bytes;
        std::memset(memory, static_cast<int>(held.size() % 251), bytes);
        held.push_back({memory, bytes});
      }
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
      for (std::size_t b = 0; b < held[i].bytes; ++b) ASSERT_EQ(held[i].memory[b], i % 251) << held[i].bytes;
    }
    // Every other slot goes back, so the next round takes freed slots and fresh
    // ones together.
    std::vector<Held> kept;
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (i % 2 == 0) {
        Free(held[i].memory, held[i].bytes);
      } else {
        kept.push_back(held[i]);
      }
    }
    held = kept;
    for (std::size_t i = 0; i < held.size(); ++i) std::memset(held[i].memory, static_cast<int>(i % 251), held[i].bytes);
  }
  for (const Held& each : held) Free(each.memory, each.bytes);
}

TEST(JsonPool, AValueMadeOnOneThreadIsFreedAndMadeAgainOnAnother) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node runs the web build without threads";
#endif
  Engine::JsonProblem problem;
  std::optional<Engine::Json> made;
  std::thread maker([&] {
    made = Engine::ParseJson(R"({"objects": [{"id": "a", "position": [1, 2, 3]}, {"id": "a long id of some length"}]})",
                             {}, problem);
  });
  maker.join();
  ASSERT_TRUE(made);
  Engine::Json copy = *made;
  made.reset();  // its slots join this thread's lists
  Engine::Json again = copy;
  EXPECT_EQ(again["objects"][1]["id"], "a long id of some length");
  EXPECT_EQ(again["objects"][0]["position"][2], 3);
  EXPECT_EQ(again, copy);
}

}  // namespace
}  // namespace Waystrike::Testing
