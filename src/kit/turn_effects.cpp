#include "kit/turn_effects.h"

#include <optional>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace spud {

void LoopRotate::onStart() {
    gameObject().rotateBy(Vec3(0.0f));
    engine().tweens().request(gameObject(), TweenRequest::rotate()
                                                .to(std::nullopt, std::nullopt, -1080.0f)
                                                .speed(45.0f)
                                                .easing("linear")
                                                .looping(LoopMode::Loop));
}

void Rotation::onStart() {
    gameObject().rotateBy(Vec3(0.0f, 0.0f, 5.0f));
    engine().tweens().request(gameObject(), TweenRequest::rotate()
                                                .to(std::nullopt, std::nullopt, -15000.0f)
                                                .speed(20.0f)
                                                .easing("linear")
                                                .looping(LoopMode::None));
}

}  // namespace spud
