// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/grownups_corner.h"

#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "kit/hold_button.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

namespace spud {

namespace {
// The stage tiles: stages 1 to 8, then the finale.
constexpr int kStageTiles = 8 + 1;

void setRowAlpha(GameObject* object, float alpha) {
    if (!object) return;
    if (auto* sprite = object->get<Sprite>()) sprite->setAlpha(alpha);
}
}  // namespace

GrownUpsCorner* GrownUpsCorner::addTo(Engine& engine) {
    const std::vector<GameObject*> objects = engine.addPiece("corner");
    for (GameObject* object : objects)
        if (auto* corner = object->get<GrownUpsCorner>()) return corner;
    if (!objects.empty())
        engine.error("scenes/pieces/corner.json: no object carries a GrownUpsCorner");
    return nullptr;
}

void GrownUpsCorner::configure(FieldReader& fields) {
    for (const char* key : {"close", "policy", "rate", "volumeKeys", "volumeTiles", "languageTiles",
                            "languages", "stageTiles", "lockedAlpha"})
        if (!fields.has(key)) fields.fail(key, "the corner needs this field");
    fields.readObject("close", close_);
    fields.readObject("policy", policy_);
    fields.readObject("rate", rate_);
    std::vector<std::string> keys;
    std::vector<std::string> tiles;
    fields.read("volumeKeys", keys);
    fields.read("volumeTiles", tiles);
    if (keys.size() != tiles.size())
        fields.fail("volumeTiles", "one tile prefix for each of the volumeKeys");
    for (std::size_t i = 0; i < keys.size() && i < tiles.size(); ++i) {
        const SettingKey* key = findSettingKey(keys[i]);
        if (!key || !std::holds_alternative<int>(key->fallback))
            fields.fail("volumeKeys", "\"" + keys[i] + "\" is not a volume setting");
        rows_.push_back(Row{keys[i], tiles[i], {}, nullptr, nullptr});
    }
    std::string languageTiles;
    fields.read("languageTiles", languageTiles);
    fields.read("languages", languages_);
    const SettingKey* language = findSettingKey("language");
    for (const std::string& code : languages_)
        if (!language || !settingFits(*language, code))
            fields.fail("languages", "\"" + code + "\" is not a language the game has");
    rows_.push_back(Row{"language", languageTiles, {}, nullptr, nullptr});
    fields.read("stageTiles", stageTiles_);
    fields.read("lockedAlpha", lockedAlpha_);
    if (lockedAlpha_ < 0.0f || lockedAlpha_ > 1.0f)
        fields.fail("lockedAlpha", "an alpha from 0 to 1");
}

void GrownUpsCorner::onCreated() {
    auto wireTap = [&](GameObject* object, const char* field, std::function<void()> action) {
        TapTarget* tap = object ? object->get<TapTarget>() : nullptr;
        if (!tap) {
            engine().error("GrownUpsCorner on \"" + gameObject().name() + "\": " + field +
                           " needs a TapTarget");
            return;
        }
        tap->setAction(std::move(action));
    };
    wireTap(close_, "close", [this] { close(); });
    wireTap(policy_, "policy", [this] {
        auto showPolicy = actions_.showPolicy;
        close();
        if (showPolicy) showPolicy();
    });
    wireTap(rate_, "rate", [this] { engine().openStorePage(); });
    for (Row& row : rows_) {
        const SettingKey* key = findSettingKey(row.key);
        wireRow(row, key && std::holds_alternative<int>(key->fallback) ? key->lowest : 1);
    }
    stageScenes_.clear();
    for (int n = 1; n <= kStageTiles; ++n) {
        GameObject* tile = scene().find(stageTiles_, n);
        const int target = n < kStageTiles ? sequence::stageScene(n) : sequence::kFinale;
        wireTap(tile, "a stage tile", [this, target] { pickStage(target); });
    }
}

void GrownUpsCorner::wireRow(Row& row, int firstNumber) {
    const SettingKey* key = findSettingKey(row.key);
    if (!key) return;
    const bool volume = std::holds_alternative<int>(key->fallback);
    const std::size_t count =
        volume ? static_cast<std::size_t>(key->highest - key->lowest + 1) : languages_.size();
    row.mark = scene().find(row.tiles + "Mark");
    row.lockNote = scene().find(row.tiles + "Lock");
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* tile = scene().find(row.tiles, firstNumber + static_cast<int>(i));
        TapTarget* tap = tile ? tile->get<TapTarget>() : nullptr;
        if (!tap || !row.mark) {
            engine().error("GrownUpsCorner on \"" + gameObject().name() + "\": the row \"" +
                           row.tiles + "\" needs the tile \"" + row.tiles +
                           std::to_string(firstNumber + static_cast<int>(i)) +
                           "\" with a TapTarget and a mark \"" + row.tiles + "Mark\"");
            row.tileObjects.clear();
            return;
        }
        Row* r = &row;
        tap->setAction([this, r, i] { choose(*r, i); });
        row.tileObjects.push_back(tile);
    }
}

void GrownUpsCorner::trace(const char* state, int sceneIndex) const {
    engine().trace().emit("corner", [&](TraceEvent& e) {
        e["state"] = state;
        if (sceneIndex >= 0) e["index"] = sceneIndex;
    });
}

void GrownUpsCorner::showRow(const Row& row) {
    if (row.tileObjects.empty()) return;
    const Settings& settings = engine().settings();
    const SettingValue value = settings.value(row.key);
    const bool locked = settings.locked(row.key);
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < row.tileObjects.size(); ++i) {
        const bool match =
            std::holds_alternative<int>(value)
                ? std::get<int>(value) == findSettingKey(row.key)->lowest + static_cast<int>(i)
                : std::get<std::string>(value) == languages_[i];
        if (match) chosen = i;
        setRowAlpha(row.tileObjects[i], locked ? lockedAlpha_ : 1.0f);
    }
    row.mark->setPosition(row.tileObjects[chosen]->position());
    setRowAlpha(row.mark, locked ? lockedAlpha_ : 1.0f);
    if (row.lockNote) row.lockNote->setActive(locked);
}

void GrownUpsCorner::choose(Row& row, std::size_t tile) {
    if (!open_) return;
    const SettingKey* key = findSettingKey(row.key);
    if (!key) return;
    SettingValue value;
    if (std::holds_alternative<int>(key->fallback))
        value = key->lowest + static_cast<int>(tile);
    else
        value = languages_[tile];
    if (value == engine().settings().value(row.key)) return;
    if (!engine().settings().change(row.key, value)) return;  // locked: the tap does nothing
    engine().trace().emit("setting", [&](TraceEvent& e) {
        e["key"] = row.key;
        std::visit([&](const auto& v) { e["value"] = v; }, value);
    });
    showRow(row);
}

void GrownUpsCorner::open(Actions actions) {
    if (open_) return;
    actions_ = std::move(actions);
    open_ = true;
    gameObject().setActive(true);
    for (const Row& row : rows_) showRow(row);
    trace("open");
}

void GrownUpsCorner::close() {
    if (!open_) return;
    open_ = false;
    gameObject().setActive(false);
    trace("closed");
    auto closed = std::move(actions_.closed);
    actions_ = {};
    if (closed) closed();
}

void GrownUpsCorner::pickStage(int sceneIndex) {
    if (!open_) return;
    trace("stage", sceneIndex);
    // As a first play-through arrives there: the counters as the stages before leave them,
    // the menu's "play" done (the banner shows from leaving the menu on; stage 7 hides it on
    // start and shows it again as it ends, so stage 8 and the finale find it showing).
    GameManager::Instance().startAfresh();
    GameManager::Instance().p1 = sceneIndex > sequence::stageScene(7);
    engine().ads().showBanner(sequence::kBanner);
    engine().requestScene(sceneIndex);
}

}  // namespace spud
