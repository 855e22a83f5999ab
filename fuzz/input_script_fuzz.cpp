// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the input-script reader as a script's text; a script it accepts then
// drives the main menu for two game seconds, so what the reader lets through is run as well. A
// refused script is a ScriptError; anything else that escapes, or any memory fault, is a bug.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_script.h"
#include "stages/game_components.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spud;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<InputScript> script;
    try {
        script = InputScript::parse(text, "fuzz.txt");
    } catch (const ScriptError&) {
        return 0;
    }
    static const ComponentRegistry registry = gameComponentRegistry();
    Engine engine(EngineConfig{SPUD_SOURCE_DIR, 1}, registry);
    engine.log().setStream(nullptr);
    if (!engine.loadSceneNow(0)) return 0;
    constexpr int kFrames = 120;
    for (int frame = 0; frame < kFrames && !script->failed(); ++frame) {
        script->beforeFrame(engine);
        engine.step();
    }
    return 0;
}
