// The page around the kit: "tap to start" (browsers start sound only after a gesture), the
// scene and the touch flag passed to main, and the stored settings kept in local storage.
// Query parameters: scene=NAME (default Level1), touch=1 or touch=0 (default: what the device has).
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  const kSettingsFile = "/settings/settings.json";
  const kSettingsKey = "waystrike.settings";
  const query = new URLSearchParams(window.location.search);
  const touchDevice = "ontouchstart" in window || navigator.maxTouchPoints > 0;
  const touch = query.has("touch") ? query.get("touch") === "1" : touchDevice;
  const start = () => document.getElementById("start");

  Module.canvas = document.getElementById("canvas");
  Module.noInitialRun = true;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  // The settings file lives in memory; each write of it (a whole file renamed into place) is
  // copied to local storage in one call, so a stored copy is always a whole one.
  // Pushed, not assigned: the preloaded content's loader is queued here too.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/settings");
    const stored = window.localStorage.getItem(kSettingsKey);
    if (stored !== null) FS.writeFile(kSettingsFile, stored);
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename(from, to);
      if (to === kSettingsFile) window.localStorage.setItem(kSettingsKey, FS.readFile(to, {encoding: "utf8"}));
      else if (from === kSettingsFile) window.localStorage.removeItem(kSettingsKey);
    };
  });

  Module.onRuntimeInitialized = function () {
    const overlay = start();
    overlay.dataset.state = "ready";
    overlay.textContent = "tap to start";
    const begin = (event) => {
      event.preventDefault();
      overlay.remove();
      Module.canvas.focus();
      const code = Module.callMain([query.get("scene") || "Level1", touch ? "touch" : "mouse"]);
      if (code) Module.onAbort("the scene could not be started (exit code " + code + ")");
    };
    overlay.addEventListener("pointerup", begin, {once: true});
  };

  Module.onAbort = function (what) {
    const overlay = start() || document.body.appendChild(Object.assign(document.createElement("div"), {id: "start"}));
    overlay.dataset.state = "failed";
    overlay.textContent = "Waystrike stopped: " + what;
  };
})();
