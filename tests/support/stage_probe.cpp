// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/stage_probe.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/process.h"

namespace spud::testing {

ScriptRun playScript(int scene, const std::string& script, double maxSeconds) {
    std::ostringstream args;
    args << "--headless --data " << gameDataDir().string() << " --scene " << scene
         << " --max-seconds " << maxSeconds << " --trace - --script "
         << (gameDataDir() / "tests" / "stages" / script).string();
    ScriptRun run;
    run.output = runSpudline(args.str()).output;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;  // log lines also go to stderr
        const auto e = nlohmann::json::parse(line);
        if (e["ev"] == "step" && e["scene"] == scene) run.steps.push_back(e["name"]);
    }
    return run;
}

}  // namespace spud::testing
