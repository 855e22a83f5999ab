// The frame scenes' controllers name the objects they cannot go on without: a scene file that
// lacks one loads, and the run gets one error naming the controller and the object.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/harness.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

// A copy of the game's data folder whose scene file has one object (and its children's links to
// it) renamed, so that everything else still loads.
fs::path dataWithout(const std::string& sceneFile, const std::string& object) {
    const fs::path dir = fs::temp_directory_path() / "spud-needed-objects";
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directory_symlink(testing::gameDataDir() / "assets", dir / "assets");
    fs::create_directory_symlink(testing::gameDataDir() / "scenes" / "pieces",
                                 dir / "scenes" / "pieces");
    auto json =
        nlohmann::json::parse(testing::readFile(testing::gameDataDir() / "scenes" / sceneFile));
    for (auto& o : json["objects"]) {
        if (o["name"] == object) o["name"] = object + "-gone";
        if (o.contains("parent") && o["parent"] == object) o["parent"] = object + "-gone";
    }
    std::ofstream(dir / "scenes" / sceneFile) << json.dump(1);
    return dir;
}

TEST(NeededObjects, AMissingOneIsOneErrorAtLoadAndAFaultOfTheCheck) {
    struct Case {
        int scene;
        const char* file;
        const char* controller;
        std::vector<std::string> needed;
    };
    const Case cases[] = {
        {0, "0-mainmenu.json", "mainmenu", {"man", "truck", "text", "rate", "play", "pop"}},
        {1, "1-loading.json", "loading", {"truck"}},
        {10, "10-finale.json", "scene9", {"truck", "replay", "home", "rateUs"}},
    };
    for (const Case& c : cases) {
        for (const std::string& object : c.needed) {
            SCOPED_TRACE(std::string(c.file) + " without " + object);
            const fs::path data = dataWithout(c.file, object);
            const std::string message = "scenes/" + std::string(c.file) + ": " + c.controller +
                                        " needs an object named \"" + object + "\"";
            testing::Harness h(data);
            ASSERT_TRUE(h.load(c.scene));
            h.runSeconds(2);
            const auto errors = h.eventsOf("error");
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0]["text"].get<std::string>().find(message), std::string::npos)
                << errors[0]["text"];
            const auto check = testing::runSpudline("--check-scenes --data " + data.string());
            EXPECT_EQ(check.exitCode, 1);
            EXPECT_NE(check.output.find("FAULT  " + message), std::string::npos) << check.output;
        }
    }
}

TEST(NeededObjects, TheGamesOwnScenesHaveThemAll) {
    for (const int scene : {0, 1, 10}) {
        testing::Harness h(testing::gameDataDir());
        ASSERT_TRUE(h.load(scene));
        h.runSeconds(1);
        EXPECT_TRUE(h.eventsOf("error").empty()) << "scene " << scene;
    }
}

}  // namespace
}  // namespace spud
