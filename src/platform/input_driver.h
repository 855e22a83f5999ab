#pragma once

namespace spud {

class Engine;

// Something that feeds input before each frame: an input script, the self-playing child.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void beforeFrame(Engine& engine) = 0;
    // A fault the driver ran into (a script naming a missing object); ends the run.
    virtual bool failed() const { return false; }
};

}  // namespace spud
