// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/fields.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/printable.h"

namespace spud {

SceneError::SceneError(std::string_view message) : std::runtime_error(wholeMessage(message)) {}

namespace {
std::string typeName(const nlohmann::json& v) {
    return v.type_name();
}

// %g keeps six significant digits and drops trailing zeros: 0.5 prints as 0.5, the bound 1000000
// as 1e+06.
std::string numberText(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

FieldReader::FieldReader(const nlohmann::json& section, std::string where, AssetCheck assets,
                         std::vector<std::function<void(const RefResolver&)>>* deferredRefs)
    : section_(section),
      where_(std::move(where)),
      assets_(std::move(assets)),
      deferred_(deferredRefs) {
    // The parameter where has been moved from by now, so the message uses the member.
    if (!section_.is_object())
        throw SceneError(where_ + ": expected an object, got " + typeName(section_));
}

bool FieldReader::has(const std::string& key) const {
    return section_.contains(key);
}

void FieldReader::fail(const std::string& key, const std::string& problem) const {
    throw SceneError(where_ + ": field \"" + key + "\": " + problem);
}

// Counts the key as handled before its type is checked. For an absent key at() throws the JSON
// library's own exception, not a SceneError, so callers ask has() first.
const nlohmann::json& FieldReader::value(const std::string& key) {
    consumed_.insert(key);
    return section_.at(key);
}

void FieldReader::read(const std::string& key, float& out) {
    readInRange(key, out, -kLargestValue, kLargestValue);
}

void FieldReader::read(const std::string& key, int& out) {
    readInRange(key, out, -static_cast<int>(kLargestValue), static_cast<int>(kLargestValue));
}

// Both bounds are themselves allowed. The comparison is made in double before narrowing, and out
// is assigned last, so a refused number leaves it as it was.
void FieldReader::readInRange(const std::string& key, float& out, float lowest, float highest) {
    if (!has(key)) return;
    const auto& v = value(key);
    if (!v.is_number()) fail(key, "expected a number, got " + typeName(v));
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lowest || d > highest)
        fail(key, "expected a number from " + numberText(lowest) + " to " + numberText(highest) +
                      ", got " + numberText(d));
    out = static_cast<float>(d);
}

void FieldReader::readInRange(const std::string& key, int& out, int lowest, int highest) {
    if (!has(key)) return;
    const auto& v = value(key);
    // The parser stores 3.0 as a floating-point number, so it is refused here although its value
    // is whole.
    if (!v.is_number_integer()) fail(key, "expected an integer, got " + typeName(v));
    // Read wide so that a value beyond int is refused instead of wrapped.
    const bool negative = v.is_number_unsigned() ? false : v.get<std::int64_t>() < 0;
    // Read as signed, 18446744073709551615 would become -1 and could pass, so values that are not
    // negative are read as unsigned. A double holds each int exactly, so accepted values lose
    // nothing; 3000000000 stays 3e9 and fails the upper bound.
    const double d = negative ? static_cast<double>(v.get<std::int64_t>())
                              : static_cast<double>(v.get<std::uint64_t>());
    if (d < lowest || d > highest)
        fail(key, "expected an integer from " + std::to_string(lowest) + " to " +
                      std::to_string(highest) + ", got " + v.dump());
    out = static_cast<int>(d);
}

void FieldReader::read(const std::string& key, bool& out) {
    if (!has(key)) return;
    const auto& v = value(key);
    if (!v.is_boolean()) fail(key, "expected true or false, got " + typeName(v));
    out = v.get<bool>();
}

void FieldReader::read(const std::string& key, std::string& out) {
    if (!has(key)) return;
    const auto& v = value(key);
    if (!v.is_string()) fail(key, "expected a string, got " + typeName(v));
    out = v.get<std::string>();
}

namespace {
template <int N, class V>
void readVector(FieldReader& r, const std::string& key, const nlohmann::json& v, V& out) {
    if (!v.is_array() || v.size() != N)
        r.fail(key, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        if (!v[i].is_number())
            r.fail(key, "expected an array of " + std::to_string(N) + " numbers");
        const double d = v[i].template get<double>();
        if (!std::isfinite(d) || std::abs(d) > FieldReader::kLargestValue)
            r.fail(key, "each number must lie from -" + numberText(FieldReader::kLargestValue) +
                            " to " + numberText(FieldReader::kLargestValue) + ", got " +
                            numberText(d));
        // Elements are stored as they pass, so out is complete only when the function returns
        // normally.
        out[i] = static_cast<float>(d);
    }
}
}  // namespace

void FieldReader::read(const std::string& key, Vec2& out) {
    if (!has(key)) return;
    readVector<2>(*this, key, value(key), out);
}

void FieldReader::read(const std::string& key, Vec3& out) {
    if (!has(key)) return;
    const auto& v = value(key);
    // A 2D point is accepted for convenience; z stays as it was.
    if (v.is_array() && v.size() == 2) {
        // Read into a temporary because readVector fills a whole vector: [3, 4] read over (1, 1,
        // 1) gives (3, 4, 1).
        Vec2 xy;
        readVector<2>(*this, key, v, xy);
        out.x = xy.x;
        out.y = xy.y;
        return;
    }
    readVector<3>(*this, key, v, out);
}

void FieldReader::read(const std::string& key, glm::u8vec4& colour) {
    if (!has(key)) return;
    const auto& v = value(key);
    const std::string problem = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
    if (!v.is_string()) fail(key, problem);
    const std::string text = v.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') fail(key, problem);
    // Alpha starts opaque and stays so for the six-digit form, where the loop runs (7 - 1) / 2 = 3
    // times. "#ff800040" runs it four times and gives 255, 128, 0, 64.
    unsigned parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        const std::string hex = text.substr(1 + 2 * i, 2);
        // Checked before stoul, which would take "+f" as 15 and would throw an exception other
        // than SceneError for "zz".
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            fail(key, problem);
        parts[i] = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
    }
    colour = glm::u8vec4(parts[0], parts[1], parts[2], parts[3]);
}

void FieldReader::read(const std::string& key, std::vector<std::string>& out) {
    if (!has(key)) return;
    const auto& v = value(key);
    if (!v.is_array()) fail(key, "expected an array of strings");
    // A list in the file replaces the default entries instead of adding to them; an empty array
    // leaves none.
    out.clear();
    for (const auto& item : v) {
        if (!item.is_string()) fail(key, "expected an array of strings");
        out.push_back(item.get<std::string>());
    }
}

void FieldReader::readAsset(const std::string& key, std::string& out) {
    // Without this return an absent key would still have the caller's default checked as an asset.
    if (!has(key)) return;
    read(key, out);
    checkAsset(key, out);
}

void FieldReader::checkAsset(const std::string& key, const std::string& out) const {
    if (out.find("..") != std::string::npos || (!out.empty() && out[0] == '/'))
        fail(key, "asset paths are relative to assets/ and may not leave it: " + quotedName(out));
    if (!assets_) return;
    if (const std::string problem = assets_(out); !problem.empty()) fail(key, problem);
}

void FieldReader::readObject(const std::string& key, GameObject*& out) {
    if (!has(key)) return;
    std::string name;
    read(key, name);
    if (!deferred_) fail(key, "object references are not allowed here");
    GameObject** target = &out;
    const std::string where = where_;
    deferred_->push_back([target, name, where, key](const RefResolver& resolve) {
        *target = resolve(name);
        if (!*target)
            throw SceneError(where + ": field \"" + key + "\": no object named " +
                             quotedName(name));
    });
}

// The key has to exist. The nested reader keeps its own set of read keys, so it needs its own
// finish(); the parent's finish() sees just the outer key.
FieldReader FieldReader::section(const std::string& key) {
    const auto& v = value(key);
    if (!v.is_object()) fail(key, "expected an object, got " + typeName(v));
    return FieldReader(v, where_ + "." + key, assets_, deferred_);
}

// Marks the outer key alone as read. The JSON library keeps object members sorted, so the keys
// come in alphabetical order, not in file order.
std::vector<std::string> FieldReader::keysOf(const std::string& key) {
    const auto& v = value(key);
    if (!v.is_object()) fail(key, "expected an object, got " + typeName(v));
    std::vector<std::string> keys;
    for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
    return keys;
}

void FieldReader::finish() const {
    for (auto it = section_.begin(); it != section_.end(); ++it)
        if (!consumed_.count(it.key()))
            throw SceneError(where_ + ": unknown field " + quotedName(it.key()));
}

}  // namespace spud
