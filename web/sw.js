// Keeps the game's files so that a later visit starts without the network. The network comes
// first (a new build is picked up at once); the cache answers when it is not there.
'use strict';
const CACHE = 'cubelane';
const FILES = ['./', 'index.html', 'cubelane-page.js', 'cubelane.js', 'cubelane.wasm',
  'cubelane.data', 'manifest.webmanifest', 'icon.svg', 'fonts/wqy-microhei.ttc'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((cached) => cached || Response.error())),
  );
});
