// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace spud {

// Component classes by the names scene files use.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add(const std::string& className) {
        factories_[className] = [] { return std::make_unique<T>(); };
    }
    void add(const std::string& className, Factory factory) {
        factories_[className] = std::move(factory);
    }
    bool knows(const std::string& className) const { return factories_.count(className) != 0; }
    std::unique_ptr<Component> create(const std::string& className) const;
    std::vector<std::string> classNames() const;

  private:
    std::map<std::string, Factory> factories_;
};

// The engine's own classes: sprites, animator, sound, particles, text, collider, button,
// camera, screen anchor.
void registerPlatformComponents(ComponentRegistry& registry);

}  // namespace spud
