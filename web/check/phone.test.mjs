// The page as a phone player has it (390×844 CSS px at pixel ratio 3, touch): the start tap,
// the menu's ways out (QUIT, SHARE), a page sent to the background, blocked storage.
import assert from "node:assert/strict";
import { test } from "node:test";

import { findButton, fingers, frames, kPhone, kPhoneLandscape, openPage, play, shoot, startTap, tapButton, withSite }
  from "./browser.mjs";

withSite();

const isWhite = ([r, g, b]) => r > 220 && g > 220 && b > 220;
const isPaleBlue = ([r, g, b]) => b > 220 && g > 170 && r < 200;  // player 2's crosshair

const overlay = (page) => page.evaluate(() => {
  const start = document.getElementById("start");
  return {shown: !start.hidden, state: start.dataset.state, text: start.firstChild.textContent};
});

test("phone: the start tap is the overlay's alone, on every place of the menu", async (t) => {
  const {page, problems} = await openPage(t, kPhone, "?scene=StartMenu");
  // Where MUSIC and PLAY lie once the menu shows: a tap there that reached the game would turn
  // the music off (and store it) or start the level.
  await page.touchscreen.tap(195, 414);
  const menu = await findButton(page, "ButtonMusic");
  assert.ok(menu, "the menu shows");
  await play(page, 1);
  assert.ok(await findButton(page, "ButtonPlay", 0), "still the menu: PLAY was not pressed");
  assert.equal(await page.evaluate(() => window.localStorage.getItem("waystrike.settings")), null,
               "no setting changed by the start tap");
  assert.equal((await overlay(page)).shown, false, "the overlay is gone");
  assert.deepEqual(problems, []);
});

test("phone: QUIT returns to the start overlay, and a tap there plays again", async (t) => {
  const {page, problems} = await openPage(t, kPhone, "?scene=StartMenu");
  await startTap(page);
  await tapButton(page, "ButtonQuit");
  await page.waitForFunction(() => !document.getElementById("start").hidden, null, {timeout: 10000});
  assert.deepEqual(await overlay(page), {shown: true, state: "ready", text: "tap to play again"});
  await Promise.all([page.waitForNavigation(), page.touchscreen.tap(195, 414)]);
  await page.waitForFunction(() => document.getElementById("start")?.dataset.state === "ready", null, {timeout: 60000});
  await startTap(page);
  assert.ok(await findButton(page, "ButtonPlay"), "the menu again");
  assert.deepEqual(problems, []);
});

test("phone: SHARE copies the link and says so where there is no share sheet", async (t) => {
  const {page, problems} = await openPage(t, kPhone, "?scene=StartMenu", {init: () => {
    Object.defineProperty(navigator, "share", {value: undefined});
    Object.defineProperty(navigator, "clipboard", {value: {writeText: async (text) => { window.copied = text; }}});
  }});
  await startTap(page);
  await tapButton(page, "ButtonShare");
  await page.waitForFunction(() => !document.getElementById("notice").hidden, null, {timeout: 5000});
  assert.equal(await page.textContent("#notice"), "link copied");
  assert.match(await page.evaluate(() => window.copied), /^https:\/\//);
  assert.deepEqual(problems, []);
});

test("phone: a hidden page stands still and is silent, and comes back on the pause screen", async (t) => {
  const {page, problems} = await openPage(t, kPhone);
  await startTap(page);
  await play(page, 1);
  const audio = () => page.evaluate(() => Object.values(AL.contexts).map((context) => context.audioCtx.state));
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, "hidden", {configurable: true, get: () => value});
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (value ? "hidden" : "visible")});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  assert.ok((await audio()).includes("running"), "sound plays after the start tap");
  await setHidden(true);
  await play(page, 0.3);
  assert.ok((await audio()).every((state) => state === "suspended"), "silent while hidden");
  await setHidden(false);
  await play(page, 0.5);
  assert.ok(await findButton(page, "ButtonResume", 2), "the pause screen on coming back");
  assert.ok((await audio()).includes("running"), "sound again");
  // It stays paused until the player resumes by touch.
  await play(page, 1);
  await tapButton(page, "ButtonResume");
  await play(page, 0.5);
  assert.equal(await findButton(page, "ButtonResume", 0), undefined, "resumed by touch");
  assert.deepEqual(problems, []);
});

test("phone: blocked storage plays on with the settings kept for the visit, and says so", async (t) => {
  const {page, problems} = await openPage(t, kPhone, "?scene=StartMenu", {init: () => {
    Object.defineProperty(window, "localStorage", {get: () => { throw new DOMException("blocked", "SecurityError"); }});
  }});
  assert.match(await page.textContent("#notice"), /kept for this visit/);
  await startTap(page);
  await tapButton(page, "ButtonMusic");
  await play(page, 0.5);
  const stored = await page.evaluate(() => Module.FS.readFile("/settings/settings.json", {encoding: "utf8"}));
  assert.match(stored, /music/i, "the setting is kept in the page's memory");
  assert.ok(await findButton(page, "ButtonPlay", 0), "the menu still works");
  assert.deepEqual(problems, []);
});

test("phone: two fingers, two players: each finger aims and shoots for its half at once", async (t) => {
  const {page, problems} = await openPage(t, kPhoneLandscape, "?scene=Level1Coop");
  await startTap(page);
  await play(page, 1.5);
  // Player 1's finger lands and stays; player 2's lands while it is held, before the next frame
  // (both shots then show their crosshair in the same frames, until the weapon is ready again).
  const touch = await fingers(page);
  await page.evaluate(() => Module.pauseMainLoop());
  await touch.down([200, 200], [650, 230]);
  await page.evaluate(() => Module.resumeMainLoop());
  await frames(page, 2);
  await page.evaluate(() => Module.pauseMainLoop());
  const shot = await shoot(page, "phone-two-players");
  await page.evaluate(() => Module.resumeMainLoop());
  await touch.up();
  assert.ok(shot.any(185, 185, 215, 215, isWhite), "player 1's crosshair at the left finger");
  assert.ok(shot.any(635, 215, 665, 245, isPaleBlue), "player 2's crosshair at the right finger");
  assert.deepEqual(problems, []);
});
