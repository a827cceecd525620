// The site's service worker: it keeps every file of the site under a version
// made from their contents, so that a second visit plays with no network and
// a new build replaces what the last one kept. What it keeps is named by its
// scope, the site's folder, so that copies of the site in other folders of
// the same host each keep their own. make_worker.mjs fills in the version and
// the files when the site is built.
const scope = self.registration.scope;
const ours = `yagu ${scope} `;
const version = `${ours}@VERSION@`;
const files = @FILES@;

// The worker before this one named what it kept yagu-<version> in any
// folder; what holds this folder's own page was this site's.
const keptBefore = (name) => /^yagu-[0-9a-f]{16}$/.test(name) &&
    caches.open(name).then((cache) => cache.match(scope)).then((page) => page !== undefined);

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(version)
        .then((cache) => cache.addAll(files))
        .then(() => self.skipWaiting()));
});

// Only the older versions of this site go.
self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.map(async (name) => {
            const older = name.startsWith(ours) ? name !== version : await keptBefore(name);
            if (older) await caches.delete(name);
        })))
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
