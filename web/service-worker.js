// The offline copy of the page: every file of one build in a cache named after that build, so a second
// visit starts with no network, and a new build replaces the old copy whole. The packaging step fills in
// the build's name and its files.
"use strict";
const kCache = "velna-torvik-@BUILD@";
const kFiles = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("velna-torvik-") && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build's files from the cache (the page's address with any query is the page); anything else,
// and a file the cache lost, from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  const page = event.request.mode === "navigate" ? new Request(new URL("index.html", self.registration.scope))
                                                 : event.request;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(page, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
