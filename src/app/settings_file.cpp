// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/core/printable.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;

namespace spud {

namespace {

// A settings file is a few lines; anything much bigger is not one.
constexpr std::uintmax_t kLargestSettingsFile = 64 * 1024;

std::string lastError() {
    return std::strerror(errno);
}

// Writes all of `text` to `fd`; false with errno set on failure.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// The browser keeps the user's settings in the page's local storage, under one key.
// clang-format off
EM_JS(int, spudStoredSettingsLength, (), {
    try {
        const text = window.localStorage.getItem("spudline.settings");
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -1;
    }
});
EM_JS(void, spudCopyStoredSettings, (char* out, int size), {
    try {
        const text = window.localStorage.getItem("spudline.settings");
        if (text !== null) stringToUTF8(text, out, size);
    } catch (e) {
    }
});
EM_JS(int, spudStoreSettings, (const char* text), {
    try {
        window.localStorage.setItem("spudline.settings", UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

class BrowserSettingsStore final : public SettingsStore {
  public:
    bool save(const std::string& text, std::string& fault) override {
        if (spudStoreSettings(text.c_str())) return true;
        fault = "the browser refused to store them";
        return false;
    }
    std::string where() const override { return "the browser's storage"; }
};
#endif

}  // namespace

fs::path userSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    if (config && config[0] == '/') return fs::path(config) / "spudline" / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".config" / "spudline" / "settings.json";
    return {};
}

fs::path systemSettingsPath() {
    return fs::path(SPUD_SYSTEM_SETTINGS);
}

SettingsFile readSettingsFile(const fs::path& path) {
    SettingsFile none;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) return none;
    if (status.type() != fs::file_type::regular) {
        none.fault = "is not a regular file";
        return none;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > kLargestSettingsFile) {
        none.fault = "is too large for a settings file (" + std::to_string(size) + " bytes)";
        return none;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        none.fault = "cannot be read: " + lastError();
        return none;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        none.fault = "cannot be read: " + lastError();
        return none;
    }
    return parseSettings(text.str());
}

std::string settingsFaultMessage(const fs::path& path, const std::string& fault, bool systemFile) {
    std::string text = "settings: \"" + printable(path.string()) + "\": " + printable(fault) +
                       "; using the defaults";
    if (systemFile) return text + " for every setting it would set";
    return text + " (the file is left as it is, and kept as \"" +
           printable(path.filename().string()) + ".bad\" beside it once a setting is changed)";
}

SettingsFileStore::SettingsFileStore(fs::path path, bool keepFaultyAside)
    : path_(std::move(path)), keepFaultyAside_(keepFaultyAside) {}

bool SettingsFileStore::save(const std::string& text, std::string& fault) {
    std::error_code ec;
    // A settings file kept elsewhere through a link (a dotfiles folder) is written where the
    // link points, so the link stays and the file it names gets the change. A link to anything
    // but a regular file is replaced, as the file itself would be.
    fs::path file = path_;
    if (fs::is_symlink(path_, ec) && fs::is_regular_file(path_, ec)) {
        const fs::path real = fs::weakly_canonical(path_, ec);
        if (!ec) file = real;
    }
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        fault = "cannot make the folder: " + ec.message();
        return false;
    }
    if (keepFaultyAside_) {
        fs::path bad = file;
        bad += ".bad";
        fs::rename(file, bad, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            fault = "cannot keep the faulty file as \"" + bad.string() + "\": " + ec.message();
            return false;
        }
        keepFaultyAside_ = false;
    }
    fs::path temporary = file;
    temporary += ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        fault = lastError();
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeFault = written ? std::string() : lastError();
    if (::close(fd) != 0 && written) {
        fault = lastError();
        fs::remove(temporary, ec);
        return false;
    }
    if (!written) {
        fault = writeFault;
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fault = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    // The rename itself reaches the disk once the folder is flushed too.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

#ifdef __EMSCRIPTEN__
SettingsFile storedBrowserSettings() {
    SettingsFile user;
    const int length = spudStoredSettingsLength();
    if (length > static_cast<int>(kLargestSettingsFile)) {
        user.fault = "too large for settings (" + std::to_string(length) + " bytes)";
    } else if (length >= 0) {
        std::string stored(static_cast<std::size_t>(length) + 1, '\0');
        spudCopyStoredSettings(stored.data(), length + 1);
        stored.resize(static_cast<std::size_t>(length));
        user = parseSettings(stored);
    }
    return user;
}
#endif

std::vector<std::string> loadSettings([[maybe_unused]] const Options& options, Engine& engine,
                                      bool writable) {
    std::vector<std::string> messages;
    auto report = [&](const std::string& text) {
        messages.push_back(text);
        std::cerr << "spudline: " << text << '\n';
    };
#ifdef __EMSCRIPTEN__
    const SettingsFile user = storedBrowserSettings();
    if (!user.fault.empty())
        report("settings: the browser's stored settings: " + printable(user.fault) +
               "; using the defaults until a setting is changed");
    engine.settings().apply(SettingsFile{}, user);
    if (writable) engine.settings().setStore(std::make_unique<BrowserSettingsStore>());
#else
    const fs::path systemPath = systemSettingsPath();
    const SettingsFile system = readSettingsFile(systemPath);
    if (!system.fault.empty()) report(settingsFaultMessage(systemPath, system.fault, true));
    const fs::path userPath =
        options.settingsFile.empty() ? userSettingsPath() : fs::path(options.settingsFile);
    SettingsFile user;
    if (!userPath.empty()) {
        user = readSettingsFile(userPath);
        if (!user.fault.empty()) report(settingsFaultMessage(userPath, user.fault, false));
    }
    engine.settings().apply(system, user);
    if (writable && !userPath.empty())
        engine.settings().setStore(
            std::make_unique<SettingsFileStore>(userPath, !user.fault.empty()));
#endif
    engine.applyVolumes();
    engine.settings().setFaultHandler(
        [](const std::string& text) { std::cerr << "spudline: " << printable(text) << '\n'; });
    return messages;
}

Options withStoredChoices(Options options, const Settings& settings) {
    options.calm = options.calm || settings.flag("calmMotion");
    options.oneTap = options.oneTap || (settings.flag("oneTap") && !options.autoplay);
    options.kiosk = options.kiosk || settings.flag("kiosk");
    options.noCursor = options.noCursor || settings.flag("noCursor");
    return options;
}

}  // namespace spud
