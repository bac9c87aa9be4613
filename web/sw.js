// The page's service worker: keeps this build's files in a cache of its own,
// named by the build (a hash of the files), so the game starts and plays with
// no network after the first visit. A new build installs beside the running
// one and waits; the page says "Update ready" and, when the player taps it,
// asks the new one to take over and reloads. tools/web/service_worker.py
// writes the build's version and file list over the two names below.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
// Only caches under this prefix are ours (the folder's own: another copy of
// the game, or another site on the same host, keeps its caches).
const PREFIX = 'tintrail ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // From the network, never from the browser's HTTP cache: the files must
  // be this build's.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  else if (event.data === 'version' && event.source) event.source.postMessage({ version: VERSION });
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(request, { ignoreSearch: true });
    if (hit) return hit;
    try {
      return await fetch(request);
    } catch (e) {
      // Offline: the folder itself (or a renamed page) opens the game.
      if (request.mode === 'navigate') {
        const page = await cache.match('tintrail.html');
        if (page) return page;
      }
      throw e;
    }
  }));
});
