// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/input/input_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/harness.h"
#include "support/pointer_probe.h"
#include "support/process.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;
using testing::makeBox;
using Kind = ScriptCommand::Kind;

std::filesystem::path scriptPath(const std::string& name) {
    return testing::fixtureDir() / "scripts" / name;
}

TEST(InputScriptParsing, TheDocumentedExampleReadsAsWritten) {
    auto script = InputScript::load(scriptPath("example.txt"));
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].target.object, "box");
    // Halves and quarters are exact in binary, so such times can be compared with EXPECT_EQ.
    EXPECT_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].kind, Kind::Press);
    EXPECT_EQ(c[1].timing, ScriptCommand::Timing::After);
    EXPECT_EQ(c[1].target.point, Vec2(1.2f, -0.5f));
    EXPECT_EQ(c[3].kind, Kind::Release);
    EXPECT_EQ(c[4].kind, Kind::Drag);
    EXPECT_EQ(c[4].to.object, "box");
    EXPECT_EQ(c[4].duration, 0.5);
    // A target is either an object's name or a world point; named() tells which of the two fields
    // to read.
    EXPECT_FALSE(c[5].to.named());
    EXPECT_EQ(c[5].to.point, Vec2(-3.0f, 0.5f));
    EXPECT_EQ(c[6].target.object, "Main Menu Sign");
    EXPECT_EQ(c[7].kind, Kind::Back);
    EXPECT_EQ(c[7].timing, ScriptCommand::Timing::After);
    EXPECT_EQ(c[7].seconds, 0.0);
    EXPECT_EQ(c[8].kind, Kind::WhenScene);
    EXPECT_EQ(c[8].scene, 1);
}

TEST(InputScriptParsing, AMalformedLineIsRefusedWithItsFileAndLine) {
    struct Case {
        const char* text;
        // Holds the file name and line number, so a case fails when the right complaint is made
        // about the wrong line.
        const char* message;  // expected start of the message
        // Text that must occur somewhere in the message; the full wording is left open.
        const char* mentions;
    };
    const Case cases[] = {
        {"at 1 tap box\nat 2 tapp box", "s.txt:2: ", "unknown command \"tapp\""},
        {"at x tap box", "s.txt:1: ", "expected a game time in seconds, found \"x\""},
        {"at -1 tap box", "s.txt:1: ", "may not be negative"},
        {"at 1 tap", "s.txt:1: ", "where to tap"},
        {"press 1", "s.txt:1: ", "expected y at the end of the line"},
        {"tap box now", "s.txt:1: ", "unexpected \"now\""},
        {"drag box dig1 over 1", "s.txt:1: ", "expected \"to\", found \"dig1\""},
        {"drag box to dig1", "s.txt:1: ", "expected \"over\""},
        {"drag box to dig1 over -2", "s.txt:1: ", "may not be negative"},
        {"drag 1 2 to dig1 over 1", "s.txt:1: ", "a drag starts on a named object"},
        {"\n\nat 2 back\nat 1 back", "s.txt:4: ", "\"at 1\" goes back in time: line 3 is at 2"},
        {"when scene two", "s.txt:1: ", "expected a scene number"},
        {"when scene 1.5", "s.txt:1: ", "whole number"},
        {"at 1 when scene 2", "s.txt:1: ", "takes no time"},
        {"tap \"Main Camera", "s.txt:1: ", "not closed"},
        {"at nan back", "s.txt:1: ", "found \"nan\" (numbers must be finite)"},
        {"tap nan nan", "s.txt:1: ", "expected x, found \"nan\" (numbers must be finite)"},
        {"press 1 inf", "s.txt:1: ", "expected y, found \"inf\" (numbers must be finite)"},
        {"move 1e999 0", "s.txt:1: ", "found \"1e999\" (too large or too small for a number)"},
        {"after 1e-999 back", "s.txt:1: ", "found \"1e-999\" (too large or too small"},
        {"drag box to nan 0 over 1", "s.txt:1: ", "numbers must be finite"},
        {"press 2000000 0", "s.txt:1: ", "world points go from -1e+06 to 1e+06"},
        {"drag box to box over 1e300", "s.txt:1: ", "the drag's time in seconds goes up to 3600"},
        {"drag box to box over 3600.5", "s.txt:1: ", "goes up to 3600, got 3600.5"},
        {"at 1e9 back", "s.txt:1: ", "a game time in seconds goes up to 3600"},
        {"after 5000 back", "s.txt:1: ", "a delay in seconds goes up to 3600"},
        {"when scene nan", "s.txt:1: ", "numbers must be finite"},
        {"press 0 0\ntap box", "s.txt:2: ", "still down from the press on line 1"},
        {"release", "s.txt:1: ", "release without a press"},
    };
    for (const Case& c : cases) {
        // Adds the script text to every failure below, as the messages alone would not tell which
        // case they belong to.
        SCOPED_TRACE(c.text);
        try {
            InputScript::parse(c.text, "s.txt");
            // Reached only if parse did not throw. ADD_FAILURE does not leave the test, so the
            // remaining cases are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with(c.message)) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
    // A file that cannot be opened raises the same type as a bad line, so callers need only one
    // handler.
    EXPECT_THROW(InputScript::load(scriptPath("no-such-script.txt")), ScriptError);
}

// What looks like a number is one; a name that reads as a number is written in quotes.
TEST(InputScriptParsing, ANameSpeltLikeANumberIsQuoted) {
    // Without the quotes these words would be taken for coordinates and refused, as "tap nan nan"
    // is in the test above.
    auto script = InputScript::parse("tap \"nan\"\ndrag \"1e999\" to \"inf\" over 3600", "s.txt");
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].target.object, "nan");
    EXPECT_EQ(c[1].target.object, "1e999");
    EXPECT_EQ(c[1].to.object, "inf");
    // The limit itself is allowed; 3600.5 is refused in the cases above.
    EXPECT_EQ(c[1].duration, 3600.0);
}

// A script file that is no script: each refused when it is read, naming it and what is wrong.
TEST(InputScriptParsing, AFileThatIsNoScriptIsRefusedWhenRead) {
    const auto dir = std::filesystem::temp_directory_path() / "spud-script-files";
    // The folder name is fixed, so leftovers of an earlier run are cleared before the files are
    // written.
    std::filesystem::remove_all(dir);
    // Makes the parent folder too, which the files below need. The inner folder carries a .txt
    // name so that only its kind, not its name, can give it away.
    std::filesystem::create_directories(dir / "folder.txt");
    // The stream is a temporary, so it is closed and its text written out by the end of the
    // statement, before any load. This file is one byte over the limit and the next exactly at it.
    std::ofstream(dir / "huge.txt") << std::string(InputScript::kLargestScript + 1, '#');
    std::ofstream(dir / "largest.txt") << std::string(InputScript::kLargestScript, '#');
    // /dev/zero never ends, so it can only be refused by a reader that stops once the limit is
    // passed, not by one that reads to the end first.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir / "folder.txt", "is a folder, not a script file"},
        {dir / "huge.txt", "a script may hold 1048576 at most"},
        {"/dev/zero", "a script may hold 1048576 at most"},
        {dir / "missing.txt", "cannot be read"},
    };
    for (const auto& [file, mentions] : cases) {
        SCOPED_TRACE(file.string());
        try {
            InputScript::load(file);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            const std::string message = e.what();
            // The option is part of the expected text, so the message tells a user which argument
            // to look at.
            EXPECT_NE(message.find("--script: \"" + file.string() + "\""), std::string::npos)
                << message;
            EXPECT_NE(message.find(mentions), std::string::npos) << message;
        }
    }
    // A file of exactly the largest size is accepted. It is one long comment line, hence no
    // commands.
    EXPECT_TRUE(InputScript::load(dir / "largest.txt")->commands().empty());
}

// The skeleton of a drag handle: keeps where the finger took hold and follows it.
class Follower : public Component {
  public:
    std::string_view className() const override { return "Follower"; }
    bool handlesPointer() const override { return true; }
    // Keeps the gap between the object and the finger, so that the object does not jump when it is
    // taken hold of. With the object at x = -4 and the finger at -3.9 the gap is -0.1, and a
    // finger at 2.1 later puts the object at 2.
    void onPress() override { offset = gameObject().position() - finger(); }
    void onDrag() override {
        const Vec3 w = finger() + offset;
        // Depth is forced to zero, so only x and y follow the finger.
        gameObject().setPosition(Vec3(w.x, w.y, 0));
        path.push_back(Vec2(w));
    }
    void onRelease() override { released = true; }
    // Turns the pointer's screen position into world units, so that it can be added to and
    // subtracted from object positions.
    Vec3 finger() const {
        return engine().screenToWorld(Vec3(engine().pointer().screenPosition(), 0));
    }
    Vec3 offset{0};
    // One entry for each onDrag call, which lets a test count the drag steps and measure their
    // spacing.
    std::vector<Vec2> path;
    bool released = false;
};

class InputScriptRun : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running against an engine without a scene.
    void SetUp() override { ASSERT_TRUE(h.load(0)); }
    // Runs the script for a number of game seconds; false if it failed.
    bool run(const std::string& text, double seconds) {
        script = InputScript::parse(text, "s.txt");
        // Rounded, because the division can land just under a whole number and cutting it off
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / Engine::kFrameTime));
        for (int i = 0; i < frames; ++i) {
            // Has to come before step, so that the input is in place for the frame about to run. A
            // failing script ends the run here, without stepping that frame.
            script->beforeFrame(h.engine());
            if (script->failed()) return false;
            h.engine().step();
        }
        return true;
    }
    Harness h{testing::fixtureDir(), 1, testing::TestController::registerIn};
    // Kept in the fixture so that a test can still ask for finished() or the failure message after
    // run returns.
    std::unique_ptr<InputScript> script;
};

TEST_F(InputScriptRun, ATapOnANamedButtonPressesItAtItsTime) {
    ASSERT_TRUE(run("at 0.5 tap box\nafter 0.25 tap box", 1.5));
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"ping", "ping"}));
    const auto presses = h.eventsOf("press");
    const auto releases = h.eventsOf("release");
    ASSERT_EQ(presses.size(), 2u);
    ASSERT_EQ(releases.size(), 2u);
    // At 60 frames a second, 0.5 s is frame 30. The finger lifts one frame later, and 0.25 s after
    // that is 31 + 15 = 46, well within the 90 frames that are run.
    EXPECT_EQ(presses[0]["frame"], 30);
    EXPECT_EQ(presses[0]["object"], "box");
    EXPECT_NEAR(presses[0]["x"].get<double>(), 1.0, 1e-4);
    EXPECT_NEAR(presses[0]["y"].get<double>(), 2.0, 1e-4);
    EXPECT_EQ(releases[0]["frame"], 31);
    // "after" counts from the end of the tap before it.
    EXPECT_EQ(presses[1]["frame"], 31 + 15);
    EXPECT_TRUE(script->finished());
}

TEST_F(InputScriptRun, PressMoveAndReleaseActAtWorldPoints) {
    ASSERT_TRUE(
        run("at 0.1 press 1.2 -0.5\nat 0.2 move 1.5 -0.4\nat 0.3 release\nat 0.4 back", 0.5));
    const auto press = h.eventsOf("press").at(0);
    const auto release = h.eventsOf("release").at(0);
    EXPECT_EQ(press["frame"], 6);
    EXPECT_NEAR(press["x"].get<double>(), 1.2, 1e-4);
    EXPECT_NEAR(press["y"].get<double>(), -0.5, 1e-4);
    // Nothing lies under this point, yet the press is still traced, with null for its object.
    EXPECT_TRUE(press["object"].is_null());
    EXPECT_EQ(release["frame"], 18);
    // The release line gives no point of its own; the finger lifts where the last move left it.
    EXPECT_NEAR(release["x"].get<double>(), 1.5, 1e-4);
    EXPECT_NEAR(release["y"].get<double>(), -0.4, 1e-4);
    EXPECT_EQ(h.eventsOf("back").at(0)["frame"], 24);
}

TEST_F(InputScriptRun, ADragCarriesTheObjectFrameByFrameThroughTheZonesOnItsWay) {
    auto record = testing::newRecord();
    // The drag covers 6 units, from x = -4 to x = 2. Over 0.5 s that makes 30 frames of 0.2 units
    // each.
    GameObject& item = makeBox(h.scene(), "item", {-4, -1}, {0.4f, 0.4f});
    item.get<BoxCollider>()->setOffset({0.1f, 0.0f});  // grabbed at the collider, not the pivot
    auto& follower = item.add<Follower>();
    // Lies on the straight line between item and hole, so it is touched only if the object passes
    // through the places between. A drag that jumped to its end would miss it.
    makeBox(h.scene(), "midway", {-2, -1}, {0.2f, 0.2f})
        .add<testing::PointerProbe>(record, testing::PointerProbe::Role::Zone);
    makeBox(h.scene(), "hole", {2, -1}, {0.5f, 0.5f})
        .add<testing::PointerProbe>(record, testing::PointerProbe::Role::Zone);
    ASSERT_TRUE(run("at 0.1 drag item to hole over 0.5", 1.0));
    // Fatal if wrong, as the loop and the frame sum below build on this count.
    ASSERT_EQ(follower.path.size(), 30u) << "one drag step a frame for 0.5 s";
    for (std::size_t i = 1; i < follower.path.size(); ++i) {
        EXPECT_GT(follower.path[i].x, follower.path[i - 1].x);
        EXPECT_NEAR(follower.path[i].x - follower.path[i - 1].x, 0.2f, 1e-3) << "even steps";
    }
    // The object's own position ends on the hole although it was taken hold of 0.1 to the side, so
    // the finger's path allows for that gap.
    EXPECT_NEAR(item.position().x, 2.0f, 1e-3);
    EXPECT_NEAR(item.position().y, -1.0f, 1e-3);
    EXPECT_TRUE(follower.released);
    // Pressed in frame 6 (0.1 s), dragged for 30 frames, then released in the next: frame 37.
    EXPECT_EQ(h.eventsOf("release").at(0)["frame"], 6 + 30 + 1)
        << "the finger lifts in the frame after arriving";
    // Guards the call to front(), which must not be made on an empty record. At least three
    // entries are due: in and out of midway, then into the hole.
    ASSERT_GE(record->size(), 3u);
    EXPECT_EQ(record->front(), "enter midway item") << "the zone on the way sees the object pass";
    EXPECT_NE(std::find(record->begin(), record->end(), "exit midway item"), record->end());
    EXPECT_NE(std::find(record->begin(), record->end(), "enter hole item"), record->end());
}

TEST_F(InputScriptRun, ADragToAPointEndsWithTheObjectThere) {
    GameObject& item = makeBox(h.scene(), "item", {-4, -1}, {0.4f, 0.4f});
    item.add<Follower>();
    // A drag can also end at a bare world point, in which case the object itself must come to rest
    // there. The 0.2 s take 12 frames, leaving time for the release within the 0.5 s run.
    ASSERT_TRUE(run("drag item to 2.5 1.5 over 0.2", 0.5));
    EXPECT_NEAR(item.position().x, 2.5f, 1e-3);
    EXPECT_NEAR(item.position().y, 1.5f, 1e-3);
}

TEST_F(InputScriptRun, ALineNamingAMissingObjectFailsWhenItRunsWithItsLine) {
    script = InputScript::parse("at 0.1 tap box\n\nat 0.5 tap showel", "s.txt");
    // Stops short of 0.5 s, to show that the first tap works and that the bad line does no harm
    // before its time.
    while (h.engine().time() < 0.45) {
        script->beforeFrame(h.engine());
        ASSERT_FALSE(script->failed());
        h.engine().step();
    }
    EXPECT_EQ(h.logLines(), std::vector<std::string>{"ping"});
    // Bounded, so that a script that never fails ends in the assertion below and not in an endless
    // loop.
    for (int i = 0; i < 10 && !script->failed(); ++i) {
        script->beforeFrame(h.engine());
        h.engine().step();
    }
    ASSERT_TRUE(script->failed());
    EXPECT_TRUE(
        script->failureMessage().starts_with("s.txt:3: no object named \"showel\" in scene 0"))
        << script->failureMessage();
}

TEST_F(InputScriptRun, WhenSceneWaitsForTheLoadAndLaterLinesCountFromIt) {
    script = InputScript::parse("when scene 1\nafter 0.5 tap other\nback", "s.txt");
    // Twenty frames without a load: the wait must hold back the tap and everything after it.
    for (int i = 0; i < 20; ++i) {
        script->beforeFrame(h.engine());
        h.engine().step();
    }
    EXPECT_TRUE(h.eventsOf("press").empty());
    h.engine().requestScene(1);
    // Sixty frames leave room for the load, the half second of delay, the tap with its release,
    // and the final back.
    for (int i = 0; i < 60; ++i) {
        script->beforeFrame(h.engine());
        ASSERT_FALSE(script->failed()) << script->failureMessage();
        h.engine().step();
    }
    // The latest load is the one wanted, since SetUp has already loaded scene 0.
    const auto load = h.eventsOf("scene_load").back();
    const auto press = h.eventsOf("press").at(0);
    // The delay of 0.5 s is 30 frames. One more is added because the script looks at the scene
    // before each step, so it first sees the new one in the frame after the load.
    EXPECT_EQ(press["frame"].get<int>() - load["frame"].get<int>(), 30 + 1);
    EXPECT_EQ(press["scene"], 1);
    EXPECT_EQ(h.eventsOf("back").size(), 1u);
    EXPECT_TRUE(script->finished());
}

// Through the real binary: the trace, the exit codes and the messages.
testing::ProcessResult runBinary(const std::string& args) {
    return testing::runSpudline("--headless --data " + testing::fixtureDir().string() + " " + args);
}

TEST(InputScriptBinary, AScriptDrivesAHeadlessRun) {
    const auto run = runBinary("--scene 30 --max-seconds 1.5 --trace - --script " +
                               scriptPath("pointer.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> events;
    // Every line must be JSON, as parse throws on anything else. The test therefore also requires
    // that the output holds nothing but the trace.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        events.push_back(nlohmann::json::parse(line));
    // Picks the events of one kind and keeps their order, so that an index means first or second
    // in time.
    auto kind = [&](const std::string& ev) {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["ev"] == ev) out.push_back(e);
        return out;
    };
    const auto presses = kind("press");
    ASSERT_EQ(presses.size(), 2u);
    // The tap lands on the pad's collider centre, half a unit right of its position.
    EXPECT_NEAR(presses[0]["x"].get<double>(), -1.5, 1e-4);
    EXPECT_NEAR(presses[0]["y"].get<double>(), 1.0, 1e-4);
    // A quarter of a second at 60 frames a second.
    EXPECT_EQ(presses[0]["frame"], 15);
    EXPECT_NEAR(presses[1]["x"].get<double>(), 1.0, 1e-4);
    const auto releases = kind("release");
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_NEAR(releases[1]["x"].get<double>(), 2.0, 1e-4);
    EXPECT_NEAR(releases[1]["y"].get<double>(), -1.5, 1e-4);
    EXPECT_EQ(kind("back").size(), 1u);
}

TEST(InputScriptBinary, TappingPlayOnTheGamesMainMenuLoadsTheLoadingStage) {
    // Ends as soon as scene 1 is reached; the 12 seconds are only a ceiling in case the tap has no
    // effect.
    const auto run =
        testing::runSpudline("--headless --data " + testing::gameDataDir().string() +
                             " --scene 0 --until-scene 1 --max-seconds 12 --trace - --script " +
                             scriptPath("menu-play.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> events;
    std::istringstream lines(run.output);
    // Unlike the run above, other output may be mixed in here, so only lines that open a JSON
    // object are parsed.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') events.push_back(nlohmann::json::parse(line));
    const auto press =
        std::find_if(events.begin(), events.end(), [](auto& e) { return e["ev"] == "press"; });
    // Fatal, because the iterator is dereferenced right below and must not be the end.
    ASSERT_NE(press, events.end());
    EXPECT_EQ((*press)["object"], "play");
    // Frame 480 is 8 s into the run.
    EXPECT_EQ((*press)["frame"], 480);
    // Each search starts from the event found before it, so the order is tested too: first the
    // press, then the step it causes, then the scene load.
    const auto step = std::find_if(press, events.end(), [](auto& e) { return e["ev"] == "step"; });
    ASSERT_NE(step, events.end());
    EXPECT_EQ((*step)["name"], "play");
    EXPECT_EQ((*step)["via"], "button");
    EXPECT_NE(std::find_if(step, events.end(),
                           [](auto& e) { return e["ev"] == "scene_load" && e["index"] == 1; }),
              events.end());
}

TEST(InputScriptBinary, FaultsStopTheRunWithTheLineNamed) {
    // A script that parses but fails while it plays gives exit code 1; one that cannot be parsed
    // gives 2.
    const auto missing = runBinary("--scene 30 --max-seconds 2 --script " +
                                   scriptPath("missing-object.txt").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("missing-object.txt:3: no object named \"showel\""),
              std::string::npos)
        << missing.output;
    const auto malformed =
        runBinary("--scene 30 --max-seconds 2 --script " + scriptPath("malformed.txt").string());
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_NE(malformed.output.find("malformed.txt:2: unknown command \"tapp\""), std::string::npos)
        << malformed.output;
}

TEST(InputScriptBinary, AScreenshotRunStopsOnAFaultyLineToo) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("spud_script_shots_" + std::to_string(getpid()));
    const auto run = testing::runSpudline(
        "--data " + testing::fixtureDir().string() + " --scene 30 --screenshot " + dir.string() +
        " --at 1 --script " + scriptPath("missing-object.txt").string());
    // Cleared before the checks, so nothing is left behind whatever their outcome.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("missing-object.txt:3: no object named \"showel\""),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace spud
