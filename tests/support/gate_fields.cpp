// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/gate_fields.h"

#include <fstream>

#include "support/harness.h"

namespace spud::testing {

nlohmann::json gateFields() {
    std::ifstream in(gameDataDir() / "scenes" / "pieces" / "gate.json");
    const nlohmann::json piece = nlohmann::json::parse(in);
    for (const auto& object : piece["objects"])
        if (object.contains("components"))
            for (const auto& component : object["components"])
                if (component["class"] == "ParentalGate") return component;
    return {};
}

}  // namespace spud::testing
