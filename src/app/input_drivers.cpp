// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <stdexcept>

#include "app/autoplay/autoplay.h"
#include "app/runner.h"
#include "platform/input/input_script.h"

namespace spud {

std::unique_ptr<InputDriver> makeInputDriver(const Options& options, Engine&) {
    // Thrown rather than printed: openInputDriver turns it into a message and a failed start.
    if (options.autoplay && !options.scriptFile.empty())
        throw std::runtime_error(
            "--autoplay and --script exclude each other: one driver feeds the input");
    if (!options.scriptFile.empty()) return InputScript::load(options.scriptFile);
    if (options.autoplay) {
        AutoplaySettings settings;
        settings.seed = options.seed;
        settings.mistakes = options.autoplayMistakes;
        settings.finale = finaleChoiceByName(options.autoplayFinale);
        return std::make_unique<Autoplay>(settings);
    }
    return nullptr;
}

}  // namespace spud
