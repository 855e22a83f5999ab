// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "frame/sequence.h"
#include "platform/core/component_registry.h"
#include "platform/core/number_text.h"
#include "platform/core/printable.h"
#include "platform/data/fields.h"
#include "platform/data/scene_loader.h"

namespace spud {

namespace {

template <class T>
T number(const std::string& flag, const std::string& text) {
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> value = parseDouble(text);
        if (!value) throw std::invalid_argument(flag + ": not a valid number: " + quotedName(text));
        return static_cast<T>(*value);
    } else {
        T value{};
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end)
            throw std::invalid_argument(flag + ": not a valid number: " + quotedName(text));
        return value;
    }
}

int nonNegative(const std::string& flag, const std::string& text) {
    const int v = number<int>(flag, text);
    if (v < 0) throw std::invalid_argument(flag + ": must not be negative: " + quotedName(text));
    return v;
}

// Any 64-bit unsigned value; the message says the range rather than only "not a number".
std::uint64_t seed(const std::string& flag, const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument(flag + ": a whole number from 0 to " +
                                    std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                                    ", got " + quotedName(text));
    return value;
}

// The longest stage takes a few minutes; an hour of game time covers any picture worth taking.
constexpr double kLatestScreenshot = 3600.0;

int positive(const std::string& flag, const std::string& text) {
    const int v = number<int>(flag, text);
    if (v < 1) throw std::invalid_argument(flag + ": must be at least 1: " + quotedName(text));
    return v;
}

// "inf" and "nan" parse as doubles; no flag of the game means either.
double finite(const std::string& flag, const std::string& text) {
    const double v = number<double>(flag, text);
    if (!std::isfinite(v))
        throw std::invalid_argument(flag + ": must be a finite number: " + quotedName(text));
    return v;
}

}  // namespace

std::string usageText() {
    return R"(Usage: spudline [options]

Plays Spud Line in a window. Options:
  --fullscreen | --window      start fullscreen or in a window (default: window; F11 toggles)
  --kiosk                      for a classroom: fullscreen on the whole screen; Escape's
                               "leave", Alt+F4 and the window's close open the grown-ups'
                               gate and only its pass quits; F11 stays fullscreen; no links
                               out of the game
  --nocursor                   never show the mouse pointer (touch screens)
  --size WxH                   window or screenshot size in pixels (default 1280x720)
  --mute                       no sound
  --lang CODE                  language of texts and voices (en de fr es it pt_BR nl pl sv
                               tr cs id; default: from LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
  --verbose                    print the game's log lines in a window run too (they are
                               always in the --trace; headless runs print them anyway)
  --frame-stats FILE           write the window's wall and game clocks and its steps,
                               frames drawn and frames presented so far to FILE, a line a
                               second and at the end
  --one-tap                    items move by tap to pick, tap to place only (no dragging)
  --calm                       calm motion: idle motion rests, shakes and spins soften
  --scene N                    start at scene N (0 main menu, 1 loading, 2-9 stages, 10 finale)
  --seed N                     seed for random numbers, 0 to 2^64-1 (default 1)
  --data DIR                   folder holding scenes/ and assets/
  --settings FILE              read (and save) the grown-ups' settings in FILE instead of
                               ~/.config/spudline/settings.json
  --script FILE                drive the game with an input script
  --autoplay                   let the self-playing child play
  --autoplay-mistakes P        chance (0..1) that the child makes a mistake
  --autoplay-finale replay|home  what the child chooses on the finale
Running without a display:
  --headless                   run the simulation without window, audio or display
  --trace FILE                 write the JSON Lines event trace (- for stdout)
  --until-scene N              stop (exit 0) once scene N has loaded
  --max-seconds S              stop after S game seconds
  --screenshot DIR --at S1,S2  render offscreen and write PNGs at those game times
                               (DIR/scene<N>_<S>s.png; with --scene, --size, --script,
                               --autoplay, --seed)
  --bench-frames N             render N frames offscreen at --size and report first-frame
                               time, mean and p99 frame time and peak memory
  --bench-log FILE             with --bench-frames: write each measured frame's times and
                               pixel work to FILE (CSV)
  --check-changes              with --bench-frames: draw every frame whole as well as by its
                               changes and stop at the first frame where the two differ
  --check-scenes               validate every scene file and exit
  --help, --version
)";
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    bool windowChosen = false;
    bool sizeChosen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + ": needs a value");
            return args[++i];
        };
        // A file or folder: an empty one (--data '') is a mistake, never the default.
        auto path = [&]() -> const std::string& {
            const std::string& v = value();
            if (v.empty()) throw std::invalid_argument(flag + ": needs a file or folder name");
            return v;
        };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--check-scenes") {
            o.checkScenes = true;
        } else if (flag == "--scene") {
            o.scene = nonNegative(flag, value());
            o.sceneChosen = true;
        } else if (flag == "--seed") {
            o.seed = seed(flag, value());
        } else if (flag == "--trace") {
            o.traceFile = path();
        } else if (flag == "--script") {
            o.scriptFile = path();
        } else if (flag == "--until-scene") {
            o.untilScene = nonNegative(flag, value());
        } else if (flag == "--max-seconds") {
            const double s = finite(flag, value());
            if (!(s > 0))
                throw std::invalid_argument(flag + ": must be a positive number of seconds");
            o.maxSeconds = s;
        } else if (flag == "--settings") {
            o.settingsFile = path();
        } else if (flag == "--data") {
            o.dataDir = path();
        } else if (flag == "--fullscreen") {
            if (windowChosen && !o.fullscreen)
                throw std::invalid_argument("--fullscreen and --window exclude each other");
            o.fullscreen = true;
            windowChosen = true;
        } else if (flag == "--window") {
            if (windowChosen && o.fullscreen)
                throw std::invalid_argument("--fullscreen and --window exclude each other");
            o.fullscreen = false;
            windowChosen = true;
        } else if (flag == "--lang") {
            o.language = value();
            if (o.language.empty())
                throw std::invalid_argument("--lang: name a language, such as de or pt_BR");
        } else if (flag == "--kiosk") {
            o.kiosk = true;
        } else if (flag == "--nocursor") {
            o.noCursor = true;
        } else if (flag == "--mute") {
            o.mute = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--one-tap") {
            o.oneTap = true;
        } else if (flag == "--calm") {
            o.calm = true;
        } else if (flag == "--screenshot") {
            o.screenshotDir = path();
        } else if (flag == "--at") {
            std::stringstream list(value());
            std::string item;
            while (std::getline(list, item, ',')) {
                const double t = finite(flag, item);
                if (t < 0 || t > kLatestScreenshot)
                    throw std::invalid_argument(
                        flag + ": times go from 0 to " +
                        std::to_string(static_cast<int>(kLatestScreenshot)) +
                        " game seconds, got " + quotedName(item));
                o.screenshotTimes.push_back(t);
            }
            if (o.screenshotTimes.empty())
                throw std::invalid_argument(flag + ": needs at least one time");
        } else if (flag == "--size") {
            const std::string& v = value();
            const auto x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument(flag + ": expected WxH, got " + quotedName(v));
            sizeChosen = true;
            o.width = number<int>(flag, v.substr(0, x));
            o.height = number<int>(flag, v.substr(x + 1));
            if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
                throw std::invalid_argument(flag + ": sizes go from 64 to 8192 pixels");
        } else if (flag == "--bench-frames") {
            o.benchFrames = positive(flag, value());
        } else if (flag == "--bench-log") {
            o.benchLog = path();
        } else if (flag == "--check-changes") {
            o.checkChanges = true;
        } else if (flag == "--frame-stats") {
            o.frameStats = path();
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--autoplay-mistakes") {
            o.autoplayMistakes = finite(flag, value());
            if (o.autoplayMistakes < 0 || o.autoplayMistakes > 1)
                throw std::invalid_argument(flag + ": a probability from 0 to 1");
        } else if (flag == "--autoplay-finale") {
            o.autoplayFinale = value();
            if (o.autoplayFinale != "replay" && o.autoplayFinale != "home")
                throw std::invalid_argument(flag + ": expected replay or home");
        } else {
            throw std::invalid_argument("unknown option " + quotedName(flag));
        }
    }
    const int modes = (o.headless ? 1 : 0) + (o.screenshotDir.empty() ? 0 : 1) +
                      (o.benchFrames > 0 ? 1 : 0) + (o.checkScenes ? 1 : 0);
    if (modes > 1)
        throw std::invalid_argument(
            "--headless, --screenshot, --bench-frames and --check-scenes exclude each other");
    if (o.kiosk && windowChosen && !o.fullscreen)
        throw std::invalid_argument("--kiosk: always fills the screen, so not with --window");
    if (o.kiosk && sizeChosen && !o.headless)
        throw std::invalid_argument("--kiosk: fills the whole screen, so --size does not apply");
    if (o.kiosk && (!o.screenshotDir.empty() || o.benchFrames > 0 || o.checkScenes))
        throw std::invalid_argument(
            "--kiosk: only for playing, in a window or --headless (not with --screenshot, "
            "--bench-frames or --check-scenes)");
    if (o.headless && !o.maxSeconds && !o.untilScene)
        throw std::invalid_argument(
            "--headless: give --max-seconds S or --until-scene N; with no window to close, the "
            "run needs a bound");
    if (!o.screenshotDir.empty() && o.screenshotTimes.empty())
        throw std::invalid_argument("--screenshot: needs --at with the game times to capture");
    if (o.autoplay && o.oneTap)
        throw std::invalid_argument(
            "--autoplay and --one-tap exclude each other: the self-playing child drags");
    if (!o.benchLog.empty() && o.benchFrames == 0)
        throw std::invalid_argument("--bench-log: only with --bench-frames");
    if (o.checkChanges && o.benchFrames == 0)
        throw std::invalid_argument("--check-changes: only with --bench-frames");
    if (!o.frameStats.empty() &&
        (o.headless || !o.screenshotDir.empty() || o.benchFrames > 0 || o.checkScenes))
        throw std::invalid_argument(
            "--frame-stats: only in a window (not with --headless, --screenshot, --bench-frames "
            "or --check-scenes)");
    if (o.screenshotDir.empty() && !o.screenshotTimes.empty())
        throw std::invalid_argument("--at: only with --screenshot");
    return o;
}

void checkSceneFlags(const Options& o, const std::filesystem::path& dataDir) {
    const ComponentRegistry noClasses;  // only the file names are looked at
    const SceneLoader scenes(dataDir, noClasses);
    auto mustExist = [&](const char* flag, int index) {
        std::optional<std::filesystem::path> file;
        try {
            file = scenes.fileFor(index);
        } catch (const SceneError& e) {
            // Two files for the scene: a fault of the data folder, not of the command line.
            throw SceneError(std::string(flag) + " " + std::to_string(index) + ": " + e.what());
        }
        if (!file)
            throw std::invalid_argument(std::string(flag) + ": there is no scene " +
                                        std::to_string(index) + " in " +
                                        (dataDir / "scenes").string() + " (the game's scenes are " +
                                        std::to_string(sequence::kMainMenu) + " to " +
                                        std::to_string(sequence::kLastScene) + ")");
    };
    if (o.sceneChosen) mustExist("--scene", o.scene);
    if (o.untilScene) mustExist("--until-scene", *o.untilScene);
}

}  // namespace spud
