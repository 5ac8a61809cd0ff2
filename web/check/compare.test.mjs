// The headless command gives the same output under node as natively: the same state dumps,
// trace and summary, byte for byte, for a plain run, a scripted fight and a run
// played by touch. Also prints how
// long each takes. Needs both builds: build/default (native) and build/web.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const kSource = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const kNative = process.env.WAYSTRIKE_NATIVE ?? path.join(kSource, "build/default/waystrike");
const kWeb = process.env.WAYSTRIKE_WEB ?? path.join(kSource, "build/web/waystrike.js");
const kDumps = Array.from({length: 50}, (_, i) => 30 * (i + 1)).join(",");

function run(command, args) {
  const started = process.hrtime.bigint();
  const result = spawnSync(command, args, {cwd: kSource, encoding: "latin1", maxBuffer: 1 << 28});
  const milliseconds = Number(process.hrtime.bigint() - started) / 1e6;
  assert.equal(result.error, undefined, `${command} did not start`);
  return {...result, milliseconds};
}

function compare(t, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "waystrike-compare-"));
  const native = run(kNative, [...args, "--trace", path.join(folder, "native.jsonl")]);
  const web = run(process.execPath, [kWeb, ...args, "--trace", path.join(folder, "web.jsonl")]);
  assert.equal(native.status, 0, native.stderr);
  assert.equal(web.status, 0, web.stderr);
  assert.ok(native.stdout.length > 0);
  // One line a dump: the first that differs says at which dump the runs part.
  assert.deepEqual(web.stdout.split("\n"), native.stdout.split("\n"));
  assert.equal(web.stderr, native.stderr);
  const traces = ["native", "web"].map((name) => fs.readFileSync(path.join(folder, `${name}.jsonl`), "latin1"));
  assert.deepEqual(traces[1].split("\n"), traces[0].split("\n"));
  fs.rmSync(folder, {recursive: true});
  t.diagnostic(`native ${native.milliseconds.toFixed(0)} ms, node ${web.milliseconds.toFixed(0)} ms`);
  return native.stdout.trim().split("\n").at(-1);
}

test("Level1 for 25 seconds, dumped every 30 frames with its trace", (t) => {
  compare(t, ["run", "Level1", "--seconds", "25", "--dump-at", kDumps]);
});

// 30 seconds: the fight and 14 s of the dead player's fall. A body left to tumble for longer parts
// in the last bits (at 36 s here): Bullet spins a body with the C library's sinf and cosf, whose last
// bits differ between glibc and emscripten's libc.
test("Level1's scripted fight, dumped every 120 frames", (t) => {
  const dumps = Array.from({length: 15}, (_, i) => 120 * (i + 1)).join(",");
  const summary = compare(t, ["run", "Level1", "--input", "content/inputs/level1-fight.input.json", "--seconds", "30",
                              "--dump-at", dumps]);
  assert.doesNotMatch(summary, /"shots":0\.0/, "the script shoots");
});

test("Level1 played by touch on a phone-sized screen", (t) => {
  const summary = compare(t, ["run", "Level1", "--mobile", "--screen", "1081x2402", "--input",
                              "web/check/level1-touch.input.json", "--seconds", "25", "--dump-at", kDumps]);
  assert.doesNotMatch(summary, /"shots":0\.0/, "the touches shoot");
});

test("speed: 200000 frames of Level1, start-up (one frame) taken off", (t) => {
  const time = (command, prefix) => {
    const [once, many] = ["1", "200000"].map((frames) => run(command, [...prefix, "run", "Level1", "--frames", frames]));
    assert.equal(many.status, 0, many.stderr);
    return {output: many.stdout, start: once.milliseconds, frames: many.milliseconds - once.milliseconds};
  };
  const native = time(kNative, []);
  const web = time(process.execPath, [kWeb]);
  assert.equal(web.output, native.output);
  t.diagnostic(`native ${native.frames.toFixed(0)} ms (start ${native.start.toFixed(0)} ms), ` +
               `node ${web.frames.toFixed(0)} ms (start ${web.start.toFixed(0)} ms): ` +
               `${(web.frames / native.frames).toFixed(1)}x the native time`);
});
