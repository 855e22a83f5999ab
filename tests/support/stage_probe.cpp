// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/stage_probe.h"

#include <sstream>

#include "support/process.h"

namespace spud::testing {

ScriptRun playScript(int scene, const std::string& script, double maxSeconds,
                     const std::string& extraArgs) {
    std::ostringstream args;
    args << "--headless --data " << gameDataDir().string() << " --scene " << scene
         << " --max-seconds " << maxSeconds << " --trace - --script "
         << (gameDataDir() / "tests" / "stages" / script).string();
    if (!extraArgs.empty()) args << " " << extraArgs;
    ScriptRun run;
    const auto result = runSpudline(args.str());
    run.output = result.output;
    run.exitCode = result.exitCode;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;  // log lines also go to stderr
        auto e = nlohmann::json::parse(line);
        if (e["scene"] != scene) continue;
        if (e["ev"] == "step") run.steps.push_back(e["name"]);
        run.events.push_back(std::move(e));
    }
    return run;
}

std::vector<std::string> ScriptRun::stepsVia(const std::string& via) const {
    std::vector<std::string> names;
    for (const auto& e : events)
        if (e["ev"] == "step" && e["via"] == via) names.push_back(e["name"]);
    return names;
}

int ScriptRun::logCount(const std::string& text) const {
    int n = 0;
    for (const auto& e : events) n += e["ev"] == "log" && e["text"] == text;
    return n;
}

}  // namespace spud::testing
