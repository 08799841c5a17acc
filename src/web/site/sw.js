// Starts the game from the cache at once, online or not, and brings in a
// new build behind it: files.json names every file with a hash of it; the
// worker fetches only the files whose hash changed, and the new list takes
// over once all of them are in, so the next start runs the new build whole
// (never half of each). A network that never answers keeps nothing waiting.
const CACHE = "corsair-cove";
const LIST = "files.json";
const CURRENT = "current-files.json";  // the list the cached files are of
const FETCH_LIMIT_MS = 15000;

const scope = () => new URL(self.registration.scope);
const keyOf = (file, hash) => new URL(file + "?v=" + hash, scope()).href;

// A fetch that gives up after a while, so a captive portal cannot hold an update forever.
function fetchWithin(url, ms) {
  const stop = new AbortController();
  const timer = setTimeout(() => stop.abort(), ms);
  return fetch(url, { cache: "no-cache", signal: stop.signal }).finally(() => clearTimeout(timer));
}

async function currentList(cache) {
  const r = await cache.match(new URL(CURRENT, scope()).href);
  return r ? r.json() : null;
}

let updating = null;
// One update at a time; a failed one leaves the cache as it was, and the next start tries again.
function update() {
  updating ??= (async () => {
    const cache = await caches.open(CACHE);
    const got = await fetchWithin(new URL(LIST, scope()).href, FETCH_LIMIT_MS);
    if (!got.ok) throw new Error(`${LIST}: ${got.status}`);
    const next = await got.json();
    const now = (await currentList(cache)) || {};
    for (const [file, [hash]] of Object.entries(next)) {
      if (now[file]?.[0] === hash && (await cache.match(keyOf(file, hash)))) continue;
      const r = await fetchWithin(new URL(file, scope()).href, 4 * FETCH_LIMIT_MS);
      if (!r.ok) throw new Error(`${file}: ${r.status}`);
      await cache.put(keyOf(file, hash), r);
    }
    await cache.put(new URL(CURRENT, scope()).href,
                    new Response(JSON.stringify(next), { headers: { "Content-Type": "application/json" } }));
    // What the new list no longer names goes.
    const keep = new Set(Object.entries(next).map(([f, [h]]) => keyOf(f, h)));
    keep.add(new URL(CURRENT, scope()).href);
    for (const req of await cache.keys()) if (!keep.has(req.url)) await cache.delete(req);
  })().finally(() => { updating = null; });
  return updating;
}

self.addEventListener("install", (e) => {
  // The first visit fills the cache; a failure here only means no offline play yet.
  e.waitUntil(update().catch(() => {}).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

async function answer(request) {
  const cache = await caches.open(CACHE);
  const list = await currentList(cache);
  let file = new URL(request.url).pathname.slice(scope().pathname.length);
  if (file === "") file = "index.html";
  const hash = list?.[file]?.[0];
  const hit = hash && (await cache.match(keyOf(file, hash)));
  if (hit) return hit;
  return fetch(request);
}

self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== location.origin) return;
  e.respondWith(answer(e.request));
  // Each start looks for a new build, behind the one it plays.
  if (e.request.mode === "navigate") e.waitUntil(update().catch(() => {}));
});
