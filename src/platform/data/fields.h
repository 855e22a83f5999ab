// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace spud {

class GameObject;

// A scene file fault, with the file, object and field it concerns in its message.
class SceneError : public std::runtime_error {
  public:
    explicit SceneError(std::string_view message);
};

// Reads the fields of one section of a scene file with type checks. Every key must be read;
// finish() refuses the keys nobody asked for. Errors name the file, object and field.
class FieldReader {
  public:
    // What is wrong with an asset path (empty: nothing).
    using AssetCheck = std::function<std::string(const std::string&)>;
    using RefResolver = std::function<GameObject*(const std::string&)>;

    FieldReader(const nlohmann::json& section, std::string where, AssetCheck assets = {},
                std::vector<std::function<void(const RefResolver&)>>* deferredRefs = nullptr);

    // No value in a scene file goes beyond this: positions, sizes, orders and counts all stay
    // far below it, and a larger one is a typo or an attack, never a layout.
    static constexpr float kLargestValue = 1000000.0f;

    bool has(const std::string& key) const;
    // Numbers from -kLargestValue to kLargestValue; integers are never narrowed silently.
    void read(const std::string& key, float& out);
    void read(const std::string& key, int& out);
    // Numbers whose use sets tighter bounds (a frame rate, a particle count).
    void readInRange(const std::string& key, float& out, float lowest, float highest);
    void readInRange(const std::string& key, int& out, int lowest, int highest);
    void read(const std::string& key, bool& out);
    void read(const std::string& key, std::string& out);
    void read(const std::string& key, Vec2& out);
    void read(const std::string& key, Vec3& out);
    void read(const std::string& key, glm::u8vec4& colour);  // "#rrggbb" or "#rrggbbaa"
    void read(const std::string& key, std::vector<std::string>& out);
    // An art or sound file under assets/; refused when the file does not exist.
    void readAsset(const std::string& key, std::string& out);
    // Refuses a path (read by the caller from `key`) that is not an existing asset.
    void checkAsset(const std::string& key, const std::string& path) const;
    // A name of another object of the scene, resolved once every object exists.
    void readObject(const std::string& key, GameObject*& out);
    // A nested object section.
    FieldReader section(const std::string& key);
    // The keys of a nested object section (for maps such as sprite alternates).
    std::vector<std::string> keysOf(const std::string& key);

    // Marks a key as handled by the caller.
    void markRead(const std::string& key) { consumed_.insert(key); }
    void finish() const;
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
    const std::string& where() const { return where_; }

  private:
    const nlohmann::json& value(const std::string& key);
    const nlohmann::json& section_;
    std::string where_;
    AssetCheck assets_;
    std::vector<std::function<void(const RefResolver&)>>* deferred_;
    std::set<std::string> consumed_;
};

}  // namespace spud
