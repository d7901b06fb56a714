// The offline copy of the page: every file of one build in a cache named after that build, so a second
// visit starts with no network, and a new build replaces the old copy whole. The packaging step fills in
// the build's name and its files with the SHA-256 of each.
"use strict";
const kCache = "velna-torvik-@BUILD@";
const kFiles = @FILES@;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// A file of this build: the browser's own copy where it is the right one (the page has just fetched
// it, so the first visit downloads nothing twice), else the network's.
async function fetchFile(name, digest) {
  for (const mode of ["force-cache", "no-store"]) {
    const response = await fetch(name, {cache: mode});
    const body = await response.arrayBuffer();
    if (response.ok && hex(await crypto.subtle.digest("SHA-256", body)) === digest) {
      const type = response.headers.get("Content-Type");
      return new Response(body, {headers: type ? {"Content-Type": type} : {}});
    }
  }
  throw new Error(`${name} is not this build's`);
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => Promise.all(Object.entries(kFiles).map(([name, digest]) =>
      fetchFile(name, digest).then((response) => cache.put(name, response)))))
    .then(() => self.skipWaiting()));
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
