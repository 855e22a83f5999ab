// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// What every sprite has: the art drawn into a rectangle of world size `size` around the pivot,
// a draw order and a white tint with alpha. Alternates are other art of the sprite's own
// collection, selectable by name.
class Sprite : public Component {
  public:
    void configure(FieldReader& fields) override;

    const std::string& asset() const;  // the art currently shown
    const std::string& baseAsset() const { return asset_; }
    void setAsset(std::string asset) { asset_ = std::move(asset); }
    // Selects an alternate by name ("" selects the sprite's own art). False if unknown.
    bool select(const std::string& alternateName);
    const std::string& selected() const { return selected_; }
    const std::map<std::string, std::string>& alternates() const { return alternates_; }
    // The animator shows its frames through this (empty: no override).
    void setFrameAsset(std::string asset) { frameAsset_ = std::move(asset); }

    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec2 pivot() const { return pivot_; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    float alpha() const { return alpha_; }
    // Tints are always white with an alpha: 0 hides, 1 shows.
    void setAlpha(float alpha) { alpha_ = alpha; }
    bool flipX() const { return flipX_; }

  private:
    std::string asset_;
    std::string selected_;
    std::string frameAsset_;
    std::map<std::string, std::string> alternates_;
    Vec2 size_{1.0f, 1.0f};
    Vec2 pivot_{0.5f, 0.5f};
    int sortingOrder_ = 0;
    float alpha_ = 1.0f;
    bool flipX_ = false;
};

// A plain sprite: the art stretched over its rectangle.
class SpriteRenderer final : public Sprite {
  public:
    std::string_view className() const override { return "SpriteRenderer"; }
    DrawRole drawRole() const override { return DrawRole::Sprite; }
};

// A tiled sprite: the art repeated across its rectangle in tiles of world size `tile`.
class TiledSpriteRenderer final : public Sprite {
  public:
    std::string_view className() const override { return "TiledSpriteRenderer"; }
    DrawRole drawRole() const override { return DrawRole::TiledSprite; }
    void configure(FieldReader& fields) override;
    Vec2 tile() const { return tile_; }

  private:
    Vec2 tile_{1.0f, 1.0f};
};

// Plain sprite of an object, or its tiled sprite where it has no plain one.
Sprite* spriteOf(const class GameObject& object);

}  // namespace spud
