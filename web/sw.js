// Keeps the whole build in the cache, so the game starts without a network after the
// first visit. A new build has a new cache name; it takes over as soon as it is installed
// (the page says so and offers a reload), and the old cache goes when it activates.
const CACHE = 'whosecup-/*VERSION*/';
const FILES = /*FILES*/[];

// From the network, past the browser's HTTP cache: a host that lets files be cached would
// otherwise fill the new build's cache with the last build's files.
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE)
    .then((c) => c.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first: the build's files never change under one cache name. A language's texts are
// kept once fetched, for the next start without a network.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request).then((r) => {
    if (r.ok && /\/lang-\w+\.bin$/.test(new URL(e.request.url).pathname)) {
      const copy = r.clone();
      caches.open(CACHE).then((c) => c.put(e.request, copy));
    }
    return r;
  })));
});
