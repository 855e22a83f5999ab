// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A scene file that lacks an object its controller cannot do without: the scene check names
// the file, the controller and the objects, and a run reports it once as the scene comes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "frame/game_manager.h"
#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

namespace fs = std::filesystem;

struct Fault {
    const char* file;        // the real scene file
    int index;               // its scene number
    const char* controller;  // the controller it carries
    const char* removed;     // the object taken out (with its children), or the one whose field
    const char* missing;     // what the reports list; empty: nothing the controller needs
    const char* field = "";  // the controller's field taken out instead of the object
};

const Fault kFaults[] = {
    {"0-mainmenu.json", 0, "mainmenu", "play", R"("play")"},
    // The dialog's buttons are its children and go with it.
    {"0-mainmenu.json", 0, "mainmenu", "pop", R"("pop", "yes", "no")"},
    {"1-loading.json", 1, "loading", "truck", R"("truck")"},
    {"2-stage1.json", 2, "scene1", "dig1", R"("dig1")"},
    {"2-stage1.json", 2, "scene1", "Arrow", R"("Arrow")"},
    {"2-stage1.json", 2, "scene1", "next", R"("next")"},
    {"2-stage1.json", 2, "scene1", "WaterCollider", R"("WaterCollider")"},
    {"3-stage2.json", 3, "scene2", "TruckCollider", R"("TruckCollider")"},
    {"4-stage3.json", 4, "scene3", "button2", R"("button2")"},
    {"5-stage4.json", 5, "scene4", "p3", R"("p3")"},
    // A belt segment carries five potatoes; of those only the damaged ones are waited for.
    {"5-stage4.json", 5, "scene4", "bar2", R"("bar2", "p6", "p8", "p10")"},
    // A good potato is never waited for: taking it away is no fault.
    {"5-stage4.json", 5, "scene4", "p1", ""},
    {"6-stage5.json", 6, "scene5", "cp4", R"("cp4")"},
    {"6-stage5.json", 6, "scene5", "Main Camera", "a camera"},
    {"7-stage6.json", 7, "scene6", "s2", R"("s2")"},
    // Stage 7 pans its camera by name.
    {"8-stage7.json", 8, "scene7", "Main Camera", R"("Main Camera")"},
    {"8-stage7.json", 8, "scene7", "FunelCollider", R"("FunelCollider")"},
    // The bowl the colander scoops from is found by name.
    {"8-stage7.json", 8, "scene7", "oil", R"("oil")"},
    {"9-stage8.json", 9, "scene8", "pack3", R"("pack3")"},
    {"10-finale.json", 10, "scene9", "rateUs", R"("rateUs")"},
    // The privacy page and its close button are named by the menu's fields.
    {"0-mainmenu.json", 0, "mainmenu", "mainmenu", R"(field "Policy")", "Policy"},
    {"0-mainmenu.json", 0, "mainmenu", "mainmenu", R"(field "CloseBtns")", "CloseBtns"},
    // The notice is only shown when a scene is missing; without it the menu still works.
    {"0-mainmenu.json", 0, "mainmenu", "mainmenu", "", "Notice"},
};

// A copy of the game's scenes with one object (and everything under it) taken out of one file;
// the assets and pieces are the game's own.
class BrokenCopy {
  public:
    explicit BrokenCopy(const Fault& fault)
        : dir_(fs::temp_directory_path() /
               ("spud-needed-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))) {
        const fs::path game = testing::gameDataDir();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directory_symlink(game / "assets", dir_ / "assets");
        fs::create_directory_symlink(game / "scenes" / "pieces", dir_ / "scenes" / "pieces");
        for (const auto& entry : fs::directory_iterator(game / "scenes"))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                fs::copy_file(entry.path(), dir_ / "scenes" / entry.path().filename());

        auto scene = nlohmann::json::parse(testing::readFile(game / "scenes" / fault.file));
        if (*fault.field) {
            bool taken = false;
            for (auto& object : scene["objects"])
                if (object["name"] == fault.removed)
                    for (auto& component : object["components"])
                        if (component["class"] == fault.controller)
                            taken = component.erase(fault.field) == 1 || taken;
            EXPECT_TRUE(taken) << fault.field << " is not in the file";
            std::ofstream(dir_ / "scenes" / fault.file) << scene.dump(1);
            return;
        }
        std::set<std::string> gone = {fault.removed};
        nlohmann::json kept = nlohmann::json::array();
        // Parents come before their children, so one pass finds every descendant.
        for (const auto& object : scene["objects"]) {
            if (gone.count(object["name"].get<std::string>()) ||
                (object.contains("parent") && gone.count(object["parent"].get<std::string>())))
                gone.insert(object["name"].get<std::string>());
            else
                kept.push_back(object);
        }
        EXPECT_LT(kept.size(), scene["objects"].size()) << fault.removed << " is not in the file";
        scene["objects"] = kept;
        std::ofstream(dir_ / "scenes" / fault.file) << scene.dump(1);
    }
    ~BrokenCopy() { fs::remove_all(dir_); }
    BrokenCopy(const BrokenCopy&) = delete;
    BrokenCopy& operator=(const BrokenCopy&) = delete;

    const fs::path& dir() const { return dir_; }

  private:
    static inline int next_ = 0;
    fs::path dir_;
};

std::string faultLine(const Fault& fault) {
    return "FAULT  scenes/" + std::string(fault.file) + ": controller " + fault.controller +
           " needs " + fault.missing + ", which the scene lacks";
}

std::string runTimeError(const Fault& fault) {
    return std::string(fault.controller) + ": scene " + std::to_string(fault.index) + " (scenes/" +
           fault.file + ") lacks " + fault.missing +
           ", without which the stage cannot be played to its end";
}

TEST(NeededObjects, TheSceneCheckNamesTheFileTheControllerAndWhatIsMissing) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(std::string(fault.file) + " without " + fault.removed + " " + fault.field);
        BrokenCopy copy(fault);
        const auto run = testing::runSpudline("--check-scenes --data " + copy.dir().string());
        if (*fault.missing) {
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_NE(run.output.find(faultLine(fault) + "\n"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find(", 1 fault\n"), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_NE(run.output.find("ok     scenes/" + std::string(fault.file)),
                      std::string::npos)
                << run.output;
        }
    }
}

// The child plays on into the stall: the fault is said once, as the scene comes, and nothing
// else goes wrong on the way.
TEST(NeededObjects, ARunReportsTheMissingObjectsOnceAsTheSceneComes) {
    constexpr double kPlaySeconds = 120.0;
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(std::string(fault.file) + " without " + fault.removed + " " + fault.field);
        BrokenCopy copy(fault);
        GameManager::Instance().startAfresh();
        testing::Harness h(copy.dir());
        ASSERT_TRUE(h.load(fault.index));
        Autoplay child(AutoplaySettings{1, 0.0, FinaleChoice::Replay});
        const int scene = fault.index;
        testing::driveUntil(
            h.engine(), child, [&] { return h.engine().scene().index() != scene; }, kPlaySeconds);
        std::vector<std::string> errors;
        for (const auto& e : h.eventsOf("error")) errors.push_back(e["text"]);
        if (*fault.missing) {
            ASSERT_EQ(errors, std::vector<std::string>{runTimeError(fault)});
            // Said in the frame the scene was loaded in.
            EXPECT_EQ(h.eventsOf("error")[0]["frame"], h.eventsOf("scene_load")[0]["frame"]);
        } else {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
    }
}

}  // namespace
}  // namespace spud
