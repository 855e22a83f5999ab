// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/step_name.h"
#include "platform/tween/tween.h"

namespace spud {

// How a step method was reached; recorded in the trace.
enum class StepVia { Timer, Tween, Button, Direct };
std::string_view toString(StepVia via);

// What a controller cannot do without: the objects its chain waits on (tween targets whose
// completion leads on, buttons it waits for, zones, "next"), where it pans, a camera, and the
// fields of its own that name such objects. A scene lacking one plays until the chain stalls,
// so the scene check and the scene's load name it.
struct NeededObjects {
    std::vector<std::string> names;
    bool camera = false;
    // The controller's fields that the scene file left out.
    std::vector<std::string> unsetFields;

    NeededObjects& add(std::initializer_list<const char*> objects);
    // prefix1 ... prefix<last>, each by its full name.
    NeededObjects& numbered(std::string_view prefix, int last);
    // A field the controller needs; `given` says whether the scene file set it.
    NeededObjects& field(const char* name, bool given);
};

// The needed objects a scene lacks, as a message list ("\"dig1\", \"Arrow\", a camera,
// field \"Policy\""), in the order they were declared; empty when nothing is missing.
std::string listMissing(const NeededObjects& needed,
                        const std::function<bool(const std::string&)>& hasObject, bool hasCamera);

// A stage controller: a component whose step methods can be called by name from timed
// calls, tween completions and buttons. Each controller declares its table once, as a
// StepTable constant, so that the names its code calls are checked while compiling.
class Controller : public Component {
  public:
    using Step = std::function<void()>;

    bool hasStep(std::string_view name) const;
    // Runs a step by name. An unknown name is reported as an error, never silently skipped.
    void invoke(std::string_view name, StepVia via);
    // Schedules one of this controller's steps after a delay in seconds.
    void invokeAfter(StepName name, double delaySeconds);
    std::vector<std::string> stepNames() const;
    // Issues a tween on the named object with this controller receiving the completion step;
    // skipped when the scene has no such object.
    void tween(std::string_view objectName, const TweenRequest& request);
    // The objects this controller's scene must hold; read once the controller is configured.
    virtual NeededObjects neededObjects() const { return {}; }

  protected:
    template <class Derived, std::size_t N, std::size_t M>
    void defineSteps(const StepTable<Derived, N, M>& table) {
        auto* self = static_cast<Derived*>(this);
        for (const StepEntry<Derived>& entry : table.entries) {
            auto method = entry.method;
            steps_.emplace(std::string(entry.name), [self, method] { (self->*method)(); });
        }
    }
    // Steps under names known only at run time (read from data the caller also calls them by).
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
