// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace spud {

// A setting's value: a whole number (a volume step), a word (a language), or a switch.
using SettingValue = std::variant<int, std::string, bool>;

// One row of the table of keys: its name in the file, its type (the default's), the default,
// and what it may hold (a range for numbers, a list for words).
struct SettingKey {
    std::string_view name;
    SettingValue fallback;
    int lowest = 0;
    int highest = 0;
    std::vector<std::string_view> words;  // the words a word setting may hold
    std::string_view meaning;
    // A file may hold another word of up to this many bytes (0: none): kept as it is and read
    // as the setting's code decides (a language of a newer game is English here).
    std::size_t otherWordsUpTo = 0;
};

// Every setting the game knows. A new setting is one row here plus the code that uses it.
std::span<const SettingKey> settingKeys();
const SettingKey* findSettingKey(std::string_view name);

// What one settings file says: values, the keys it locks, and the fault that made it unusable
// (then it says nothing: values and locks are empty).
struct SettingsFile {
    std::map<std::string, SettingValue, std::less<>> values;
    std::set<std::string, std::less<>> locked;
    std::string fault;  // empty when the file was good
};

// Reads a settings file's text: a JSON object of known keys with values in range, and
// optionally "locked", a list of known keys. Any fault gives an empty result naming it.
SettingsFile parseSettings(std::string_view text);
// The file's text for these values, keys in table order, one a line.
std::string formatSettings(const std::map<std::string, SettingValue, std::less<>>& values);

// Where the user's settings are kept. The desktop uses a file, the browser its own storage;
// headless runs and tests use none, so they never write.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Writes the user's values whole. False, with `fault` set, when that failed.
    virtual bool save(const std::string& text, std::string& fault) = 0;
    // Where the values go, for messages.
    virtual std::string where() const = 0;
    // The values stored now, read afresh, when the store can tell: a file another program (or
    // a person with an editor) changed while the game ran. None when it cannot.
    virtual std::optional<SettingsFile> reread() const { return std::nullopt; }
};

// The settings in effect: the defaults, then the system-wide file, then the user's file over
// it; what the system file locks keeps the system's value and cannot be changed.
class Settings {
  public:
    Settings();
    // Takes the system-wide file and then the user's file (either may be empty).
    void apply(const SettingsFile& system, const SettingsFile& user);
    void setStore(std::unique_ptr<SettingsStore> store);

    int number(std::string_view key) const;
    std::string word(std::string_view key) const;
    bool flag(std::string_view key) const;
    SettingValue value(std::string_view key) const;
    bool locked(std::string_view key) const;

    // A change made by a grown-up: refused (false) for a locked key or a value out of range.
    // Otherwise the value holds at once and the user's values are saved whole when a store is
    // set; a failed save is reported through `onFault` and the value still holds for this run.
    bool change(std::string_view key, SettingValue value);
    // Called with a message when saving fails.
    void setFaultHandler(std::function<void(const std::string&)> onFault) {
        onFault_ = std::move(onFault);
    }
    // Called after every accepted change (the mixer's levels follow the volumes).
    void setChangeHandler(std::function<void(std::string_view key)> onChange) {
        onChange_ = std::move(onChange);
    }
    // Saves made so far (tests see that a run without a store writes nothing).
    int saves() const { return saves_; }

  private:
    std::map<std::string, SettingValue, std::less<>> effective_;
    std::map<std::string, SettingValue, std::less<>> user_;  // what the user's file holds
    std::set<std::string, std::less<>> changed_;             // keys changed in this run
    std::set<std::string, std::less<>> locked_;
    std::unique_ptr<SettingsStore> store_;
    std::function<void(const std::string&)> onFault_;
    std::function<void(std::string_view)> onChange_;
    int saves_ = 0;
};

// Whether a value fits its key's type and range.
bool settingFits(const SettingKey& key, const SettingValue& value);

}  // namespace spud
