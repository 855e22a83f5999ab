// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page's own messages: every language of po/LINGUAS says each of them, keeps the
// {file} slot, and the page picks its language as the game does (?lang, then the grown-ups'
// stored choice, then the browser's list; English for anything else).
//   node tests/web/page_messages_test.js SOURCE_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const root = process.argv[2] || path.join(__dirname, "..", "..");
const page = fs.readFileSync(path.join(root, "packaging", "web", "shell.html"), "utf8");
const start = page.indexOf("  var ENGLISH = {");
const end = page.indexOf("  document.documentElement.lang");
if (start < 0 || end < start) throw new Error("shell.html: no ENGLISH ... MESSAGES block");
const lookup = new Function("window", "navigator",
  page.slice(start, end) + "\nreturn { ENGLISH, TRANSLATED, PAGE_LANGUAGE, MESSAGES };");
const run = (search, stored, languages) => lookup(
  { location: { search }, localStorage: { getItem: () => stored } }, { languages });

const faults = [];
const { ENGLISH, TRANSLATED } = run("", null, []);
const linguas = fs.readFileSync(path.join(root, "po", "LINGUAS"), "utf8")
  .split("\n").filter((l) => !l.trim().startsWith("#")).join(" ").split(/\s+/).filter(Boolean);
for (const code of linguas) {
  const table = TRANSLATED[code];
  if (!table) { faults.push(`${code}: no messages`); continue; }
  for (const key of Object.keys(ENGLISH)) {
    if (key === "title") continue;  // the game's name, the same in every language
    const text = table[key];
    if (typeof text !== "string" || !text.trim()) faults.push(`${code}: no "${key}"`);
    else if (text === ENGLISH[key]) faults.push(`${code}: "${key}" is still English`);
    else if (ENGLISH[key].includes("{file}") !== text.includes("{file}"))
      faults.push(`${code}: "${key}" loses or adds {file}`);
  }
  for (const key of Object.keys(table))
    if (!(key in ENGLISH)) faults.push(`${code}: "${key}" is no message of the page`);
}

const cases = [
  // search, stored settings, navigator.languages, the page's language
  ["", null, ["de-AT", "en"], "de"],
  ["", null, ["ja", "pt-PT"], "pt_BR"],
  ["", null, ["ja", "zh-CN"], "en"],
  ["?lang=sv", '{"language": "de"}', ["fr"], "sv"],
  ["?lang=pt_BR", null, [], "pt_BR"],
  ["?lang=xx", null, ["de"], "en"],
  ["", '{"language": "fr"}', ["de"], "fr"],
  ["", '{"language": "system"}', ["cs-CZ"], "cs"],
  ["", '{"musicVolume": 2}', ["id-ID"], "id"],
  ["", '{"language": "klingon"}', ["de"], "en"],
  ["", "{not json", ["tr-TR"], "tr"],
];
for (const [search, stored, languages, wanted] of cases) {
  const got = run(search, stored, languages);
  if (got.PAGE_LANGUAGE !== wanted)
    faults.push(`${search} ${stored} ${languages}: ${got.PAGE_LANGUAGE}, not ${wanted}`);
  const expected = wanted === "en" ? ENGLISH.turnTablet : TRANSLATED[wanted].turnTablet;
  if (got.MESSAGES.turnTablet !== expected || got.MESSAGES.title !== "Spud Line")
    faults.push(`${search} ${stored} ${languages}: the messages are not ${wanted}'s`);
}
if (faults.length) {
  console.error(faults.join("\n"));
  process.exit(1);
}
console.log(`page messages: ${linguas.length} languages, ${cases.length} choices`);
