// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/settings.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/services/language.h"

namespace spud {

namespace {

// Volumes go in steps: 0 is off, the highest step plays each sound as loud as its scene sets it.
constexpr int kVolumeSteps = 4;
constexpr std::string_view kLockedKey = "locked";

// Longer than any language code or locale name a settings file might hold.
constexpr std::size_t kLongestLanguageWord = 64;

std::vector<std::string_view> languageWords() {
    std::vector<std::string_view> words{kSystemLanguage};
    for (const Language& language : languages()) words.push_back(language.code);
    return words;
}

const std::vector<SettingKey>& table() {
    static const std::vector<SettingKey> keys = {
        {"musicVolume", kVolumeSteps, 0, kVolumeSteps, {}, "volume of the background music"},
        {"effectsVolume", kVolumeSteps, 0, kVolumeSteps, {}, "volume of the sound effects"},
        {"voicesVolume", kVolumeSteps, 0, kVolumeSteps, {}, "volume of the spoken cheers"},
        {"language", std::string(kSystemLanguage), 0, 0, languageWords(),
         "language of the game's words: a language's code, or \"system\" for the computer's",
         kLongestLanguageWord},
        {"calmMotion", false, 0, 0, {}, "idle motion rests, shakes and spins soften"},
        {"oneTap",
         false,
         0,
         0,
         {},
         "items move by a tap to pick and a tap to place, never by dragging"},
        {"kiosk",
         false,
         0,
         0,
         {},
         "full screen, and leaving the game only through the grown-ups' gate"},
        {"noCursor", false, 0, 0, {}, "no mouse pointer shown (touch screens)"},
    };
    return keys;
}

std::string describe(const SettingKey& key) {
    std::string text = "\"" + std::string(key.name) + "\" must be ";
    if (std::holds_alternative<int>(key.fallback))
        return text + "a whole number from " + std::to_string(key.lowest) + " to " +
               std::to_string(key.highest);
    if (std::holds_alternative<bool>(key.fallback)) return text + "true or false";
    text += "one of";
    for (std::string_view word : key.words) text += " \"" + std::string(word) + "\"";
    return text;
}

std::optional<SettingValue> fromJson(const SettingKey& key, const nlohmann::json& value) {
    SettingValue out;
    if (std::holds_alternative<int>(key.fallback) && value.is_number_integer()) {
        // Read wide first: 4294967297 must not wrap round to 1.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(key.highest))
            return std::nullopt;
        const std::int64_t wide = value.get<std::int64_t>();
        if (wide < key.lowest || wide > key.highest) return std::nullopt;
        out = static_cast<int>(wide);
    } else if (std::holds_alternative<std::string>(key.fallback) && value.is_string())
        out = value.get<std::string>();
    else if (std::holds_alternative<bool>(key.fallback) && value.is_boolean())
        out = value.get<bool>();
    else
        return std::nullopt;
    if (settingFits(key, out)) return out;
    const std::string* word = std::get_if<std::string>(&out);
    if (word && !word->empty() && word->size() <= key.otherWordsUpTo) return out;
    return std::nullopt;
}

SettingsFile faulty(std::string fault) {
    SettingsFile file;
    file.fault = std::move(fault);
    return file;
}

}  // namespace

std::span<const SettingKey> settingKeys() {
    return table();
}

const SettingKey* findSettingKey(std::string_view name) {
    for (const SettingKey& key : table())
        if (key.name == name) return &key;
    return nullptr;
}

bool settingFits(const SettingKey& key, const SettingValue& value) {
    if (value.index() != key.fallback.index()) return false;
    if (const int* n = std::get_if<int>(&value)) return *n >= key.lowest && *n <= key.highest;
    if (const std::string* w = std::get_if<std::string>(&value))
        return std::find(key.words.begin(), key.words.end(), *w) != key.words.end();
    return true;
}

SettingsFile parseSettings(std::string_view text) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text names the line and column of the fault.
        std::string what = e.what();
        if (const auto colon = what.find("]: "); colon != std::string::npos)
            what = what.substr(colon + 3);
        return faulty("not valid JSON: " + what);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e400) is refused by the library as out of range.
        std::string what = e.what();
        if (const auto bracket = what.find("] "); bracket != std::string::npos)
            what = what.substr(bracket + 2);
        return faulty("not valid JSON: " + what);
    }
    if (!json.is_object()) return faulty("must hold a JSON object of settings");
    SettingsFile file;
    for (const auto& [name, value] : json.items()) {
        if (name == kLockedKey) {
            if (!value.is_array()) return faulty("\"locked\" must be a list of setting names");
            for (const auto& locked : value) {
                if (!locked.is_string() || !findSettingKey(locked.get<std::string>()))
                    return faulty("\"locked\" names " + locked.dump() + ", which is not a setting");
                file.locked.insert(locked.get<std::string>());
            }
            continue;
        }
        const SettingKey* key = findSettingKey(name);
        if (!key) return faulty("unknown setting \"" + name + "\"");
        const std::optional<SettingValue> parsed = fromJson(*key, value);
        if (!parsed) return faulty(describe(*key) + ", got " + value.dump());
        file.values.emplace(name, *parsed);
    }
    return file;
}

std::string formatSettings(const std::map<std::string, SettingValue, std::less<>>& values) {
    std::string text = "{";
    bool first = true;
    for (const SettingKey& key : table()) {
        const auto it = values.find(key.name);
        if (it == values.end()) continue;
        nlohmann::json value;
        std::visit([&](const auto& v) { value = v; }, it->second);
        text += (first ? "\n  " : ",\n  ") + nlohmann::json(std::string(key.name)).dump() + ": " +
                value.dump();
        first = false;
    }
    return text + (first ? "}\n" : "\n}\n");
}

Settings::Settings() {
    for (const SettingKey& key : table()) effective_.emplace(key.name, key.fallback);
}

void Settings::apply(const SettingsFile& system, const SettingsFile& user) {
    for (const SettingKey& key : table()) effective_[std::string(key.name)] = key.fallback;
    for (const auto& [name, value] : system.values) effective_[name] = value;
    locked_ = system.locked;
    user_.clear();
    for (const auto& [name, value] : user.values) {
        if (locked_.count(name)) continue;  // the administrator's value stands
        effective_[name] = value;
        user_[name] = value;
    }
}

void Settings::setStore(std::unique_ptr<SettingsStore> store) {
    store_ = std::move(store);
}

SettingValue Settings::value(std::string_view key) const {
    const auto it = effective_.find(key);
    if (it != effective_.end()) return it->second;
    return SettingValue{};
}

int Settings::number(std::string_view key) const {
    const SettingValue v = value(key);
    const int* n = std::get_if<int>(&v);
    return n ? *n : 0;
}

std::string Settings::word(std::string_view key) const {
    const SettingValue v = value(key);
    const std::string* w = std::get_if<std::string>(&v);
    return w ? *w : std::string();
}

bool Settings::flag(std::string_view key) const {
    const SettingValue v = value(key);
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

bool Settings::locked(std::string_view key) const {
    return locked_.count(key) > 0;
}

bool Settings::change(std::string_view name, SettingValue value) {
    const SettingKey* key = findSettingKey(name);
    if (!key || locked(name) || !settingFits(*key, value)) return false;
    effective_[std::string(name)] = value;
    user_[std::string(name)] = value;
    changed_.insert(std::string(name));
    if (store_) {
        // What is stored now, with this run's changes over it: an edit made to the file while
        // the game ran is kept, and so is a value the system locks, for when it is unlocked.
        std::map<std::string, SettingValue, std::less<>> kept = user_;
        if (const std::optional<SettingsFile> now = store_->reread(); now && now->fault.empty()) {
            kept = now->values;
            for (const std::string& key : changed_) kept[key] = user_[key];
        }
        std::string fault;
        ++saves_;
        if (!store_->save(formatSettings(kept), fault) && onFault_)
            onFault_("settings: cannot save " + store_->where() + ": " + fault +
                     "; the change holds until the game closes");
    }
    if (onChange_) onChange_(name);
    return true;
}

}  // namespace spud
