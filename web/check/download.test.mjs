// The page's download as a phone on a mobile network has it: what the first visit transfers
// and how long it takes to the first frame at 10 Mbit/s and at 1.6 Mbit/s (with 50 ms and
// 150 ms round trips), what a second visit transfers (nothing but the page's check for a new
// worker), and a visit without any network, played from the worker's cache. The table is
// printed as the test's diagnostics.
import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";

import { frames, kPage, kPhone, openPage, sent, startTap, withSite } from "./browser.mjs";

withSite();

const kGoalBytes = 800 * 1024;

/// Chromium's own throttling, for every request of the page.
const throttle = (bitsPerSecond, latency) => async (page) => {
  const session = await page.context().newCDPSession(page);
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", {offline: false, latency, downloadThroughput: bitsPerSecond / 8,
                                                          uploadThroughput: bitsPerSecond / 8});
};

/// Seconds from the start of the navigation to the start overlay's "ready" (the scene's first
/// frame is drawn behind it then) and from the start tap to the next frame the game draws.
async function firstFrame(page) {
  const ready = await page.evaluate(() => performance.now() / 1000);
  await startTap(page);
  await frames(page, 1);
  return {ready, tapToFrame: await page.evaluate(() => performance.now() / 1000) - ready};
}

const bytesSince = (from) => sent().slice(from).reduce((sum, answer) => sum + answer.bytes, 0);
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

test("download: first visit, second visit and offline, at 10 Mbit/s and 1.6 Mbit/s", async (t) => {
  const rows = JSON.parse(fs.readFileSync(`${kPage}.sizes.json`, "utf8"));
  const start = sent().length;
  const {page, problems} = await openPage(t, kPhone, "?scene=Level1", {prepare: throttle(10e6, 50)});
  const fast = await firstFrame(page);
  const first = sent().slice(start);
  for (const answer of first.filter((a) => a.status === 200)) {
    assert.notEqual(answer.encoding, null, `${answer.path} is sent compressed`);
  }
  // The worker takes the files from the browser's cache, so it adds nothing to the first visit.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || caches.keys().then((k) => k.length > 0));
  const firstBytes = bytesSince(start);

  const again = sent().length;
  await page.reload();
  await page.waitForFunction(() => document.getElementById("start")?.dataset.state === "ready", null, {timeout: 60000});
  const second = sent().slice(again);
  const secondBytes = bytesSince(again);

  await page.context().setOffline(true);
  await page.reload();
  await page.waitForFunction(() => document.getElementById("start")?.dataset.state === "ready", null, {timeout: 60000});
  await startTap(page);
  await frames(page, 3);
  const offline = await page.evaluate(() => Module.canvas.width > 0 && document.getElementById("start").hidden);
  await page.context().setOffline(false);

  const slow = await openPage(t, kPhone, "?scene=Level1", {prepare: throttle(1.6e6, 150)});
  const slowFrame = await firstFrame(slow.page);

  const byName = (name) => first.filter((answer) => answer.path.split("?")[0].endsWith(name === "index.html" ? "/" : name));
  const table = rows.map((row) => {
    const got = byName(row.name).reduce((sum, answer) => sum + answer.bytes, 0);
    const back = second.filter((answer) => answer.path.split("?")[0].endsWith(row.name === "index.html" ? "/" : row.name))
      .reduce((sum, answer) => sum + answer.bytes, 0);
    return `| ${row.name} | ${row.raw} | ${row.brotli} | ${row.gzip} | ${got} | ${back} |`;
  });
  for (const line of ["| file | raw | brotli | gzip | first visit | second visit |", "| --- | --- | --- | --- | --- | --- |",
                      ...table]) {
    t.diagnostic(line);
  }
  t.diagnostic(`first visit ${kib(firstBytes)} in ${first.length} answers, second visit ${kib(secondBytes)} in ` +
               `${second.length} answers (${second.map((a) => `${a.path} ${a.status}`).join(", ")})`);
  t.diagnostic(`first frame at 10 Mbit/s, 50 ms: drawn behind the start overlay after ${fast.ready.toFixed(2)} s, ` +
               `the game going ${fast.tapToFrame.toFixed(2)} s after the tap; at 1.6 Mbit/s, 150 ms: after ` +
               `${slowFrame.ready.toFixed(2)} s, going ${slowFrame.tapToFrame.toFixed(2)} s after the tap`);
  assert.ok(secondBytes < 4096, "a second visit transfers next to nothing");
  assert.ok(offline, "the game starts and draws without a network");
  assert.ok(firstBytes < 1.5 * kGoalBytes, `the first visit stays near its goal of ${kib(kGoalBytes)}`);
  assert.deepEqual(problems, []);
  assert.deepEqual(slow.problems, []);
});
