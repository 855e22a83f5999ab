#include "platform/tween.h"

// Placeholder engine: accepts requests and does nothing until the tween engine lands.
namespace spud {

struct TweenEngine::Impl {};
TweenEngine::TweenEngine() : impl_(std::make_unique<Impl>()) {}
TweenEngine::~TweenEngine() = default;
void TweenEngine::request(GameObject&, const TweenRequest&, Controller*) {}
void TweenEngine::pause(const GameObject&) {}
void TweenEngine::resume(const GameObject&) {}
void TweenEngine::stop(const GameObject&) {}
void TweenEngine::advance(Scene&, float) {}
void TweenEngine::forgetObject(std::uint64_t) {}
void TweenEngine::clear() {}
std::size_t TweenEngine::count() const { return 0; }
bool TweenEngine::isTweening(const GameObject&) const { return false; }

}  // namespace spud
