// Keeps the whole game in the browser's cache, so a second visit plays
// offline. A new build (a new wasm) comes in on the next visit online.
const CACHE = "corsair-cove-v1";
const FILES = ["./", "index.html", "cove.js", "corsair-cove.wasm", "assets/scene.json", "manifest.webmanifest",
               "icon.svg", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The network first, so a new build shows at once; the cache when offline.
self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(fetch(e.request).then((r) => {
    if (r.ok) {
      const copy = r.clone();
      caches.open(CACHE).then((c) => c.put(e.request, copy));
    }
    return r;
  }).catch(() => caches.match(e.request, { ignoreSearch: true })));
});
