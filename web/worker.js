// The site's service worker: it keeps every file of the site under a version
// made from their contents, so that a second visit plays with no network and
// a new build replaces what the last one kept. make_worker.mjs fills in the
// version and the files when the site is built.
const version = 'yagu-@VERSION@';
const files = @FILES@;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(version)
        .then((cache) => cache.addAll(files))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith('yagu-') && name !== version)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The site's own files from what was kept, anything else from the network.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(caches.open(version)
        .then((cache) => cache.match(request, { ignoreSearch: true }))
        .then((kept) => kept ?? fetch(request)));
});
