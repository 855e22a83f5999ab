// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's offline copy: every file of one build, kept in a cache named after the build's
// version and served from there, so an installed game starts without a connection. A new
// build changes this file (its version and lists are written in with the build), so the
// browser installs the new worker beside the old one; it caches the whole new set first and
// then asks to take over. The browser hands over once the old worker has nothing left to do
// (at once, or within half a minute), while the old version plays on: a running page holds
// all of its files once it has started, and asks for updates only then. Every start after
// that runs the new version, wholly from its own cache (packaging/web/shell.html).
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
// Each language's voices package, fetched only by a game speaking that language: the page puts
// it in this version's cache once it has checked it, and the next version's worker carries it
// into its own cache by language.
const VOICES = @VOICES@;
const VOICE_FILES = Object.values(VOICES);
const CACHE = "spudline-" + VERSION;
const TAKE_OVER = "take over";

function fresh(name) {
  return new Request(name, { cache: "no-cache" });
}

// The voices an older version's cache holds, fetched again as this version has them. Best
// effort: a package that cannot be fetched now is fetched when first used.
async function carryVoices(cache) {
  for (const name of await caches.keys()) {
    if (!name.startsWith("spudline-") || name === CACHE) continue;
    const old = await caches.open(name);
    for (const request of await old.keys()) {
      const file = new URL(request.url).pathname.split("/").pop();
      const language = Object.keys(VOICES).find((code) => file.startsWith("voices-" + code + "-"));
      if (!language || await cache.match(VOICES[language])) continue;
      try {
        const same = file === VOICES[language] && await old.match(request);
        await cache.put(VOICES[language], same || await fetch(fresh(VOICES[language])).then((r) => {
          if (!r.ok) throw new Error(r.status);
          return r;
        }));
      } catch (e) {
        // Left for the first use.
      }
    }
  }
}

self.addEventListener("install", (event) => {
  // All or nothing: one file that cannot be fetched leaves the old version in charge.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map(fresh)).then(() => carryVoices(cache))).then(() => self.skipWaiting()));
});

self.addEventListener("message", (event) => {
  if (event.data === TAKE_OVER) self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith("spudline-") && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

async function answer(request, key) {
  const hit = await caches.open(CACHE).then((cache) => cache.match(key));
  return hit || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, whatever settings its address carries, is this build's index.html.
  const key = request.mode === "navigate" ? "index.html" : url.pathname.split("/").pop();
  if (!FILES.includes(key) && !VOICE_FILES.includes(key)) return;
  event.respondWith(answer(request, key));
});
