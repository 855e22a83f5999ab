// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/settings.h"

namespace spud {

#ifdef __EMSCRIPTEN__
// The settings the page's local storage holds (key "spudline.settings"), read and parsed.
SettingsFile storedBrowserSettings();
#endif

class Engine;
struct Options;

// The user's settings file: $XDG_CONFIG_HOME/spudline/settings.json, or
// ~/.config/spudline/settings.json when that is not set; empty when neither can be found.
std::filesystem::path userSettingsPath();
// The administrator's file, read before the user's.
std::filesystem::path systemSettingsPath();

// Reads one settings file. A missing file says nothing and is no fault; an unreadable,
// corrupt or out-of-range one gives its fault.
SettingsFile readSettingsFile(const std::filesystem::path& path);

// Keeps the user's settings in a file: written whole to a temporary file beside it, flushed to
// the disk and renamed over it, so a crash or a full disk never leaves half a file. A file that
// was faulty when read is moved aside to "<file>.bad" before the first save replaces it.
class SettingsFileStore final : public SettingsStore {
  public:
    SettingsFileStore(std::filesystem::path path, bool keepFaultyAside);
    bool save(const std::string& text, std::string& fault) override;
    std::string where() const override { return "\"" + path_.string() + "\""; }
    std::optional<SettingsFile> reread() const override { return readSettingsFile(path_); }

  private:
    std::filesystem::path path_;
    bool keepFaultyAside_;
};

// Reads the system's and the user's settings (the user's from --settings FILE when given) into
// the engine, printing one line for each faulty file. With `writable` a grown-up's change is
// saved (to the browser's storage in the web build); headless runs pass false.
// Returns the messages printed.
std::vector<std::string> loadSettings(const Options& options, Engine& engine, bool writable);

// The run as the command line and the stored settings choose it together: a stored switch
// (calm motion, one tap, kiosk, no pointer) turns its choice on, a flag turns it on for one run.
// The self-playing child drags, so a stored one-tap choice leaves it alone.
Options withStoredChoices(Options options, const Settings& settings);

// One message for a faulty file, naming it and the fault.
std::string settingsFaultMessage(const std::filesystem::path& path, const std::string& fault,
                                 bool systemFile);

}  // namespace spud
