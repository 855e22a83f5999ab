// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_driver.h"

namespace spud {

class GameObject;

// A malformed input script, with "FILE:LINE: problem" as its message.
class ScriptError : public std::runtime_error {
  public:
    explicit ScriptError(std::string_view message);
};

// Where a command acts: a named object of the scene or a world point.
struct ScriptTarget {
    std::string object;  // empty for a point
    Vec2 point{0.0f, 0.0f};
    bool named() const { return !object.empty(); }
};

// One line of a script. Commands run one after another: each starts when its time has come
// and the one before it has finished.
struct ScriptCommand {
    enum class Kind { Tap, Press, Move, Release, Drag, Back, WhenScene };
    enum class Timing { At, After };

    Kind kind = Kind::Back;
    int line = 0;
    Timing timing = Timing::After;
    double seconds = 0.0;   // at: game time; after: delay from the previous command's end
    ScriptTarget target;    // tap, press, move: where; drag: the object dragged
    ScriptTarget to;        // drag: where the object goes
    double duration = 0.0;  // drag: seconds from press to arrival
    int scene = 0;          // when scene
};

// Drives a headless run from a script of timed pointer and key commands (docs/input-scripts.md).
// The whole file is checked when it is read; a line naming an object the scene lacks stops
// the run when that line comes to run.
class InputScript final : public InputDriver {
  public:
    // Bounds on what a script may hold: a script of a whole play-through is a few kilobytes;
    // times (at, after, a drag's time) go up to an hour of game time, world points a million
    // units either way, so every frame count and pixel stays far inside its type.
    static constexpr std::size_t kLargestScript = 1024 * 1024;
    static constexpr double kLongestTime = 3600.0;
    static constexpr double kFarthestPoint = 1000000.0;

    // Throws ScriptError naming the file and line of the first fault.
    static std::unique_ptr<InputScript> load(const std::filesystem::path& file);
    static std::unique_ptr<InputScript> parse(std::string_view text, std::string fileName);

    void beforeFrame(Engine& engine) override;
    bool failed() const override { return !failure_.empty(); }
    std::string failureMessage() const override { return failure_; }
    bool finished() const override { return next_ >= commands_.size(); }

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // The line of the command running or waiting, 0 once finished.
    int currentLine() const { return finished() ? 0 : commands_[next_].line; }

  private:
    InputScript(std::vector<ScriptCommand> commands, std::string fileName)
        : commands_(std::move(commands)), fileName_(std::move(fileName)) {}

    // Runs what is due now; false while the current command waits or spans frames.
    bool advance(Engine& engine);
    bool start(Engine& engine, const ScriptCommand& command);
    bool continueDrag(Engine& engine, const ScriptCommand& command);
    void finish(Engine& engine);
    GameObject* resolve(Engine& engine, const ScriptCommand& command, const std::string& name);
    bool worldPointOf(Engine& engine, const ScriptCommand& command, const ScriptTarget& target,
                      Vec2& out);

    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    std::string failure_;
    std::size_t next_ = 0;
    double lastEnd_ = 0.0;  // game time at which the previous command finished
    bool running_ = false;  // the current command has started and spans frames
    int framesRun_ = 0;
    int dragFrames_ = 0;
    Vec2 grab_{0.0f, 0.0f};         // drag: where the finger took hold (world)
    Vec2 objectStart_{0.0f, 0.0f};  // drag: the object's world position at the press
};

}  // namespace spud
