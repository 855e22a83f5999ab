#include <array>
#include <stdexcept>
#include <string>

#include "frame/game_manager.h"
#include "frame/stage_tail.h"
#include "frame/wheels.h"
#include "platform/engine.h"

// The ending of every production stage and of the finale, one row each. A stage controller
// picks its row by its number (scene1 ... scene9) and derives from StageController.
namespace spud {

namespace {

std::array<StageTailRow, 9> makeRows() {
    std::array<StageTailRow, 9> rows;

    StageTailRow& stage1 = rows[0];
    stage1.closing = [](StageController&) { GameManager::Instance().ColliderCount = 0; };
    stage1.logLine =
        " Next Button Comes in the Scene 1  ... Punjab di Dharti Sona ugley ... ... Kisaaan Khush "
        "Haal";
    stage1.sound = "clapsound";
    stage1.particles = "Line1";
    stage1.nextTarget = Vec2(3.85f, -0.3f);
    stage1.nextScene = 3;
    stage1.clouds = true;

    StageTailRow& stage2 = rows[1];
    stage2.entry = "step20";
    stage2.closing = [](StageController& c) { c.callDirect("Pause1"); };
    stage2.logLine = " Next Button Comes in the Scene 2 ... Loading ";
    stage2.sound = "goodsound";
    stage2.particles = "spiral3";
    stage2.nextTarget = Vec2(3.85f, -0.42f);
    stage2.nextScene = 4;
    stage2.clouds = true;

    StageTailRow& stage3 = rows[2];
    stage3.logLine = " Next Button Comes in The Scene 3 ... Washing + Drying ";
    stage3.sound = "clapsound";
    stage3.particles = "Line2";
    stage3.nextTarget = Vec2(8.55f, 1.036f);
    stage3.nextScene = 5;
    stage3.afterLeaving = [](StageController& c) { c.scene().stopSound("machinesound"); };

    StageTailRow& stage4 = rows[3];
    stage4.closing = [](StageController& c) {
        c.callDirect("Dest");
        GameManager::Instance().LeftCount = 0;
        c.scene().stopAnimation("belt");
        for (const char* bar : {"bar", "bar2", "bar3", "bar4"}) c.scene().stopTweens(bar);
    };
    stage4.logLine = " Next Button Comes in the Scene 4 ... Damage Seperation ";
    stage4.sound = "wellsound";
    stage4.particles = "spiral3";
    stage4.nextTarget = Vec2(2.38f, 0.33f);
    stage4.nextScene = 6;

    StageTailRow& stage5 = rows[4];
    stage5.closing = [](StageController& c) { c.scene().stopAnimation("belt"); };
    stage5.logLine = " Next Button Comes In the Scene 5 ... Peeling + Slicing ";
    stage5.sound = "goodsound";
    stage5.particles = "Line5";
    stage5.nextTarget = Vec2(7.5f, -0.22f);
    stage5.nextScene = 7;

    StageTailRow& stage6 = rows[5];
    stage6.closing = [](StageController& c) { c.scene().stopAnimation("belt"); };
    stage6.logLine = " Next Button Comes In the Scene 6 ... Flavouring + Spicing ";
    stage6.interstitial = 3;
    stage6.sound = "clapsound";
    stage6.particles = "Line5";
    stage6.nextTarget = Vec2(8.27f, 0.25f);
    stage6.nextScene = 8;

    StageTailRow& stage7 = rows[6];
    stage7.closing = [](StageController& c) { c.scene().stopAnimation("belt"); };
    stage7.logLine = " Next Button Comes in the Scene 7 ... Frying ";
    stage7.sound = "wellsound";
    stage7.particles = "spiral3";
    stage7.nextTarget = Vec2(8.32f, -1.35f);
    stage7.nextScene = 9;
    stage7.beforeLeaving = [](StageController& c) { c.engine().ads().showBanner(0); };

    StageTailRow& stage8 = rows[7];
    stage8.closing = [](StageController& c) { pauseWheels(c); };
    stage8.logLine = " Next Button Comes in The Scene 8 .... Packing + Loading ";
    stage8.sound = "nicesound";
    stage8.particles = "Line1";
    stage8.nextTarget = Vec2(6.75f, -2.14f);
    stage8.nextScene = 10;

    // The finale brings in its own three buttons (scene9) and has no `play`.
    StageTailRow& finale = rows[8];
    finale.closing = [](StageController& c) { c.callDirect("Pause1"); };
    finale.logLine = " Button Comes in the Scene ";
    finale.interstitial = 1;
    finale.leavingStep = "next11";
    finale.sound = "yeee";
    finale.particles = "spiral3";
    finale.clouds = true;
    finale.parentHome = false;  // the finale has its own "home"

    return rows;
}

}  // namespace

const StageTailRow& stageTailRow(int controllerNumber) {
    static const std::array<StageTailRow, 9> rows = makeRows();
    if (controllerNumber < 1 || controllerNumber > static_cast<int>(rows.size()))
        throw std::out_of_range("no stage tail for scene" + std::to_string(controllerNumber));
    return rows[static_cast<std::size_t>(controllerNumber - 1)];
}

}  // namespace spud
