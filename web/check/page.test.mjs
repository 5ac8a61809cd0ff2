// The page in headless Chromium: served on 127.0.0.1, started with a tap, Level1 drawn with its
// interface on a desktop-sized window and on a phone-sized touch screen. Screenshots go to
// build/web-page/check/.
import assert from "node:assert/strict";
import { test } from "node:test";

import { finger, frames, openPage, play, shoot, withSite } from "./browser.mjs";

withSite();

const isRed = ([r, g, b]) => r > 180 && g < 90 && b < 90;
// The bullet icons' pale brass: warm, its blue well below its green (neither sky, grass nor stone).
const isBrass = ([r, g, b]) => r > 150 && g > 120 && g <= r && g - b > 25;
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
  // finger lands while the game's loop is held, and the loop is held again after one frame, the
  // shot's, drawn with the crosshair whatever the time between frames (the crosshair's kick may
  // end its showing a frame later on a slow machine).
  const touch = await finger(page);
  await page.evaluate(() => Module.pauseMainLoop());
  await touch.down(250, 400);
  await page.evaluate(() => Module.resumeMainLoop());
  await frames(page, 1);
  await page.evaluate(() => Module.pauseMainLoop());
  const touched = await shoot(page, "phone-touched");
  await page.evaluate(() => Module.resumeMainLoop());
  await touch.up();
  assert.ok(touched.any(0, 0, 206, 60, isRed), "still playing after the touch");
  assert.ok(touched.any(215, 365, 285, 435, isWhite), "the crosshair where the touch shot");
  assert.ok(isScene(touched.at(206, 100)) && isScene(touched.at(206, 800)), "sky and ground");

  await play(page, 0.5);
  const ready = await shoot(page, "phone-ready");
  assert.ok(!ready.any(215, 365, 285, 435, isWhite), "hidden again once the weapon is ready");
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
