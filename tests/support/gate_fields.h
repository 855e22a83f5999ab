// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <nlohmann/json.hpp>

namespace spud::testing {

// The parental gate's fields as its scene piece writes them (prompts, number words, layout).
nlohmann::json gateFields();

}  // namespace spud::testing
