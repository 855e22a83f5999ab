// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

namespace spud {

class Engine;

// Something that feeds input before each frame: an input script, the self-playing child.
class InputDriver {
  public:
    virtual ~InputDriver() = default;
    virtual void beforeFrame(Engine& engine) = 0;
    // A fault the driver ran into (a script naming a missing object); ends the run.
    virtual bool failed() const { return false; }
    // What went wrong, naming where (empty while nothing has).
    virtual std::string failureMessage() const { return {}; }
    // True once the driver has nothing more to feed.
    virtual bool finished() const { return false; }
};

}  // namespace spud
