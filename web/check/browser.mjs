// What the page checks share: the served page, Chromium opened on it as a desktop or a phone,
// waiting on the game's clock, fingers, screenshots read by CSS pixel, and the game's buttons
// measured in CSS pixels. Needs the web build, chromium on PATH and playwright-core in the web
// cache (scripts/setup-web.sh installs both).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";

import { decodePng } from "../pack/png.mjs";
import { serve } from "./serve.mjs";

export const kSource = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const kPage = path.join(kSource, "build/web-page/waystrike-web");
export const kShots = path.join(kSource, "build/web-page/check");
const kCache = path.join(os.homedir(), ".cache/waystrike-web");
const { chromium } = createRequire(path.join(kCache, "node/"))("playwright-core");

// Quiet, offline and with a profile of its own; the sandbox needs a user other than root.
const kFlags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];

let site;
/// Serves the page for the tests of the calling file.
export function withSite() {
  before(async () => { site = await serve(kPage); fs.mkdirSync(kShots, {recursive: true}); });
  after(() => site.server.close());
}
export const siteUrl = () => site.url;
/// What the server has sent so far: {path, status, encoding, bytes}.
export const sent = () => site.server.sent;

export const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const kPhoneLandscape = {...kPhone, viewport: {width: 844, height: 390}};

/// Chromium as DEVICE on the page at SEARCH, up to the start overlay's "ready". `init` runs in
/// the page before its own scripts, `prepare(page)` before the page is opened.
export async function openPage(t, device, search = "?scene=Level1", {init = null, prepare = null} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "waystrike-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim(),
    headless: true, chromiumSandbox: process.getuid() !== 0, args: kFlags, ...device});
  t.after(async () => { await context.close(); fs.rmSync(profile, {recursive: true, force: true}); });
  const page = context.pages()[0] ?? await context.newPage();
  if (init) await page.addInitScript(init);
  if (prepare) await prepare(page);
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => { if (/^error:/.test(message.text())) problems.push(message.text()); });
  await page.goto(site.url + search);
  await page.waitForFunction(() => document.getElementById("start")?.dataset.state === "ready", null, {timeout: 60000});
  return {page, problems};
}

/// Waits for frames the browser has drawn since the call.
export async function frames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
    next();
  }), count);
}

/// Waits for the frames the browser draws in the next SECONDS. The game runs on the clock: a
/// count of frames would be a later moment of the level on a slower machine (a phone-sized
/// canvas drawn by the CPU on 2 cores takes a tenth of a second a frame, and Level1's enemies
/// end the game within 90 of them).
export async function play(page, seconds) {
  await page.evaluate((ms) => new Promise((done) => {
    const end = performance.now() + ms;
    const next = () => (performance.now() < end ? requestAnimationFrame(next) : done());
    requestAnimationFrame(next);
  }), seconds * 1000);
}

/// A finger on the touch screen: down at (x, y) in CSS pixels, and up again.
export async function finger(page) {
  const session = await page.context().newCDPSession(page);
  return {
    down: (x, y) => session.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]}),
    up: async () => {
      await session.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
      await session.detach();
    },
  };
}

/// A screenshot saved as NAME.png, and readers of its pixels by CSS pixel.
export async function shoot(page, name) {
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


/// The game's interface now, in CSS pixels: the buttons that can be pressed, by path and label,
/// with their boxes from the page's top left, and the height of every text shown.
export async function ui(page) {
  return page.evaluate(() => {
    const canvas = Module.canvas, scale = canvas.width / canvas.clientWidth;
    const shown = JSON.parse(UTF8ToString(Module._waystrike_interface()));
    return {
      buttons: shown.buttons.map((b) => ({path: b.path, label: b.label, x: b.x / scale,
                                          y: (canvas.height - b.y - b.height) / scale, width: b.width / scale,
                                          height: b.height / scale})),
      texts: shown.texts.map((size) => size / scale),
    };
  });
}

export const buttons = async (page) => (await ui(page)).buttons;

/// The button whose path ends with NAME, waited for up to SECONDS.
export async function findButton(page, name, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = (await buttons(page)).find((b) => b.path.endsWith(name));
    if (found || Date.now() > end) return found;
    await play(page, 0.2);
  }
}

/// A tap in the middle of the button whose path ends with NAME.
export async function tapButton(page, name) {
  const button = await findButton(page, name);
  assert.ok(button, `a button ${name} to tap`);
  await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
  return button;
}

/// The start tap, at the screen's middle, and the overlay gone.
export async function startTap(page) {
  const {width, height} = page.viewportSize();
  await page.touchscreen.tap(width / 2, height / 2 - 8);
  await page.waitForFunction(() => document.getElementById("start").hidden, null, {timeout: 10000});
}

/// Fingers on the touch screen together: `down` lands the given points (CSS pixels) as fingers
/// of their own, each after the ones before it is held; `up` lifts them all.
export async function fingers(page) {
  const session = await page.context().newCDPSession(page);
  const held = [];
  return {
    down: async (...points) => {
      for (const [x, y] of points) {
        held.push({x, y, id: held.length + 1});
        await session.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: held.map((p) => ({...p}))});
      }
    },
    up: async () => {
      await session.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
      held.length = 0;
      await session.detach();
    },
  };
}
