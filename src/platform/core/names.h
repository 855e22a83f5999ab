// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <sstream>
#include <string>

namespace spud {

// Builds an object name from parts, numbers in decimal: ("p", 3, "a") gives "p3a".
template <class... Parts>
std::string buildName(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace spud
