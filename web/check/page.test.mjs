// The page in headless Chromium: served on 127.0.0.1, started with a tap, Level1 drawn with its
// interface on a desktop-sized window and on a phone-sized touch screen. Screenshots go to
// build/web/check/. Needs the web build, chromium on PATH and playwright-core in the web cache
// (scripts/setup-web.sh installs both).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import { serve } from "./serve.mjs";

const kSource = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const kPage = path.join(kSource, "build/web/waystrike-web");
const kShots = path.join(kSource, "build/web/check");
const kCache = path.join(os.homedir(), ".cache/waystrike-web");
const { chromium } = createRequire(path.join(kCache, "node/"))("playwright-core");

// Quiet, offline and with a profile of its own; the sandbox needs a user other than root.
const kFlags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];

let site;
before(async () => { site = await serve(kPage); fs.mkdirSync(kShots, {recursive: true}); });
after(() => site.server.close());

async function openPage(t, device) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "waystrike-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim(),
    headless: true, chromiumSandbox: process.getuid() !== 0, args: kFlags, ...device});
  t.after(async () => { await context.close(); fs.rmSync(profile, {recursive: true, force: true}); });
  const page = context.pages()[0] ?? await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => { if (/^error:/.test(message.text())) problems.push(message.text()); });
  await page.goto(site.url);
  await page.waitForFunction(() => document.getElementById("start")?.dataset.state === "ready", null, {timeout: 60000});
  return {page, problems};
}

/// Waits for frames the browser has drawn since the call.
async function frames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
    next();
  }), count);
}

/// Waits for the frames the browser draws in the next SECONDS. The game runs on the clock: a
/// count of frames would be a later moment of the level on a slower machine (a phone-sized
/// canvas drawn by the CPU on 2 cores takes a tenth of a second a frame, and Level1's enemies
/// end the game within 90 of them).
async function play(page, seconds) {
  await page.evaluate((ms) => new Promise((done) => {
    const end = performance.now() + ms;
    const next = () => (performance.now() < end ? requestAnimationFrame(next) : done());
    requestAnimationFrame(next);
  }), seconds * 1000);
}

/// A finger on the touch screen: down at (x, y) in CSS pixels, and up again.
async function finger(page) {
  const session = await page.context().newCDPSession(page);
  return {
    down: (x, y) => session.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]}),
    up: async () => {
      await session.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
      await session.detach();
    },
  };
}

/// RGBA pixels of an 8-bit, non-interlaced PNG (what Chromium writes).
function decodePng(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), channels = {2: 3, 6: 4}[png[25]];
  assert.ok(png[24] === 8 && channels && png[28] === 0, "an 8-bit RGB or RGBA PNG without interlacing");
  const chunks = [];
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + png.readUInt32BE(at)));
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels, pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? line[x - channels] : 0, up = previous[x], corner = x >= channels ? previous[x - channels] : 0;
      const paeth = () => {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        return pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      };
      line[x] = (line[x] + [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter]) & 255;
    }
    for (let x = 0; x < width; ++x) line.copy(pixels, (y * width + x) * 4, x * channels, x * channels + 3);
    previous = line;
  }
  return {width, height, pixels};
}

/// A screenshot saved as NAME.png, and readers of its pixels by CSS pixel.
async function shoot(page, name) {
  const image = decodePng(await page.screenshot({path: path.join(kShots, `${name}.png`)}));
  const scale = image.width / page.viewportSize().width;
  const pixel = (x, y) => Array.from(image.pixels.subarray(4 * (y * image.width + x), 4 * (y * image.width + x) + 3));
  return {
    at: (x, y) => pixel(Math.floor(x * scale), Math.floor(y * scale)),
    /// Whether some pixel of the box passes `test`.
    any: (x0, y0, x1, y1, test) => {
      for (let y = Math.floor(y0 * scale); y < Math.min(y1 * scale, image.height); ++y)
        for (let x = Math.floor(x0 * scale); x < Math.min(x1 * scale, image.width); ++x)
          if (test(pixel(x, y))) return true;
      return false;
    },
  };
}

const isRed = ([r, g, b]) => r > 180 && g < 90 && b < 90;
const isBrass = ([r, g, b]) => r > 170 && g > 120 && g < r && b < 90;  // the bullet icons
const isWhite = ([r, g, b]) => r > 220 && g > 220 && b > 220;
const isScene = ([r, g, b]) => !isWhite([r, g, b]) && r + g + b > 60;  // drawn, neither black nor the crosshair

test("desktop: the HUD, the crosshair and the scene are drawn", async (t) => {
  const {page, problems} = await openPage(t, {viewport: {width: 1280, height: 720}});
  await page.click("#start");
  await play(page, 1.5);
  const shot = await shoot(page, "desktop");
  assert.ok(shot.any(10, 10, 210, 55, isRed), "health icons at the top left");
  assert.ok(shot.any(600, 10, 680, 60, isWhite), "score at the top centre");
  assert.ok(shot.any(980, 600, 1150, 680, isBrass), "ammunition at the bottom right");
  assert.ok(shot.any(630, 350, 650, 370, isWhite), "crosshair at the centre");
  assert.ok(isScene(shot.at(640, 100)) && isScene(shot.at(640, 650)), "sky and ground");
  assert.notDeepEqual(shot.at(640, 100), shot.at(640, 650), "sky and ground differ");
  assert.deepEqual(problems, []);
});

const kPhone = {viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};

test("phone: the HUD drawn at the phone's pixels, the crosshair hidden until a touch shoots", async (t) => {
  const {page, problems} = await openPage(t, kPhone);
  await page.tap("#start");
  await play(page, 1.5);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [Math.floor(412 * 2.625), Math.floor(915 * 2.625)], "canvas follows the pixel ratio");
  const shot = await shoot(page, "phone");
  assert.ok(shot.any(0, 0, 206, 60, isRed), "health icons at the top left");
  assert.ok(shot.any(180, 0, 232, 30, isWhite), "score at the top centre");
  assert.ok(shot.any(206, 850, 412, 915, isBrass), "ammunition at the bottom right");
  assert.ok(!shot.any(196, 447, 216, 467, isWhite), "no crosshair on a touch screen before a touch");
  assert.deepEqual(problems, []);

  // A shot shows the crosshair until the weapon is ready again (0.2 s for Level1's pistol): the
  // game's loop is held two frames after the finger lands, a shot's frame and the next, both drawn
  // with the crosshair, whatever the time between frames.
  const touch = await finger(page);
  await touch.down(250, 400);
  await frames(page, 2);
  await page.evaluate(() => Module.pauseMainLoop());
  const touched = await shoot(page, "phone-touched");
  await page.evaluate(() => Module.resumeMainLoop());
  await touch.up();
  assert.ok(touched.any(0, 0, 206, 60, isRed), "still playing after the touch");
  assert.ok(touched.any(235, 385, 265, 415, isWhite), "the crosshair where the touch shot");
  assert.ok(isScene(touched.at(206, 100)) && isScene(touched.at(206, 800)), "sky and ground");

  await play(page, 0.5);
  const ready = await shoot(page, "phone-ready");
  assert.ok(!ready.any(235, 385, 265, 415, isWhite), "hidden again once the weapon is ready");
  assert.deepEqual(problems, []);
});

test("settings: each whole write of the file reaches local storage, and the next visit reads it", async (t) => {
  const {page, problems} = await openPage(t, {viewport: {width: 320, height: 240}});
  const stored = await page.evaluate(() => {
    Module.FS.writeFile("/settings/settings.json.new", '{"volume":0.5}');
    Module.FS.rename("/settings/settings.json.new", "/settings/settings.json");
    return window.localStorage.getItem("waystrike.settings");
  });
  assert.equal(stored, '{"volume":0.5}');
  await page.reload();
  await page.waitForFunction(() => document.getElementById("start")?.dataset.state === "ready");
  assert.equal(await page.evaluate(() => Module.FS.readFile("/settings/settings.json", {encoding: "utf8"})),
               '{"volume":0.5}');
  assert.deepEqual(problems, []);
});

test("the page's size gzipped", () => {
  const sizes = ["index.wasm", "index.js", "index.data", "index.html"].map((name) => {
    const bytes = fs.readFileSync(path.join(kPage, name));
    return `${name} ${(zlib.gzipSync(bytes, {level: 9}).length / 1024).toFixed(0)} KiB (${(bytes.length / 1024).toFixed(0)} KiB)`;
  });
  console.log(`# page size gzipped: ${sizes.join(", ")}`);
});
