#include "kit/pulse_effects.h"

#include <optional>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace spud {

void ButtonEffect::onStart() {
    gameObject().rotateBy(Vec3(0.0f, 0.0f, 5.0f));
    engine().tweens().request(gameObject(), TweenRequest::rotate()
                                                .to(std::nullopt, std::nullopt, -5.0f)
                                                .speed(45.0f)
                                                .easing("linear")
                                                .looping(LoopMode::PingPong));
}

void ScaleBtnEffect::onStart() {
    engine().tweens().request(gameObject(), TweenRequest::scale()
                                                .to(1.1f, 1.1f)
                                                .time(0.5f)
                                                .easing("easeOutElastic")
                                                .looping(LoopMode::PingPong));
}

void ArrowEffect::onStart() {
    engine().tweens().request(
        gameObject(),
        TweenRequest::scale().to(0.98f).speed(0.1f).easing("linear").looping(LoopMode::PingPong));
}

}  // namespace spud
