// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::Harness;

// A controller whose middle step throws, as a step that asks for something impossible would.
class Faulty : public Controller {
  public:
    Faulty() {
        defineSteps<Faulty>(
            {{"before", &Faulty::before}, {"throws", &Faulty::throws}, {"after", &Faulty::after}});
    }
    std::string_view className() const override { return "Faulty"; }
    void onStart() override {
        invokeAfter(StepName::unchecked("before"), 0.0);
        invokeAfter(StepName::unchecked("throws"), 0.0);
        invokeAfter(StepName::unchecked("after"), 0.0);
    }
    void before() { engine().log().line("before"); }
    void throws() {
        engine().log().line("throws");
        throw std::invalid_argument("no such thing");
    }
    void after() { engine().log().line("after"); }
};

// A component that fails each frame, in front of one that keeps counting.
class FailsEachFrame : public Component {
  public:
    std::string_view className() const override { return "FailsEachFrame"; }
    void update() override { throw std::runtime_error("broken"); }
};
class CountsFrames : public Component {
  public:
    std::string_view className() const override { return "CountsFrames"; }
    void update() override { ++frames; }
    int frames = 0;
};

TEST(ErrorPolicy, AStepThatThrowsIsTracedByNameAndTheNextStepsStillRun) {
    Harness h;
    h.scene().create("stage").add<Faulty>();
    h.runFrames(2);
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"before", "throws", "after"}));
    const auto errors = h.eventsOf("error");
    ASSERT_EQ(errors.size(), 1u);
    const std::string text = errors[0]["text"];
    for (const char* part : {"Faulty", "\"stage\"", "step \"throws\"", "no such thing"})
        EXPECT_NE(text.find(part), std::string::npos) << text << " lacks " << part;
}

TEST(ErrorPolicy, AComponentThatThrowsIsTracedAndTheFrameGoesOn) {
    Harness h;
    GameObject& o = h.scene().create("machine");
    // Added first so that its update throws before the counter's turn comes.
    o.add<FailsEachFrame>();
    auto& counter = o.add<CountsFrames>();
    h.runFrames(3);
    EXPECT_EQ(counter.frames, 3) << "the component after the faulty one still runs";
    const auto errors = h.eventsOf("error");
    // One error for each of the three frames: a component that throws is neither dropped nor
    // silenced after its first failure.
    ASSERT_EQ(errors.size(), 3u);
    const std::string text = errors[0]["text"];
    for (const char* part : {"FailsEachFrame", "\"machine\"", "each frame", "broken"})
        EXPECT_NE(text.find(part), std::string::npos) << text << " lacks " << part;
}

}  // namespace
}  // namespace spud
