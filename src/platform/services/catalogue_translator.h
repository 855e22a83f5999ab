// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/translator.h"

namespace spud {

// The catalogues' domain: <locale dir>/<code>/LC_MESSAGES/spudline.mo.
inline constexpr const char* kTextDomain = "spudline";

// The translator for a language of the list, reading the catalogues compiled into `localeDir`:
// through the C library's gettext on the desktop, from the .mo file itself in the browser.
// English, or a language whose catalogue is missing or unreadable, shows the English texts.
std::unique_ptr<Translator> makeTranslator(std::string_view language,
                                           const std::filesystem::path& localeDir);

// The environment's LANGUAGE as the player's desktop set it. The desktop translator sets that
// variable for the C library's gettext; asked after that, this still gives the desktop's own
// list (empty when unset), unless someone other than the game has set it since.
std::string environmentLanguageList();

}  // namespace spud
