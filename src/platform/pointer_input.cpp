/*
 * Stores pointer position and finger state as they arrive, but holds a back-key release until
 * dispatch(), which exposes it until endFrame().
 */
#include "platform/pointer_input.h"

// Placeholder until pointer dispatch lands.
namespace spud {

void PointerInput::fingerDown(Vec2 screen) {
    screen_ = screen;
    down_ = true;
}
void PointerInput::fingerMove(Vec2 screen) { screen_ = screen; }
void PointerInput::fingerUp() { down_ = false; }
void PointerInput::backKeyReleased() { backPending_ = true; }
GameObject* PointerInput::pressedObject() const { return nullptr; }
void PointerInput::dispatch(Engine&) {
    // Several releases before one dispatch() merge into a single flag.
    backReleased_ = backPending_;
    backPending_ = false;
}
void PointerInput::endFrame(Engine&) { backReleased_ = false; }
void PointerInput::forgetObject(std::uint64_t) {}

}  // namespace spud
