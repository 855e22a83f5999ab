// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's animations switch, read through GSettings from a settings file of the test's
// own (the keyfile backend), so the machine's own settings play no part. GSettings picks its
// backend once per process, so each setting is read in a fresh run of this test binary.
#include "app/system_motion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/process.h"

namespace spud {
namespace {

#if defined(SPUD_HAVE_GIO)

bool schemaInstalled() {
    for (const char* dir : {"/usr/share/glib-2.0/schemas", "/usr/local/share/glib-2.0/schemas"})
        if (std::filesystem::exists(std::filesystem::path(dir) /
                                    "org.gnome.desktop.interface.gschema.xml"))
            return true;
    return false;
}

// Run by the test below, in a process of its own.
TEST(SystemMotion, AnswersAsTheSettingsFileSays) {
    const char* expected = std::getenv("SPUD_EXPECT_LESS_MOTION");
    if (!expected) GTEST_SKIP() << "run by TheDesktopsAnimationsSwitchDecides";
    EXPECT_EQ(systemAsksForLessMotion(), std::string(expected) == "1");
}

TEST(SystemMotion, TheDesktopsAnimationsSwitchDecides) {
    if (!schemaInstalled()) GTEST_SKIP() << "no GNOME desktop schemas on this machine";
    const auto home =
        std::filesystem::temp_directory_path() / ("spud-motion-" + std::to_string(::getpid()));
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    struct Case {
        const char* file;  // the keyfile's contents; empty: no file at all
        const char* lessMotion;
    };
    for (const Case c :
         {Case{"[org/gnome/desktop/interface]\nenable-animations=false\n", "1"},
          Case{"[org/gnome/desktop/interface]\nenable-animations=true\n", "0"}, Case{"", "0"}}) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home / "glib-2.0" / "settings");
        if (*c.file) std::ofstream(home / "glib-2.0" / "settings" / "keyfile") << c.file;
        const auto run = testing::runCommand(
            "XDG_CONFIG_HOME='" + home.string() + "' GSETTINGS_BACKEND=keyfile " +
            "SPUD_EXPECT_LESS_MOTION=" + c.lessMotion + " '" + self.string() +
            "' --gtest_filter=SystemMotion.AnswersAsTheSettingsFileSays");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(home);
}

#else

TEST(SystemMotion, WithoutGSettingsNothingAsksForLessMotion) {
    EXPECT_FALSE(systemAsksForLessMotion());
}

#endif

}  // namespace
}  // namespace spud
