// The page as a phone player has it (390×844 CSS px at pixel ratio 3, touch): the start tap,
// the menu's ways out (QUIT, SHARE), a page sent to the background, blocked storage.
import assert from "node:assert/strict";
import { test } from "node:test";

import { findButton, fingers, frames, kPhone, kPhoneLandscape, openPage, play, shoot, startTap, tapButton, ui,
  withSite } from "./browser.mjs";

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

// The smallest button and text of the screen as shown, in CSS pixels, and the screenshot named
// after it for the closing note.
async function measure(t, page, name) {
  const shown = await ui(page);
  const smallest = Math.min(...shown.buttons.map((b) => b.height));
  const text = Math.min(...shown.texts);
  await shoot(page, name);
  t.diagnostic(`${name}: ${shown.buttons.length} buttons, the smallest ${smallest.toFixed(1)} CSS px tall; ` +
               `the smallest text ${text.toFixed(1)} CSS px`);
  return {shown, smallest, text};
}

for (const [device, way] of [[kPhone, "portrait"], [kPhoneLandscape, "landscape"]]) {
  test(`phone, ${way}: every button a thumb's size and every text readable, menu and fight`, async (t) => {
    for (const scene of ["StartMenu", "Level1"]) {
      const {page, problems} = await openPage(t, device, `?scene=${scene}`);
      await startTap(page);
      await play(page, 1);
      const {shown, smallest, text} = await measure(t, page, `phone-${scene === "StartMenu" ? "menu" : "fight"}-${way}`);
      assert.ok(shown.buttons.length > 0, `${scene} has buttons`);
      // Sideways the menu's eight buttons stand in two columns of four, a thumb's size still.
      assert.ok(smallest >= 44, `${scene}: buttons at least 44 CSS px tall, the smallest ${smallest}`);
      assert.ok(text >= 14, `${scene}: text readable, the smallest ${text}`);
      for (const b of shown.buttons) {
        assert.ok(b.x >= -1 && b.y >= -1 && b.x + b.width <= device.viewport.width + 1 &&
                  b.y + b.height <= device.viewport.height + 1, `${b.path} inside the screen`);
      }
      for (const [i, a] of shown.buttons.entries()) {
        for (const b of shown.buttons.slice(i + 1)) {
          const apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
          assert.ok(apart, `${a.path} and ${b.path} do not overlap`);
        }
      }
      if (scene === "Level1") {
        const labels = shown.buttons.map((b) => b.label);
        for (const label of ["PAUSE", "RELOAD", "WEAPON", "USE ITEM", "NEXT ITEM"]) {
          assert.ok(labels.includes(label), `the touch control ${label} is on screen`);
        }
      }
      assert.deepEqual(problems, []);
    }
  });
}

test("phone: pause, reload, weapons and items by touch, and the game over screen", async (t) => {
  const {page, problems} = await openPage(t, kPhoneLandscape);
  await startTap(page);
  await play(page, 0.5);
  await tapButton(page, "TouchControls/Pause");
  assert.ok(await findButton(page, "ButtonResume", 2), "the pause screen by touch");
  assert.equal(await findButton(page, "TouchControls/Pause", 0), undefined, "the controls rest while paused");
  await measure(t, page, "phone-pause");
  await tapButton(page, "ButtonResume");
  assert.ok(await findButton(page, "TouchControls/Pause", 2), "playing again");
  // Each control does its deed and neither pauses nor leaves the level. The player stands still:
  // the first enemies kill it some seven seconds in, which on a slow machine can come before
  // the last tap; a control gone with the game is no fault of the tap.
  const tapped = [];
  for (const control of ["TouchControls/Reload", "TouchControls/NextWeapon", "TouchControls/NextItem",
                         "TouchControls/UseItem"]) {
    const button = await findButton(page, control, 0);
    if (!button) break;
    await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
    tapped.push(control);
    await play(page, 0.2);
    assert.equal(await findButton(page, "ButtonResume", 0), undefined, `not paused by ${control}`);
    assert.equal((await overlay(page)).shown, false, `still in the level after ${control}`);
  }
  t.diagnostic(`tapped in the level: ${tapped.join(", ")}`);
  assert.ok(tapped.length > 0, "the controls are there to tap");
  // Standing still, the first enemies end the game: its screen is a thumb's size too.
  const over = await findButton(page, "ButtonRetry", 90);
  assert.ok(over, "the game over screen");
  const {smallest} = await measure(t, page, "phone-game-over");
  assert.ok(smallest >= 44, `game over buttons at least 44 CSS px, the smallest ${smallest}`);
  assert.deepEqual(problems, []);
});
