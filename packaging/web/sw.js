// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's offline copy: every file of one build, kept in a cache named after the build's
// version and served from there, so an installed game starts without a connection. A new
// build changes this file (its version and list are written in with the build), so the
// browser installs the new worker beside the old one; it caches the whole new set first and
// takes over only when no page of the old one is open any more: the next start runs the new
// version, and a running game never gets parts of two.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "spudline-" + VERSION;

self.addEventListener("install", (event) => {
  // All or nothing: one file that cannot be fetched leaves the old version in charge.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith("spudline-") && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, whatever settings its address carries, is this build's index.html.
  const key = request.mode === "navigate" ? "index.html" : url.pathname.split("/").pop();
  if (!FILES.includes(key)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key)).then((hit) =>
    hit || fetch(request)));
});
