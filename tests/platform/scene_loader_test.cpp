// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::Harness;
using testing::TestController;

// A data folder with the fixture art and one scene file of the test's own.
fs::path dataWithScene(const std::string& name, const std::string& json) {
    // The path is the same on every run, so tests that may run at the same time must pass
    // different names.
    const fs::path dir = fs::temp_directory_path() / ("spud-loader-" + name);
    // Clears what an earlier run or case left behind; creating the link to the assets would throw
    // if one were still there. Removal deletes that link itself and does not follow it, so the
    // fixture's art is untouched.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directory_symlink(testing::fixtureDir() / "assets", dir / "assets");
    // The 5 before the dash is the number the tests pass to load(). The stream is a temporary, so
    // the file is flushed and closed by the end of this statement, before anything reads it.
    std::ofstream(dir / "scenes" / "5-test.json") << json;
    return dir;
}

struct BadScene {
    const char* label;
    std::string json;
    const char* message;  // the error must contain this
};

TEST(SceneLoader, RefusesBadFilesWithAClearMessageAndLeavesTheSceneAsItWas) {
    const BadScene cases[] = {
        {"malformed", "{\n  \"objects\": [\n    {\"name\": \"a\",}\n  ]\n}",
         "scenes/5-test.json: malformed JSON at line 3, column"},
        {"unknown top key", R"({"objects": [], "colour": 1})",
         "scenes/5-test.json: unknown field \"colour\""},
        {"unknown object key", R"({"objects": [{"name": "a", "positon": [0, 0]}]})",
         "object \"a\": unknown field \"positon\""},
        {"wrong type",
         R"({"objects": [{"name": "a", "sprite": {"asset": "art/box.svg", "order": "front"}}]})",
         "object \"a\".sprite: field \"order\": expected an integer, got string"},
        {"bad vector", R"({"objects": [{"name": "a", "position": [1, "x"]}]})",
         "object \"a\": field \"position\": expected an array of"},
        {"unknown class", R"({"objects": [{"name": "a", "components": [{"class": "Wobbler"}]}]})",
         "object \"a\".components[0]: unknown component class \"Wobbler\""},
        {"unknown component field",
         R"({"objects": [{"name": "a", "components": [{"class": "TestController", "x": 1}]}]})",
         "components[0] (TestController): unknown field \"x\""},
        {"unknown step", R"({"objects": [{"name": "c", "components": [{"class": "TestController"}]},
                             {"name": "b", "button": {"step": "jump"}, "collider": {}}]})",
         "object \"b\": field \"button.step\": unknown step \"jump\" of TestController"},
        {"button without controller", R"({"objects": [{"name": "b", "button": {"step": "a"}}]})",
         "the scene has no controller"},
        {"missing asset", R"({"objects": [{"name": "a", "sprite": {"asset": "art/nothing.svg"}}]})",
         "object \"a\".sprite: field \"asset\": missing asset file \"assets/art/nothing.svg\""},
        {"asset name too long for the file system",
         R"({"objects": [{"name": "a", "sprite": {"asset": "art/)"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
         R"(.svg"}}]})",
         "field \"asset\": missing asset file"},
        {"number beyond a double", R"({"objects": [{"name": "a", "position": [1e400, 0]}]})",
         "scenes/5-test.json: malformed JSON: number overflow"},
        {"huge position", R"({"objects": [{"name": "a", "position": [1e30, 0]}]})",
         "object \"a\": field \"position\": each number must lie from -1e+06 to 1e+06"},
        {"integer beyond int",
         R"({"objects": [{"name": "a", "sprite": {"asset": "art/box.svg", "order": 99999999999999}}]})",
         "field \"order\": expected an integer from -1000000 to 1000000, got 99999999999999"},
        {"huge frame rate",
         R"({"objects": [{"name": "a", "sprite": {"asset": "art/box.svg"},
             "animator": {"clips": {"go": {"frames": ["art/box.svg"], "fps": 1e30}}}}]})",
         "field \"fps\": expected a number from 0 to 240"},
        {"huge particle count",
         R"({"objects": [{"name": "a", "particles": {"preset": "dust", "maxParticles": 2000000000}}]})",
         "field \"maxParticles\": expected an integer from 1 to 10000"},
        {"asset outside assets",
         R"({"objects": [{"name": "a", "sprite": {"asset": "../scenes/5-test.json"}}]})",
         "may not leave it"},
        {"missing parent", R"({"objects": [{"name": "a", "parent": "truck"}]})",
         "object \"a\": field \"parent\": no object named \"truck\""},
        {"duplicate name", R"({"objects": [{"name": "a"}, {"name": "a"}]})",
         "object \"a\": duplicate object name"},
        {"nameless", R"({"objects": [{"position": [0, 0]}]})", "object #0: field \"name\""},
        {"unknown preset", R"({"objects": [{"name": "p", "particles": {"preset": "fireworks"}}]})",
         "unknown preset \"fireworks\""},
        {"text too long",
         "{\"objects\": [{\"name\": \"sign\", \"text\": {\"text\": \"" + std::string(5000, 'a') +
             "\"}}]}",
         "object \"sign\".text: field \"text\": 5000 bytes; a text may hold 4096 at most"},
        {"two controllers",
         R"({"objects": [{"name": "c1", "components": [{"class": "TestController"}]},
                                {"name": "c2", "components": [{"class": "TestController"}]}]})",
         "more than one controller"},
    };
    for (const auto& c : cases) {
        const fs::path data = dataWithScene("bad", c.json);
        Harness h(data, 1, TestController::registerIn);
        // Stands for the content of a running scene. Its address is compared after the failed
        // load, so a scene that was emptied and rebuilt with an equal object would not pass.
        GameObject& before = h.scene().create("before");
        EXPECT_FALSE(h.load(5)) << c.label;
        const auto errors = h.eventsOf("error");
        ASSERT_EQ(errors.size(), 1u) << c.label;
        const std::string text = errors[0]["text"].get<std::string>();
        EXPECT_NE(text.find(c.message), std::string::npos) << c.label << ": got " << text;
        // Nothing half-loaded: the scene is exactly what it was.
        ASSERT_EQ(h.scene().objectCount(), 1u) << c.label;
        EXPECT_EQ(h.scene().objects()[0], &before) << c.label;
        EXPECT_TRUE(h.eventsOf("scene_load").empty()) << c.label;
    }
}

// The expected values, such as the child's x of 1.5 and the sorting order of 3, come from the
// fixture's scene 0, so a change to that file has to be matched here.
TEST(SceneLoader, BuildsObjectsWithTheirComponentsAndHierarchy) {
    Harness h(testing::fixtureDir(), 1, TestController::registerIn);
    ASSERT_TRUE(h.load(0));
    GameObject* box = h.scene().find("box");
    GameObject* child = h.scene().find("child");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), box);
    EXPECT_FLOAT_EQ(child->position().x, 1.5f);
    ASSERT_NE(box->get<SpriteRenderer>(), nullptr);
    EXPECT_EQ(box->get<SpriteRenderer>()->sortingOrder(), 3);
    EXPECT_NE(h.engine().camera(), nullptr);
    EXPECT_EQ(h.eventsOf("scene_load").at(0)["index"], 0);
}

// The file names the game loads, and those it never does.
TEST(SceneLoader, AFileNameGivesItsSceneNumberOnlyInTheOneSpelling) {
    // The number is written in plain digits without a sign or a leading zero, then come a dash and
    // a name that may be empty, then ".json". So "0-mainmenu.json" gives 0 but "02-stage1.json"
    // gives nothing, and 99999999999 is refused because it is beyond a 32-bit int. Empty braces
    // stand for no number.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0-mainmenu.json", 0},
        {"2-stage1.json", 2},
        {"10-finale.json", 10},
        {"7-a-b.json", 7},
        {"02-stage1.json", {}},
        {"-1-neg.json", {}},
        {"+3-plus.json", {}},
        {"stage1.json", {}},
        {"x2-stage.json", {}},
        {"2stage.json", {}},
        {"2-.json", 2},
        {"2-stage1.txt", {}},
        {"99999999999-big.json", {}},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(SceneLoader::indexOfFileName(name), index) << name;
}

// The loader takes its component classes from the engine's registry, so the files are checked
// against the classes the harness registers by default. The files all load into the same scene,
// one after another.
TEST(SceneLoader, EveryGameSceneFileIsValid) {
    Harness h(testing::gameDataDir());
    SceneLoader loader(testing::gameDataDir(), h.engine().registry());
    for (const auto& file : loader.allSceneFiles()) {
        EXPECT_NO_THROW(loader.loadFile(file, h.scene())) << file;
    }
}

// A shared piece added at run time: its objects join the scene after the scene's own; a piece
// that is missing, broken or clashes with the scene's names is one clear error and adds nothing.
TEST(SceneLoader, APieceJoinsTheRunningSceneOrIsRefusedWhole) {
    const fs::path dir = dataWithScene(
        "piece", R"({"objects": [{"name": "Main Camera", "camera": {}}, {"name": "taken"}]})");
    // Pieces lie in a folder of their own below scenes/ and are asked for by bare name:
    // addPiece("good") reads scenes/pieces/good.json.
    fs::create_directories(dir / "scenes" / "pieces");
    std::ofstream(dir / "scenes" / "pieces" / "good.json")
        << R"({"objects": [{"name": "knob", "position": [1, 2]}, {"name": "dot", "parent": "knob"}]})";
    // The object that fits comes first and the clashing one second, so a loader that added objects
    // as it went would leave "fresh" behind. The last check of this test looks for exactly that.
    std::ofstream(dir / "scenes" / "pieces" / "clash.json")
        << R"({"objects": [{"name": "fresh"}, {"name": "taken"}]})";
    std::ofstream(dir / "scenes" / "pieces" / "broken.json") << R"({"objects": [{"name": "x",)";
    Harness h(dir);
    ASSERT_TRUE(h.load(5));
    const std::size_t before = h.scene().objects().size();

    const auto added = h.engine().addPiece("good");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(h.scene().objects().size(), before + 2);
    // The old count is also the index of the first new object, which shows that a piece is
    // appended behind the scene's own objects.
    EXPECT_EQ(h.scene().objects()[before]->name(), "knob");
    // The dot has no position of its own in the file; it stands at (1, 2, 0) because its parent,
    // the knob, does.
    EXPECT_EQ(h.scene().find("dot")->position(), Vec3(1, 2, 0));
    EXPECT_EQ(h.engine().errorCount(), 0u);

    const struct {
        const char* piece;
        const char* message;
    } refused[] = {
        {"missing", "scenes/pieces/missing.json: no such piece file"},
        {"clash", "scenes/pieces/clash.json: object \"taken\": the scene already has an object"},
        {"broken", "scenes/pieces/broken.json: malformed JSON"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.piece);
        // The count runs on over the whole life of the engine, so each refusal is measured against
        // the count just before it, and the newest event is the one whose text is compared.
        const std::size_t errors = h.engine().errorCount();
        EXPECT_TRUE(h.engine().addPiece(r.piece).empty());
        EXPECT_EQ(h.engine().errorCount(), errors + 1);
        const auto reported = h.eventsOf("error");
        ASSERT_FALSE(reported.empty());
        EXPECT_NE(reported.back()["text"].get<std::string>().find(r.message), std::string::npos)
            << reported.back()["text"];
    }
    EXPECT_EQ(h.scene().objects().size(), before + 2);
    EXPECT_EQ(h.scene().find("fresh"), nullptr);
}

}  // namespace
}  // namespace spud

namespace spud {
namespace {

// Links in the data folder: one that loops in scenes/ is no scene file (and breaks nothing),
// and an asset link that leads outside assets/ is refused like a ".." path.
TEST(SceneLoaderLinks, ALoopIsIgnoredAndALinkOutOfTheAssetsIsRefused) {
    const fs::path dir = fs::temp_directory_path() / "spud-loader-links";
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "assets" / "art");
    // A relative target is resolved from the link's own folder, so this link points at itself and
    // can never be opened, although its name has the form of a scene file.
    fs::create_symlink("6-loop.json", dir / "scenes" / "6-loop.json");
    // The target is a real picture, so the refusal below can only come from where the link leads
    // and not from a missing file.
    fs::create_symlink(testing::fixtureDir() / "assets" / "art" / "box.svg",
                       dir / "assets" / "art" / "outside.svg");
    std::ofstream(dir / "scenes" / "5-test.json")
        << R"({"objects": [{"name": "a", "sprite": {"asset": "art/outside.svg"}}]})";

    Harness h(dir);
    // A number without a usable file is an error event too, so this load accounts for the first of
    // the two events checked below and the load of scene 5 for the second.
    EXPECT_FALSE(h.load(6)) << "a looping link is no scene";
    EXPECT_FALSE(h.load(5));
    const auto errors = h.eventsOf("error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("no scene file for scene 6"),
              std::string::npos)
        << errors[0]["text"];
    EXPECT_NE(errors[1]["text"].get<std::string>().find(
                  "\"assets/art/outside.svg\" leads outside assets/"),
              std::string::npos)
        << errors[1]["text"];
}

// A reference names an object of its own file (or one kept across loads), never one of the
// scene being replaced.
TEST(SceneLoaderLinks, AReferenceToAnObjectOfTheOutgoingSceneIsRefused) {
    // The scene under test is the game's real main menu with one reference changed, so the assets
    // linked in are the game's and not the fixture's.
    const fs::path dir = fs::temp_directory_path() / "spud-loader-old-ref";
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directory_symlink(testing::gameDataDir() / "assets", dir / "assets");
    std::ifstream menuFile(testing::gameDataDir() / "scenes" / "0-mainmenu.json");
    std::string menu((std::istreambuf_iterator<char>(menuFile)), {});
    const std::string field = R"("Notice": "notice")";
    // Guards the edit below: if the menu no longer held this exact text, find() would give npos
    // and replace() would throw instead of failing with a clear check.
    ASSERT_NE(menu.find(field), std::string::npos);
    menu.replace(menu.find(field), field.size(), R"("Notice": "onlyInTheOldScene")");
    // The name after the dash may differ from the game's own file, since only the number picks the
    // scene.
    std::ofstream(dir / "scenes" / "0-menu.json") << menu;
    std::ofstream(dir / "scenes" / "1-old.json")
        << R"({"objects": [{"name": "onlyInTheOldScene"}]})";

    Harness h(dir);
    // The old scene has to be running first. Only then does the name exist somewhere at the time
    // the menu loads, and a lookup that also searched the outgoing scene would wrongly succeed.
    ASSERT_TRUE(h.load(1));
    EXPECT_FALSE(h.load(0));
    const auto errors = h.eventsOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("no object named \"onlyInTheOldScene\""),
              std::string::npos)
        << errors[0]["text"];
    EXPECT_NE(h.scene().find("onlyInTheOldScene"), nullptr) << "the old scene stays as it was";
}

}  // namespace
}  // namespace spud
