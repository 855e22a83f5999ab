#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace spud {

// How a step method was reached; recorded in the trace.
enum class StepVia { Timer, Tween, Button, Direct };
std::string_view toString(StepVia via);

// A stage controller: a component whose step methods can be called by name from timed
// calls, tween completions and buttons. Each controller declares its table once.
class Controller : public Component {
  public:
    using Step = std::function<void()>;

    bool hasStep(std::string_view name) const;
    // Runs a step by name. An unknown name is reported as an error, never silently skipped.
    void invoke(std::string_view name, StepVia via);
    // Schedules one of this controller's steps after a delay in seconds.
    void invokeAfter(std::string_view name, double delaySeconds);
    std::vector<std::string> stepNames() const;
    // Objects the scene must have for this controller to move the game on (the targets of its
    // chain of steps, the buttons that lead on). The loader names a missing one: the scene
    // check reports it, and a run gets one error event for it when the scene loads.
    virtual std::vector<std::string_view> neededObjects() const { return {}; }
    // Issues a tween on the named object with this controller receiving the completion step;
    // skipped when the scene has no such object.
    void tween(std::string_view objectName, const TweenRequest& request);

  protected:
    template <class Derived>
    void defineSteps(std::initializer_list<std::pair<const char*, void (Derived::*)()>> table) {
        auto* self = static_cast<Derived*>(this);
        for (const auto& entry : table) {
            auto method = entry.second;
            steps_.emplace(entry.first, [self, method] { (self->*method)(); });
        }
    }

  private:
    std::unordered_map<std::string, Step> steps_;
};

}  // namespace spud
