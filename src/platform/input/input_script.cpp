// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Running input scripts: feeds the pointer and the back key before each frame.
#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/core/printable.h"

namespace spud {

namespace {

// A command due at a game time runs in the first frame that starts at or after it.
constexpr double kTimeSlack = 1e-9;

// Game time for messages, to the millisecond: "2.5 s".
std::string formatTime(double seconds) {
    std::string text = std::to_string(std::round(seconds * 1000.0) / 1000.0);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

Vec2 toScreen(Engine& engine, Vec2 world) {
    return Vec2(engine.worldToScreen(Vec3(world, 0.0f)));
}

}  // namespace

ScriptError::ScriptError(std::string_view message) : std::runtime_error(wholeMessage(message)) {}

void InputScript::beforeFrame(Engine& engine) {
    while (!failed() && !finished() && advance(engine)) {
    }
}

GameObject* InputScript::resolve(Engine& engine, const ScriptCommand& command,
                                 const std::string& name) {
    if (GameObject* object = engine.scene().find(name)) return object;
    failure_ = fileName_ + ":" + std::to_string(command.line) + ": no object named " +
               quotedName(name) + " in scene " + std::to_string(engine.scene().index()) + " at " +
               formatTime(engine.time());
    return nullptr;
}

// A named object is taken where a press lands on it: the centre of its collider, or its
// position where it has none.
bool InputScript::worldPointOf(Engine& engine, const ScriptCommand& command,
                               const ScriptTarget& target, Vec2& out) {
    if (!target.named()) {
        out = target.point;
        return true;
    }
    GameObject* object = resolve(engine, command, target.object);
    if (!object) return false;
    const BoxCollider* collider = liveColliderOf(*object);
    out = collider ? collider->worldBox().centre() : Vec2(object->position());
    return true;
}

void InputScript::finish(Engine& engine) {
    lastEnd_ = engine.time();
    running_ = false;
    ++next_;
}

bool InputScript::advance(Engine& engine) {
    const ScriptCommand& command = commands_[next_];
    if (running_) {
        if (command.kind == ScriptCommand::Kind::Tap) {
            engine.pointer().fingerUp();
            finish(engine);
            return true;
        }
        return continueDrag(engine, command);
    }
    if (command.kind == ScriptCommand::Kind::WhenScene) {
        if (engine.scene().index() != command.scene) return false;
        finish(engine);
        return true;
    }
    const double due =
        command.timing == ScriptCommand::Timing::At ? command.seconds : lastEnd_ + command.seconds;
    if (engine.time() < due - kTimeSlack) return false;
    return start(engine, command);
}

bool InputScript::start(Engine& engine, const ScriptCommand& command) {
    PointerInput& pointer = engine.pointer();
    Vec2 world;
    switch (command.kind) {
        case ScriptCommand::Kind::Tap:
            // Down now, up before the next frame: press in this frame, release in the next.
            if (!worldPointOf(engine, command, command.target, world)) return false;
            pointer.fingerDown(toScreen(engine, world));
            running_ = true;
            return false;
        case ScriptCommand::Kind::Press:
            if (!worldPointOf(engine, command, command.target, world)) return false;
            pointer.fingerDown(toScreen(engine, world));
            break;
        case ScriptCommand::Kind::Move:
            if (!worldPointOf(engine, command, command.target, world)) return false;
            pointer.fingerMove(toScreen(engine, world));
            break;
        case ScriptCommand::Kind::Release:
            pointer.fingerUp();
            break;
        case ScriptCommand::Kind::Back:
            pointer.backKeyReleased();
            break;
        case ScriptCommand::Kind::Drag: {
            GameObject* object = resolve(engine, command, command.target.object);
            if (!object || !worldPointOf(engine, command, command.target, grab_)) return false;
            // The destination must exist now, not only halfway through.
            if (command.to.named() && !resolve(engine, command, command.to.object)) return false;
            objectStart_ = Vec2(object->position());
            dragFrames_ =
                std::max(1, static_cast<int>(std::lround(command.duration / Engine::kFrameTime)));
            framesRun_ = 0;
            pointer.fingerDown(toScreen(engine, grab_));
            running_ = true;
            return false;
        }
        case ScriptCommand::Kind::WhenScene:
            break;
    }
    finish(engine);
    return true;
}

// One step of a drag: the finger moves so that the object's position travels evenly, frame
// by frame, from where it was pressed to the destination (a named object's position, taken
// afresh each frame so a moving target is followed), then lifts in the frame after arriving.
bool InputScript::continueDrag(Engine& engine, const ScriptCommand& command) {
    if (framesRun_ >= dragFrames_) {
        engine.pointer().fingerUp();
        finish(engine);
        return true;
    }
    ++framesRun_;
    Vec2 destination = command.to.point;
    if (command.to.named()) {
        GameObject* target = resolve(engine, command, command.to.object);
        if (!target) return false;
        destination = Vec2(target->position());
    }
    const float progress = static_cast<float>(framesRun_) / static_cast<float>(dragFrames_);
    const Vec2 finger = grab_ + (destination - objectStart_) * progress;
    engine.pointer().fingerMove(toScreen(engine, finger));
    return false;
}

}  // namespace spud
