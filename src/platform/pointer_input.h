#pragma once
#include <cstdint>

#include "platform/math.h"

namespace spud {

class Engine;
class GameObject;

// One-finger pointer and the back key. The front end or an input script feeds raw events
// before a frame; dispatch() turns them into press, drag steps and release on the front-most
// pointer-handling object under the finger.
class PointerInput {
public:
    // Raw input, in screen pixels from the top-left.
    void fingerDown(Vec2 screen);
    void fingerMove(Vec2 screen);
    void fingerUp();
    void backKeyReleased();

    Vec2 screenPosition() const { return screen_; }
    bool fingerIsDown() const { return down_; }
    bool backReleasedThisFrame() const { return backReleased_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    GameObject* pressedObject() const;

    // Frame phase: press, drag steps and release.
    void dispatch(Engine& engine);
    // End of frame: clears this frame's flags and ends gestures whose handler has gone.
    void endFrame(Engine& engine);
    void forgetObject(std::uint64_t objectId);

private:
    Vec2 screen_{0.0f, 0.0f};
    bool down_ = false;
    bool pressPending_ = false;
    bool releasePending_ = false;
    bool backReleased_ = false;
    bool backPending_ = false;
    bool cursorVisible_ = true;
    std::uint64_t pressedId_ = 0;
    bool pressFrame_ = false;
    Engine* engine_ = nullptr;
};

}  // namespace spud
