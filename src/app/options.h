// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace spud {

// Everything the command line can say.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkScenes = false;
    int scene = 0;
    bool sceneChosen = false;  // --scene was given
    std::uint64_t seed = 1;
    std::string traceFile;  // "-" for stdout
    std::string scriptFile;
    std::optional<int> untilScene;
    std::optional<double> maxSeconds;
    std::string dataDir;
    std::string settingsFile;  // the user's settings file in place of the usual one
    std::string language;      // --lang: a language code or locale name; empty for the system's
    // Window front end.
    bool fullscreen = false;
    // A classroom kiosk: fullscreen on the whole screen, leaving only through the grown-ups'
    // gate, no links out of the game. Also in a headless run, for the game's side of it.
    bool kiosk = false;
    bool noCursor = false;  // never show the mouse pointer (touch screens)
    bool mute = false;
    bool verbose = false;  // the game's log lines on the terminal in a window run too
    // How the child plays.
    bool oneTap = false;
    bool calm = false;
    std::string screenshotDir;
    std::vector<double> screenshotTimes;
    int width = 1280;
    int height = 720;
    int benchFrames = 0;
    std::string benchLog;    // per-frame CSV of a benchmark run
    std::string frameStats;  // a window run's clock and frame counts, a line each second
    // A benchmark run that draws each frame whole as well as by its changes and compares.
    bool checkChanges = false;
    // The self-playing child.
    bool autoplay = false;
    double autoplayMistakes = 0.0;
    std::string autoplayFinale = "replay";
};

// Parses argv; throws std::invalid_argument with a message naming the flag on a bad one.
Options parseOptions(const std::vector<std::string>& args);
std::string usageText();
// Refuses a --scene or --until-scene that names no scene file in the data folder, with the same
// std::invalid_argument as a bad flag; one that names a scene with two files throws SceneError.
void checkSceneFlags(const Options& options, const std::filesystem::path& dataDir);

}  // namespace spud
