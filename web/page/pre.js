// The page around the kit: the scene's first frame behind "tap to start" (browsers start sound
// only after a gesture, and the tap is the overlay's alone), the scene and the touch flag passed
// to main, the stored settings
// kept in local storage (or for the visit, where storage is blocked), a hidden page silenced,
// a quit game back to the start overlay, sharing through the browser, and the phone's extras:
// fullscreen with the orientation locked, vibration and a wake lock while playing.
// Query parameters: scene=NAME (default StartMenu), touch=1 or touch=0 (default: what the device
// has), nocache (no service worker).
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  const kSettingsFile = "/settings/settings.json";
  const kSettingsKey = "waystrike.settings";
  const query = new URLSearchParams(window.location.search);
  const touchDevice = "ontouchstart" in window || navigator.maxTouchPoints > 0;
  const touch = query.has("touch") ? query.get("touch") === "1" : touchDevice;
  const element = (id) => document.getElementById(id);
  document.documentElement.dataset.touch = touch ? "1" : "0";

  Module.canvas = element("canvas");
  Module.noInitialRun = true;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  /// A short word at the bottom of the page.
  Module.notify = function (text, seconds = 3) {
    const notice = element("notice");
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(notice.timer);
    notice.timer = setTimeout(() => { notice.hidden = true; }, seconds * 1000);
  };

  // Local storage, or a store for this visit where the browser refuses it (private modes
  // throw a SecurityError on the first touch of window.localStorage).
  function openStorage() {
    try {
      const storage = window.localStorage;
      const probe = kSettingsKey + ".probe";
      storage.setItem(probe, "1");
      storage.removeItem(probe);
      return storage;
    } catch (error) {
      const kept = new Map();
      Module.storageBlocked = String(error && error.name || error);
      return {getItem: (key) => (kept.has(key) ? kept.get(key) : null), setItem: (key, value) => kept.set(key, String(value)),
              removeItem: (key) => kept.delete(key)};
    }
  }
  const storage = openStorage();

  // Progress of the download, as the loader reports it ("Downloading data... (3/7)").
  Module.setStatus = function (text) {
    const counts = /\((\d+)\/(\d+)\)/.exec(text);
    if (counts) element("progress").value = Number(counts[1]) / Math.max(1, Number(counts[2]));
  };

  // The settings file lives in memory; each write of it (a whole file renamed into place) is
  // copied to storage in one call, so a stored copy is always a whole one.
  // Pushed, not assigned: the preloaded content's loader is queued here too.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/settings");
    const stored = storage.getItem(kSettingsKey);
    if (stored !== null) FS.writeFile(kSettingsFile, stored);
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename(from, to);
      try {
        if (to === kSettingsFile) storage.setItem(kSettingsKey, FS.readFile(to, {encoding: "utf8"}));
        else if (from === kSettingsFile) storage.removeItem(kSettingsKey);
      } catch (error) {
        Module.notify("Settings could not be stored: " + error.name, 5);
      }
    };
  });

  // A hidden page is silent: OpenAL's audio contexts (Web Audio) wait until it shows again. The
  // game stands still meanwhile and comes back on its pause screen (the front end sees the
  // page hidden). The wake lock is the browser's to drop then; it is asked for again.
  let wakeLock = null;
  async function keepAwake() {
    if (!navigator.wakeLock || document.hidden || wakeLock) return;
    try {
      wakeLock = await navigator.wakeLock.request("screen");
      wakeLock.addEventListener("release", () => { wakeLock = null; });
    } catch {
      // Refused (battery saver, no permission): the screen may dim, the game goes on.
    }
  }
  /// Suspends or resumes every audio context of OpenAL's (Web Audio).
  function setAudio(way) {
    if (typeof AL === "undefined") return;
    for (const context of Object.values(AL.contexts)) {
      if (context && context.audioCtx) context.audioCtx[way]();
    }
  }
  document.addEventListener("visibilitychange", () => {
    // Before the start tap the sound stays off: the browser would refuse it anyway.
    if (document.hidden || Module.playing) setAudio(document.hidden ? "suspend" : "resume");
    if (!document.hidden && Module.playing) keepAwake();
  });

  /// Shares the game's link: the share sheet where the browser has one, else the clipboard.
  Module.share = async function (text) {
    const url = (/https?:\/\/\S+/.exec(text) || [text])[0];
    if (navigator.share) {
      try {
        await navigator.share({title: document.title, url});
        return;
      } catch (error) {
        if (error.name === "AbortError") return;  // the player closed the sheet
      }
    }
    try {
      await navigator.clipboard.writeText(url);
      Module.notify("link copied");
    } catch {
      Module.notify(url, 8);
    }
  };

  // Offline play and a second visit without downloads: the worker caches this build's files.
  if ("serviceWorker" in navigator && window.isSecureContext && !query.has("nocache")) {
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
  }

  /// A short buzz where the device has it (hurt, a shot).
  Module.vibrate = (milliseconds) => { if (touch && navigator.vibrate) navigator.vibrate(milliseconds); };

  // Fullscreen, and in it the landscape the levels are made for.
  element("fullscreen").addEventListener("click", async (event) => {
    event.stopPropagation();
    try {
      if (document.fullscreenElement) {
        await document.exitFullscreen();
        return;
      }
      await document.documentElement.requestFullscreen({navigationUI: "hide"});
      if (screen.orientation && screen.orientation.lock) await screen.orientation.lock("landscape").catch(() => {});
    } catch {
      Module.notify("fullscreen is not available here");
    }
  });

  // The start overlay takes the whole tap: the press, the release and the mouse events a
  // browser makes of a touch afterwards never reach the game under it.
  function startOverlay(text, onTap) {
    const overlay = element("start");
    overlay.hidden = false;
    overlay.dataset.state = "ready";
    overlay.textContent = text;
    const swallow = (event) => { event.preventDefault(); event.stopPropagation(); };
    const kinds = ["pointerdown", "pointerup", "mousedown", "mouseup", "click", "touchstart", "touchend"];
    for (const kind of kinds) overlay.addEventListener(kind, swallow);
    overlay.addEventListener("pointerup", () => {
      overlay.dataset.state = "started";
      // Gone only after the events of this tap have all arrived.
      setTimeout(() => {
        for (const kind of kinds) overlay.removeEventListener(kind, swallow);
        overlay.hidden = true;
      }, 400);
      onTap();
    }, {once: true});
  }

  // The scene loads and draws its first frame behind the overlay as soon as the code is ready,
  // and stands still there: the tap only sets it going and lets the sound play.
  Module.onRuntimeInitialized = function () {
    element("progress").hidden = true;
    if (Module.storageBlocked) Module.notify("Storage is blocked: settings are kept for this visit only", 6);
    const code = Module.callMain([query.get("scene") || "StartMenu", touch ? "touch" : "mouse"]);
    if (code) {
      Module.onAbort("the scene could not be started (exit code " + code + ")");
      return;
    }
    // The main loop's first frame runs in the next animation frame; it stops after it.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      Module.pauseMainLoop();
      startOverlay(touch ? "tap to start" : "click to start", () => {
        Module.canvas.focus();
        Module.playing = true;
        keepAwake();
        setAudio("resume");
        Module.resumeMainLoop();
      });
    }));
  };

  // QUIT: the page is back at its start; a tap plays again from the start (the files are cached).
  Module.onQuit = function () {
    Module.playing = false;
    if (wakeLock) wakeLock.release();
    startOverlay(touch ? "tap to play again" : "click to play again", () => window.location.reload());
  };

  Module.onAbort = function (what) {
    const overlay = element("start");
    overlay.hidden = false;
    overlay.dataset.state = "failed";
    overlay.textContent = "Waystrike stopped: " + what;
  };
})();
