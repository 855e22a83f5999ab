// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <string>

#include "app/options.h"

namespace spud {

class Engine;

// The player's language, chosen as a desktop program chooses: --lang, then the grown-ups'
// setting, then the environment (in the browser, the page's navigator.languages). A --lang that
// names no language of the list gets one line on stderr; anything else unknown is English
// without a word.
std::string chosenLanguage(const Options& options, const std::string& setting = {});
// The same choice without the line on stderr: for asking ahead what a run is going to choose.
std::string chosenLanguageQuietly(const Options& options, const std::string& setting = {});

// Where the compiled catalogues are: <code>/LC_MESSAGES/spudline.mo below it. Beside the data
// (the browser's /game/locale), beside the program (a build folder), or the install's
// share/locale next to share/spudline.
std::filesystem::path localeDirFor(const std::filesystem::path& dataDir);

// Puts the engine in the chosen language before its first scene, and has a later change of
// the "language" setting switch it at once. `setting` is the stored "language" setting: a
// language's code, or "system" (or empty) for the environment's language.
void setUpLanguage(Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                   const std::string& setting = {});

}  // namespace spud
