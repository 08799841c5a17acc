// Keeps the whole game in the browser's cache, so a second visit plays
// offline. A new build (a new wasm) comes in on the next visit online.
const CACHE = "corsair-cove-v1";
const FILES = ["./", "index.html", "cove.js", "corsair-cove.wasm", "assets/scene.json", "manifest.webmanifest",
               "icon.svg", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"];

// The sprite sheets are the ones the index names.
async function sheets() {
  const got = await fetch("assets/sprites/sprites.txt");
  if (!got.ok) throw new Error("no sprite index (" + got.status + ")");
  const index = await got.text();
  const names = new Set();
  for (const line of index.split("\n")) {
    const f = line.trim().split(/\s+/);
    if (f.length === 10 && line[0] !== "#") names.add("assets/sprites/" + f[1]);
  }
  return ["assets/sprites/sprites.txt", ...names];
}

self.addEventListener("install", (e) => {
  e.waitUntil(Promise.all([caches.open(CACHE), sheets()])
    .then(([c, art]) => c.addAll([...FILES, ...art]))
    .then(() => self.skipWaiting()));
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
