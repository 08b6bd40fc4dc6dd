// Keeps the page and the program in the cache, so the game starts without a network after
// the first visit. A new build has a new cache name; it takes over as soon as it is installed
// (the page says so and offers a reload), and the old cache goes when it activates.
const CACHE = 'whosecup-/*VERSION*/';
const PAGE = './';
const FILES = /*FILES*/[];
// The program for online play: kept once the page has fetched it (online play needs the
// network anyway), and carried over from an older build's cache while the name is the same.
const LATER = /*LATER*/[];

// The page is asked of the host again (a revalidation: nothing comes back unless it changed).
// The other files carry a hash of their content in their names, so a copy under the same name
// is the same file: one in an older build's cache or the browser's HTTP cache (the visit that
// installs the worker has just loaded them) serves, and only what changed is fetched.
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE)
    .then((c) => Promise.all([c.add(new Request(PAGE, { cache: 'no-cache' }))]
      .concat(FILES.map((f) => caches.match(f).then((hit) => (hit ? c.put(f, hit) : c.add(f)))))
      .concat(LATER.map((f) => caches.match(f).then((hit) => hit && c.put(f, hit))))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first: the build's files never change under one cache name. A start of the page
// ("./" or "index.html", with or without a query) is the cached page. A language's texts are
// kept once fetched, for the next start without a network.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  const path = new URL(e.request.url).pathname;
  const start = e.request.mode === 'navigate' && /\/(index\.html)?$/.test(path);
  const key = start ? PAGE : e.request;
  const later = LATER.includes(path.slice(path.lastIndexOf('/') + 1)) || /\/lang-\w+\.bin$/.test(path);
  e.respondWith(caches.open(CACHE).then((c) => c.match(key, { ignoreSearch: true })
    .then((hit) => hit || fetch(e.request).then((r) => {
      if (later && r.ok) c.put(e.request, r.clone());
      return r;
    }))));
});
