// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the child sees move, watched frame by frame while the self-playing child plays each
// scene on the real game data: wheels roll the way their vehicle drives, whatever drives off
// stage is out of even the widest view, looping belts never jump back to their first frame,
// and the parent's home button has its corner to itself at every allowed screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "frame/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/screen_anchor.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::Harness;

constexpr double kLongestScene = 600.0;
constexpr float kPi = 3.14159265f;

struct Box {
    float left = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest(), top = std::numeric_limits<float>::lowest();
    bool overlaps(const Box& o) const {
        return right > o.left && left < o.right && top > o.bottom && bottom < o.top;
    }
    bool contains(const Box& o) const {
        return left <= o.left && right >= o.right && bottom <= o.bottom && top >= o.top;
    }
};

// The world rectangle an object's sprite is drawn in; none when it draws nothing.
std::optional<Box> drawnBox(const GameObject& object) {
    if (object.destroyPending() || !object.activeInHierarchy()) return std::nullopt;
    const Sprite* sprite = spriteOf(object);
    if (!sprite || !(sprite->alpha() > 0.0f)) return std::nullopt;
    const Mat4 world = object.worldMatrix();
    const Vec2 low = -sprite->pivot() * sprite->size(), high = low + sprite->size();
    Box box;
    for (const Vec2 corner : {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}) {
        const Vec2 p = Vec2(world * glm::vec4(corner, 0.0f, 1.0f));
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

// The view of the main camera at the engine's viewport, in world units.
Box viewOf(Engine& engine) {
    const Camera* camera = engine.camera();
    const ViewRect local = camera->view(engine.viewport());
    const Vec3 at = camera->gameObject().position();
    return Box{at.x + local.left, at.y + local.bottom, at.x + local.right, at.y + local.top};
}

// Plays one scene from its start with the self-playing child until it asks for another,
// calling `watch` before every frame and `atStep` as each step begins (the scene as it is).
// With `untouched` seconds instead, nobody touches the screen for that long.
template <class Watch, class AtStep>
void playScene(int scene, Viewport viewport, Watch watch, AtStep atStep, double untouched = 0) {
    GameManager::Instance().startAfresh();
    Harness h(testing::gameDataDir(), 6);
    h.engine().setViewport(viewport);
    ASSERT_TRUE(h.load(scene));
    h.engine().trace().addListener([&](const TraceEvent& e) {
        if (e["ev"] == "step" && h.engine().scene().index() == scene) atStep(h.engine());
    });
    if (untouched > 0) {
        h.runUntil(
            [&] {
                if (h.engine().scene().index() != scene) return true;
                watch(h.engine());
                return false;
            },
            untouched);
        GameManager::Instance().startAfresh();
        return;
    }
    Autoplay child(AutoplaySettings{6, 0.0, FinaleChoice::Replay});
    const bool left = testing::driveUntil(
        h.engine(), child,
        [&] {
            if (h.engine().scene().index() != scene) return true;
            watch(h.engine());
            return false;
        },
        kLongestScene);
    EXPECT_TRUE(left) << "scene " << scene << " did not end";
    GameManager::Instance().startAfresh();
}

const Viewport kShapes[] = {{1024, 768}, {1280, 720}, {2200, 1000}};  // 4:3, 16:9, 2.2:1

// ---- Wheels ----

// A wheel rolling without slipping turns by the distance it covers over its radius, clockwise
// (negative z) when it moves right, and stands still when its vehicle does.
TEST(SceneMotion, WheelsRollTheWayTheirVehicleDrives) {
    // Menu, loading stage and finale drive by themselves (the child would leave the menu
    // before its truck comes); stages 2 and 8 drive once the child has loaded them. Every wheel
    // turns 360 degrees a second; stage 2's truck drives at 1 unit a second, which only wheels
    // 0.32 across would roll at, far smaller than its arches: there the wheels turn the right
    // way, but faster than they roll.
    const struct {
        int scene;
        double untouched;
        bool rollsTrue;
    } kVehicleScenes[] = {
        {0, 20, true}, {1, 20, true}, {3, 0, false}, {9, 0, true}, {10, 20, true}};
    for (const auto [scene, untouched, rollsTrue] : kVehicleScenes) {
        struct Track {
            bool seen = false;
            float x = 0, angle = 0;
            double rolled = 0, driven = 0;  // radians times radius, and world units
            int wrongWay = 0, skidding = 0, drivenFrames = 0;
            float radius = 0;
        };
        std::map<std::string, Track> wheels;
        playScene(
            scene, Viewport{1280, 720},
            [&](Engine& engine) {
                for (const char* name : {"tyre1", "tyre2", "tyre3"}) {
                    const GameObject* wheel = engine.scene().find(name);
                    if (!wheel) continue;
                    Track& t = wheels[name];
                    const float x = wheel->position().x, angle = wheel->eulerAngles().z;
                    t.radius = spriteOf(*wheel)->size().x * 0.5f * wheel->lossyScale().x;
                    if (t.seen) {
                        const float dx = x - t.x;
                        // The shortest turn between two frames: a looping spin jumps by whole
                        // turns.
                        float turn = std::remainder(angle - t.angle, 360.0f);
                        const double rolled = -turn * kPi / 180.0f * t.radius;
                        const bool moving = std::abs(dx) > 1e-4f, turning = std::abs(turn) > 1e-3f;
                        if (moving) {
                            ++t.drivenFrames;
                            t.driven += std::abs(dx);
                            t.rolled += dx > 0 ? rolled : -rolled;
                            if (rolled * dx <= 0) ++t.wrongWay;
                        } else if (turning) {
                            ++t.skidding;
                        }
                    }
                    t.seen = true;
                    t.x = x;
                    t.angle = angle;
                }
            },
            [](Engine&) {}, untouched);
        ASSERT_EQ(wheels.size(), 3u) << "scene " << scene;
        for (const auto& [name, t] : wheels) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " " + name);
            ASSERT_GT(t.drivenFrames, 30) << "the vehicle never drove";
            EXPECT_EQ(t.wrongWay, 0) << "of " << t.drivenFrames << " frames driven";
            // A frame or two where one tween has ended and the other not yet.
            EXPECT_LE(t.skidding, 2);
            if (rollsTrue) {
                EXPECT_NEAR(t.rolled / t.driven, 1.0, 0.1)
                    << "rolled " << t.rolled << " while driving " << t.driven << " (radius "
                    << t.radius << ")";
            }
        }
    }
}

// ---- What leaves the stage ----

// On its way (a belt segment running round its circuit), not parked where it went.
bool stillMoving(Engine& engine, const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (engine.tweens().isTweening(*o)) return true;
    return false;
}

// Covered whole by a picture drawn in front of it (a wall or a hatch it went behind).
bool hiddenBehind(Engine& engine, const GameObject& object, const Box& box) {
    const int order = spriteOf(object)->sortingOrder();
    for (const GameObject* o : engine.scene().objects()) {
        const auto cover = drawnBox(*o);
        if (o != &object && cover && spriteOf(*o)->sortingOrder() > order && cover->contains(box))
            return true;
    }
    return false;
}

// Carried by something still on stage (a potato on a belt segment that reaches into view), or
// a strip joined end to end to one on stage (the next segment of an endless belt).
bool drawsInside(const GameObject& object, const Box& view) {
    if (const auto box = drawnBox(object); box && box->overlaps(view)) return true;
    for (const GameObject* child : object.children())
        if (drawsInside(*child, view)) return true;
    return false;
}
bool partOfSomethingOnStage(Engine& engine, const GameObject& object, const Box& box,
                            const Box& design) {
    const GameObject* top = &object;
    while (top->parent()) top = top->parent();
    if (drawsInside(*top, design)) return true;
    constexpr float kJoin = 0.05f;
    const Box grown{box.left - kJoin, box.bottom, box.right + kJoin, box.top};
    const int order = spriteOf(object)->sortingOrder();
    for (const GameObject* o : engine.scene().objects()) {
        const auto next = drawnBox(*o);
        if (o != &object && next && spriteOf(*o)->sortingOrder() == order &&
            next->overlaps(grown) && next->overlaps(design))
            return true;
    }
    return false;
}

// Whatever has moved off the 16:9 design view by the scene's last step is out of sight at the
// widest shape too: not a sliver of it shows at the edge.
TEST(SceneMotion, WhatLeavesTheStageIsOutOfEvenTheWidestView) {
    for (int scene = 0; scene <= 10; ++scene) {
        std::map<std::uint64_t, Vec3> start;
        std::vector<std::string> seen;
        playScene(
            scene, Viewport{2200, 1000},
            [&](Engine& engine) {
                if (!start.empty()) return;
                for (const GameObject* o : engine.scene().objects()) start[o->id()] = o->position();
            },
            [&](Engine& engine) {
                const Box widest = viewOf(engine);
                const Vec3 at = engine.camera()->gameObject().position();
                const float half = engine.camera()->halfHeight();
                const Box design{at.x - half * 16 / 9, at.y - half, at.x + half * 16 / 9,
                                 at.y + half};
                seen.clear();
                for (const GameObject* o : engine.scene().objects()) {
                    const auto box = drawnBox(*o);
                    const auto was = start.find(o->id());
                    if (!box || was == start.end() || o->get<ScreenAnchor>()) continue;
                    const bool moved = glm::length(Vec2(o->position() - was->second)) > 1.0f;
                    if (!moved || box->overlaps(design) || !box->overlaps(widest)) continue;
                    if (stillMoving(engine, *o) || hiddenBehind(engine, *o, *box) ||
                        partOfSomethingOnStage(engine, *o, *box, design))
                        continue;
                    seen.push_back(o->name());
                }
            });
        EXPECT_EQ(seen, std::vector<std::string>{})
            << "scene " << scene << ": gone from the design view but still at the edge";
    }
}

// ---- Looping clips ----

// A looping clip shows each of its frames for one frame time; a step that plays it again while
// it runs must not cut a frame short or hold one longer by starting over.
TEST(SceneMotion, LoopingClipsRunEvenlyWhenAStepPlaysThemAgain) {
    for (int scene = 2; scene <= 9; ++scene) {
        struct Showing {
            int frame = -1, frames = 0;
            bool whole = false;  // began with a change of frame while playing
        };
        std::map<std::string, Showing> clips;
        std::map<std::string, int> uneven;
        std::map<std::string, int> counted;
        playScene(
            scene, Viewport{1280, 720},
            [&](Engine& engine) {
                for (GameObject* o : engine.scene().objects()) {
                    const Animator* a = o->get<Animator>();
                    if (!a) continue;
                    const Animator::Clip& clip = a->clips().at(a->currentClip());
                    Showing& s = clips[o->name()];
                    if (!a->playing() || !clip.loop || clip.frames.size() < 2) {
                        s = Showing{};
                        continue;
                    }
                    if (a->frameIndex() == s.frame) {
                        ++s.frames;
                        continue;
                    }
                    if (s.whole) {
                        const double each = 60.0 / clip.fps;
                        ++counted[o->name()];
                        if (s.frames < std::floor(each) || s.frames > std::ceil(each))
                            ++uneven[o->name()];
                    }
                    s = Showing{a->frameIndex(), 1, s.frame >= 0};
                }
            },
            [](Engine&) {});
        for (const auto& [name, n] : counted) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " \"" + name + "\"");
            EXPECT_EQ(uneven[name], 0) << "of " << n << " frames shown";
        }
    }
}

// ---- The parent's home button ----

// A picture spanning the whole width of the view, or filling the whole corner (sky, ground, a
// wall), is the backdrop.
bool isBackdrop(const Box& box, const Box& view, const Box& corner) {
    return (box.left <= view.left && box.right >= view.right) || box.contains(corner);
}

// The button's ring stays clear of the pictures in every stage, at every allowed shape, all
// through the child's play: nothing at rest sits under it while the view is at rest. What
// passes by (a drifting cloud, an item on a running belt, the scenery of a camera pan) and the
// backdrop are not the art it sits on.
TEST(SceneMotion, TheHomeButtonHasItsCornerToItself) {
    constexpr int kRest = 30;  // frames: half a second at rest counts as resting
    for (int scene = 2; scene <= 9; ++scene) {
        for (const Viewport shape : kShapes) {
            std::set<std::string> under;
            // Object: where it was last frame, and for how many frames it has rested there.
            std::map<std::uint64_t, std::pair<Vec3, int>> still;
            Vec3 cameraBefore{};
            int viewStill = 0;
            int looked = 0;
            playScene(
                scene, shape,
                [&](Engine& engine) {
                    const Vec3 camera = engine.camera()->gameObject().position();
                    viewStill = camera == cameraBefore ? viewStill + 1 : 0;
                    cameraBefore = camera;
                    std::map<std::uint64_t, std::pair<Vec3, int>> now;
                    for (const GameObject* o : engine.scene().objects()) {
                        const auto was = still.find(o->id());
                        const bool rests = was != still.end() && was->second.first == o->position();
                        now[o->id()] = {o->position(), rests ? was->second.second + 1 : 0};
                    }
                    still = std::move(now);
                    const bool viewAtRest = viewStill >= kRest;
                    const GameObject* ring = engine.scene().find("parentHomeTrack");
                    const auto corner = ring ? drawnBox(*ring) : std::nullopt;
                    // Added in a frame's handlers, it is put in its corner from the next frame.
                    if (!corner || ++looked < 3 || !viewAtRest) return;
                    const Box view = viewOf(engine);
                    for (const GameObject* o : engine.scene().objects()) {
                        if (o->name().rfind("parentHome", 0) == 0) continue;
                        if (still[o->id()].second < kRest) continue;
                        const auto box = drawnBox(*o);
                        if (box && box->overlaps(*corner) && !isBackdrop(*box, view, *corner))
                            under.insert(o->name());
                    }
                },
                [](Engine&) {});
            SCOPED_TRACE("scene " + std::to_string(scene) + " at " + std::to_string(shape.width) +
                         "x" + std::to_string(shape.height));
            EXPECT_GT(looked, 3);
            EXPECT_EQ(under, std::set<std::string>{});
        }
    }
}

}  // namespace
}  // namespace spud
