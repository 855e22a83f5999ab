// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/grownups_corner.h"

#include <algorithm>

#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "kit/hold_button.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/services/language.h"

namespace spud {

namespace {
// The stage tiles: stages 1 to 8, then the finale.
constexpr int kStageTiles = 8 + 1;
constexpr std::string_view kLanguageKey = "language";

void setAlpha(GameObject* object, float alpha) {
    if (!object) return;
    if (auto* sprite = object->get<Sprite>()) sprite->setAlpha(alpha);
}

// A language's own name ("Deutsch" in every language), for a code of the list.
void showOwnName(GameObject* object, std::string_view code) {
    const Language* language = findLanguage(code);
    Text* text = object ? object->get<Text>() : nullptr;
    if (language && text) text->setText(std::string(language->ownName));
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
    for (const char* key :
         {"close", "policy", "rate", "rows", "volumeKeys", "volumeTiles", "switchKeys", "switches",
          "languageButton", "languagePage", "languageBack", "languageTiles", "languages",
          "stageTiles", "lockedAlpha"})
        if (!fields.has(key)) fields.fail(key, "the corner needs this field");
    fields.readObject("close", close_);
    fields.readObject("policy", policy_);
    fields.readObject("rate", rate_);
    fields.readObject("rows", rowsPage_);
    auto readRows = [&](const char* keysField, const char* tilesField, bool switches) {
        std::vector<std::string> keys;
        std::vector<std::string> tiles;
        fields.read(keysField, keys);
        fields.read(tilesField, tiles);
        if (keys.size() != tiles.size())
            fields.fail(tilesField, std::string("one object name for each of the ") + keysField);
        for (std::size_t i = 0; i < keys.size() && i < tiles.size(); ++i) {
            const SettingKey* key = findSettingKey(keys[i]);
            const bool fits = key && (switches ? std::holds_alternative<bool>(key->fallback)
                                               : std::holds_alternative<int>(key->fallback));
            if (!fits)
                fields.fail(keysField, "\"" + keys[i] + "\" is not a " +
                                           (switches ? "switch" : "volume") + " setting");
            rows_.push_back(Row{keys[i], tiles[i], {}, nullptr, nullptr, switches});
        }
    };
    readRows("volumeKeys", "volumeTiles", false);
    readRows("switchKeys", "switches", true);
    fields.readObject("languageButton", languageButton_);
    fields.readObject("languagePage", languagePage_);
    fields.readObject("languageBack", languageBack_);
    fields.read("languageTiles", languageTiles_);
    fields.read("languages", languages_);
    const SettingKey* language = findSettingKey(kLanguageKey);
    for (const std::string& code : languages_)
        if (!language || !settingFits(*language, code))
            fields.fail("languages", "\"" + code + "\" is not a language the game has");
    fields.read("stageTiles", stageTiles_);
    fields.read("lockedAlpha", lockedAlpha_);
    if (lockedAlpha_ < 0.0f || lockedAlpha_ > 1.0f)
        fields.fail("lockedAlpha", "an alpha from 0 to 1");
}

void GrownUpsCorner::wireTap(GameObject* object, const char* field, std::function<void()> action) {
    TapTarget* tap = object ? object->get<TapTarget>() : nullptr;
    if (!tap) {
        engine().error("GrownUpsCorner on \"" + gameObject().name() + "\": " + field +
                       " needs a TapTarget");
        return;
    }
    tap->setAction(std::move(action));
}

void GrownUpsCorner::onCreated() {
    wireTap(close_, "close", [this] { close(); });
    wireTap(policy_, "policy", [this] {
        auto showPolicy = actions_.showPolicy;
        close();
        if (showPolicy) showPolicy();
    });
    wireTap(rate_, "rate", [this] { engine().openStorePage(); });
    for (Row& row : rows_) {
        if (row.isSwitch)
            wireSwitch(row);
        else
            wireVolume(row, findSettingKey(row.key)->lowest);
    }
    wireLanguages();
    for (int n = 1; n <= kStageTiles; ++n) {
        GameObject* tile = scene().find(stageTiles_, n);
        const int target = n < kStageTiles ? sequence::stageScene(n) : sequence::kFinale;
        wireTap(tile, "a stage tile", [this, target] { pickStage(target); });
    }
    if (!rowsPage_ || !languagePage_)
        engine().error("GrownUpsCorner on \"" + gameObject().name() +
                       "\": rows and languagePage name the panel's two pages");
}

void GrownUpsCorner::wireVolume(Row& row, int firstNumber) {
    const SettingKey* key = findSettingKey(row.key);
    const auto count = static_cast<std::size_t>(key->highest - key->lowest + 1);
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

void GrownUpsCorner::wireSwitch(Row& row) {
    GameObject* tile = scene().find(row.tiles);
    row.mark = scene().find(row.tiles + "Tick");
    row.lockNote = scene().find(row.tiles + "Lock");
    if (!tile || !tile->get<TapTarget>() || !row.mark) {
        engine().error("GrownUpsCorner on \"" + gameObject().name() + "\": the switch \"" +
                       row.tiles + "\" needs a TapTarget and a tick \"" + row.tiles + "Tick\"");
        return;
    }
    Row* r = &row;
    tile->get<TapTarget>()->setAction([this, r] { choose(*r, 0); });
    row.tileObjects.push_back(tile);
}

void GrownUpsCorner::wireLanguages() {
    languageLock_ = scene().find(languageTiles_ + "Lock");
    languageMark_ = scene().find(languageTiles_ + "Mark");
    wireTap(languageButton_, "languageButton", [this] {
        if (open_ && !engine().settings().locked(kLanguageKey)) showPage(true);
    });
    wireTap(languageBack_, "languageBack", [this] { showPage(false); });
    languageTileObjects_.clear();
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        GameObject* tile = scene().find(languageTiles_, static_cast<int>(i));
        if (!tile || !tile->get<TapTarget>() || !languageMark_) {
            engine().error("GrownUpsCorner on \"" + gameObject().name() + "\": the language \"" +
                           languages_[i] + "\" needs the tile \"" + languageTiles_ +
                           std::to_string(i) + "\" with a TapTarget and a mark \"" +
                           languageTiles_ + "Mark\"");
            languageTileObjects_.clear();
            return;
        }
        tile->get<TapTarget>()->setAction([this, i] { chooseLanguage(i); });
        languageTileObjects_.push_back(tile);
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
    const bool locked = settings.locked(row.key);
    const float alpha = locked ? lockedAlpha_ : 1.0f;
    for (GameObject* tile : row.tileObjects) setAlpha(tile, alpha);
    setAlpha(row.mark, alpha);
    if (row.lockNote) row.lockNote->setActive(locked);
    if (row.isSwitch) {
        row.mark->setActive(settings.flag(row.key));
        return;
    }
    const int chosen = settings.number(row.key) - findSettingKey(row.key)->lowest;
    const auto tile = static_cast<std::size_t>(
        std::clamp(chosen, 0, static_cast<int>(row.tileObjects.size()) - 1));
    row.mark->setPosition(row.tileObjects[tile]->position());
}

std::size_t GrownUpsCorner::chosenLanguageTile() const {
    // The stored choice while it is what the game speaks ("system" is), else the language the
    // game speaks (a --lang for this run, or a stored word of no listed language).
    const std::string stored = engine().settings().word(kLanguageKey);
    const std::string& spoken = engine().translator().language();
    std::size_t spokenTile = 0;
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i] == stored && (stored == kSystemLanguage || stored == spoken)) return i;
        if (languages_[i] == spoken) spokenTile = i;
    }
    return spokenTile;
}

void GrownUpsCorner::showLanguage() {
    const bool locked = engine().settings().locked(kLanguageKey);
    showOwnName(languageButton_, engine().translator().language());
    for (std::size_t i = 0; i < languageTileObjects_.size(); ++i)
        showOwnName(languageTileObjects_[i], languages_[i]);
    setAlpha(languageButton_, locked ? lockedAlpha_ : 1.0f);
    if (languageLock_) languageLock_->setActive(locked);
    if (!languageTileObjects_.empty())
        languageMark_->setPosition(languageTileObjects_[chosenLanguageTile()]->position());
}

void GrownUpsCorner::showPage(bool languages) {
    if (!open_) return;
    onLanguagePage_ = languages;
    if (rowsPage_) rowsPage_->setActive(!languages);
    if (languagePage_) languagePage_->setActive(languages);
    showLanguage();
}

void GrownUpsCorner::languageChanged() {
    // The corner's own texts follow by themselves; the names it sets itself do too.
    showLanguage();
}

void GrownUpsCorner::choose(Row& row, std::size_t tile) {
    if (!open_) return;
    const SettingKey* key = findSettingKey(row.key);
    SettingValue value;
    if (row.isSwitch)
        value = !engine().settings().flag(row.key);
    else
        value = key->lowest + static_cast<int>(tile);
    if (value == engine().settings().value(row.key)) return;
    if (!engine().settings().change(row.key, value)) return;  // locked: the tap does nothing
    engine().trace().emit("setting", [&](TraceEvent& e) {
        e["key"] = row.key;
        std::visit([&](const auto& v) { e["value"] = v; }, value);
    });
    showRow(row);
}

void GrownUpsCorner::chooseLanguage(std::size_t tile) {
    if (!open_ || !onLanguagePage_) return;
    const std::string& value = languages_[tile];
    // Back to the panel, which then reads in the language chosen.
    showPage(false);
    // The ringed choice again changes nothing; the stored word under a --lang run's language
    // is a change all the same, back to that word.
    if (value == engine().settings().word(kLanguageKey) && tile == chosenLanguageTile()) return;
    if (!engine().settings().change(kLanguageKey, value)) return;
    engine().trace().emit("setting", [&](TraceEvent& e) {
        e["key"] = kLanguageKey;
        e["value"] = value;
    });
    engine().trace().emit("corner", [&](TraceEvent& e) {
        e["state"] = "language";
        e["language"] = engine().translator().language();
    });
    showLanguage();
}

void GrownUpsCorner::open(Actions actions) {
    if (open_) return;
    actions_ = std::move(actions);
    open_ = true;
    gameObject().setActive(true);
    for (const Row& row : rows_) showRow(row);
    showPage(false);
    trace("open");
}

void GrownUpsCorner::close() {
    if (!open_) return;
    open_ = false;
    onLanguagePage_ = false;
    gameObject().setActive(false);
    trace("closed");
    auto closed = std::move(actions_.closed);
    actions_ = {};
    if (closed) closed();
}

void GrownUpsCorner::back() {
    if (onLanguagePage_)
        showPage(false);
    else
        close();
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
