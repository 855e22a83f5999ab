// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <memory>

#include "app/options.h"
#include "app/trace_file.h"
#include "platform/core/engine.h"
#include "platform/input/input_driver.h"

namespace spud {

// The running program's own file. argv[0] alone is not enough: started from PATH (as a desktop
// entry starts it) it is only the bare name.
std::filesystem::path executablePath(const std::filesystem::path& argv0);
// The folder holding scenes/ and assets/: --data, else next to the executable, else an install's
// ../share/spudline, else the executable's parent folder, else the source tree.
std::filesystem::path findDataDir(const Options& options, const std::filesystem::path& executable);
// The play settings of this run: the flags given.
PlaySettings playSettingsFor(const Options& options);
std::unique_ptr<Engine> makeEngine(const Options& options, const std::filesystem::path& dataDir);
// Reads the settings files into the engine (saving later changes when `writable`), puts it in
// the language they and the command line choose, and lets the corner's later changes of the
// language and the play switches hold at once.
void readSettings(const Options& options, Engine& engine, const std::filesystem::path& dataDir,
                  bool writable);
// The input driver the options ask for (script or autoplay), or null for none.
// Throws std::runtime_error with a clear message when it cannot be made.
std::unique_ptr<InputDriver> makeInputDriver(const Options& options, Engine& engine);

int runHeadless(const Options& options, const std::filesystem::path& dataDir);
int checkScenes(const std::filesystem::path& dataDir);

// How a run of frames ended.
enum class RunEnd { Continue, Done, Failed };
// Applies the --until-scene / --max-seconds / quit rules after a frame.
RunEnd runEndAfterFrame(const Options& options, Engine& engine);

// Points the engine's trace where --trace says (file is kept open by the caller). False, with the
// message printed, when the file cannot be written.
bool openTrace(const Options& options, Engine& engine, std::unique_ptr<TraceFile>& file);
// The input driver of makeInputDriver, or false with the message printed.
bool openInputDriver(const Options& options, Engine& engine, std::unique_ptr<InputDriver>& driver);
// The exit code of a run that could not start: 2 for what the command line named, 1 when a stop
// signal cut the start short.
int setupFailureCode();
// One frame of a run: the driver's input, the engine's step, then the end-of-run rules.
RunEnd stepFrame(const Options& options, Engine& engine, InputDriver* driver);

}  // namespace spud
