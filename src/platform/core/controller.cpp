// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/names.h"

namespace spud {

std::string_view toString(StepVia via) {
    switch (via) {
        case StepVia::Timer:
            return "timer";
        case StepVia::Tween:
            return "tween";
        case StepVia::Button:
            return "button";
        case StepVia::Direct:
            return "direct";
    }
    return "direct";
}

NeededObjects& NeededObjects::add(std::initializer_list<const char*> objects) {
    names.insert(names.end(), objects.begin(), objects.end());
    return *this;
}

NeededObjects& NeededObjects::field(const char* name, bool given) {
    if (!given) unsetFields.emplace_back(name);
    return *this;
}

// Counts from 1 up to and including last: "dig" with last 3 adds three names, and last 0 adds
// none.
NeededObjects& NeededObjects::numbered(std::string_view prefix, int last) {
    for (int n = 1; n <= last; ++n) names.push_back(buildName(prefix, n));
    return *this;
}

std::string listMissing(const NeededObjects& needed,
                        const std::function<bool(const std::string&)>& hasObject, bool hasCamera) {
    std::string missing;
    auto add = [&](const std::string& item) { missing += (missing.empty() ? "" : ", ") + item; };
    for (const auto& name : needed.names)
        if (!hasObject(name)) add("\"" + name + "\"");
    if (needed.camera && !hasCamera) add("a camera");
    for (const auto& field : needed.unsetFields) add("field \"" + field + "\"");
    return missing;
}

bool Controller::hasStep(std::string_view name) const {
    return steps_.count(std::string(name)) != 0;
}

void Controller::invoke(std::string_view name, StepVia via) {
    auto it = steps_.find(std::string(name));
    if (it == steps_.end()) {
        engine().error("unknown step \"" + std::string(name) + "\" on " + std::string(className()) +
                       " (object \"" + gameObject().name() + "\")");
        return;
    }
    // Traced before the step runs, so a step that throws is still recorded and whatever it emits
    // follows its own entry.
    engine().trace().emit("step", [&](TraceEvent& e) {
        e["name"] = std::string(name);
        e["via"] = std::string(toString(via));
        e["controller"] = std::string(className());
    });
    // A step that throws is reported with its name; the rest of the frame goes on.
    runGuarded(*this, "step", it->second, name);
}

void Controller::invokeAfter(StepName name, double delaySeconds) {
    engine().timers().callAfter(*this, std::string(name.text()), engine().time() + delaySeconds);
}

void Controller::tween(std::string_view objectName, const TweenRequest& request) {
    if (GameObject* object = scene().find(objectName))
        engine().tweens().request(*object, request, this);
}

std::vector<std::string> Controller::stepNames() const {
    std::vector<std::string> names;
    for (const auto& [name, step] : steps_) names.push_back(name);
    // The unordered map has no fixed order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace spud
