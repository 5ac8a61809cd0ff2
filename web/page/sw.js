// The page's service worker: every file of this build is cached when it installs, and served
// from that cache from then on, so a second visit, or one without a network, loads nothing.
// A new build (another file list, so another cache name) replaces the old cache once installed.
const kCache = "waystrike-{{BUILD}}";
const kFiles = {{FILES}};

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("waystrike-") && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  // The page itself whatever its query (?scene=…), the other files by name.
  const key = event.request.mode === "navigate" ? "./" : event.request;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(key, {ignoreSearch: true}))
    .then((cached) => cached || fetch(event.request)));
});
