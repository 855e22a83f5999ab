// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/sprite.h"

#include "platform/core/game_object.h"
#include "platform/data/fields.h"

namespace spud {

void Sprite::configure(FieldReader& fields) {
    fields.readAsset("asset", asset_);
    if (asset_.empty()) fields.fail("asset", "a sprite needs its art file");
    fields.read("size", size_);
    fields.read("pivot", pivot_);
    fields.read("order", sortingOrder_);
    fields.read("alpha", alpha_);
    fields.read("flipX", flipX_);
    if (fields.has("alternates")) {
        FieldReader alternates = fields.section("alternates");
        for (const auto& name : fields.keysOf("alternates")) {
            std::string path;
            alternates.readAsset(name, path);
            alternates_[name] = path;
        }
        alternates.finish();
    }
}

const std::string& Sprite::asset() const {
    if (!frameAsset_.empty()) return frameAsset_;
    // The lookup cannot miss: select() stores only names it found in alternates_, and nothing here
    // removes entries.
    if (!selected_.empty()) return alternates_.at(selected_);
    return asset_;
}

bool Sprite::select(const std::string& alternateName) {
    if (alternateName.empty()) {
        selected_.clear();
        frameAsset_.clear();
        return true;
    }
    // An unknown name returns before anything changes, so the current selection and frame stay.
    if (!alternates_.count(alternateName)) return false;
    selected_ = alternateName;
    // asset() prefers the frame, so one left set would hide the new choice.
    frameAsset_.clear();
    return true;
}

void TiledSpriteRenderer::configure(FieldReader& fields) {
    Sprite::configure(fields);
    fields.read("tile", tile_);
    if (tile_.x <= 0.0f || tile_.y <= 0.0f) fields.fail("tile", "tile sizes must be positive");
}

Sprite* spriteOf(const GameObject& object) {
    if (auto* plain = object.get<SpriteRenderer>()) return plain;
    return object.get<TiledSpriteRenderer>();
}

}  // namespace spud
