// Serves the page, its module and its pictures from the browser's cache, so
// that once visited the program opens and calculates with no network. The
// build writes the version from the files' contents: a new build brings a
// new cache, and the old one goes.
'use strict';

var VERSION = '@KOTORINA_SITE_VERSION@';
var CACHE = 'kotorina-' + VERSION;
var FILES = [
  './', 'index.html', 'Kotorina.html', 'start.js', 'kotorina.css', 'kotorina.js', 'kotorina.wasm',
  'manifest.webmanifest', 'favicon.ico', 'icons/kotorina-16.png', 'icons/kotorina-32.png',
  'icons/kotorina-48.png', 'icons/kotorina-64.png', 'icons/kotorina-128.png', 'icons/kotorina-256.png'
];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name.startsWith('kotorina-') && name !== CACHE; })
                           .map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// The cache first; what it lacks (a copy of the page under another name, say)
// from the network, and kept for the next time.
self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(cached) {
      if (cached) return cached;
      return fetch(event.request).then(function(response) {
        if (response.ok && new URL(event.request.url).origin === self.location.origin) {
          cache.put(event.request, response.clone());
        }
        return response;
      });
    });
  }));
});
