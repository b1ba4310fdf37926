// The page's service worker: keeps one version of the game in a cache named after that version
// and serves the page and its files from it, so the game starts with no network. A new version is
// installed beside the running one (its files checked against the hashes below, so a half-updated
// server is never cached) and takes over only when the page asks, before any game file is loaded:
// a page never mixes the files of two versions. The build fills in VERSION and FILES.
const VERSION = "@VERSION@";
const FILES = @FILES@;  // [path, "sha256-..."]
const CACHE = `kestrava-${VERSION}`;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async ([path, integrity]) => {
      const response = await fetch(new Request(path, { cache: "no-cache", integrity }));
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      await cache.put(path, response);
    }));
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("kestrava-") && name !== CACHE) await caches.delete(name);
    }
  })());
});

// The page, at its start, finds this version waiting and lets it take over (then reloads).
self.addEventListener("message", (event) => {
  if (event.data === "take-over") event.waitUntil(self.skipWaiting());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Every address of the page (with its ?scene=... and the like) is the one page.
    const hit = await cache.match(request.mode === "navigate" ? "./" : request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
