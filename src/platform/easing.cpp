#include "platform/easing.h"

#include <stdexcept>
#include <string>

// Placeholder: only linear until the easing set lands.
namespace spud {

Ease easeByName(std::string_view name) {
    if (name == "linear") return Ease::Linear;
    throw std::invalid_argument("unknown easing \"" + std::string(name) + "\"");
}
std::string_view easeName(Ease) { return "linear"; }
float applyEase(Ease, float t) { return t; }

}  // namespace spud
