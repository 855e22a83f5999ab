// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// A hint arrow that bobs: on start it swings, with no end, between where it stands and a
// point 0.2 away (z goes to 0). The tween outlives the component, so whoever removes one
// stops the object's tweens first.
class ArrowBob : public Component {
  public:
    void onStart() override;

  protected:
    // Where the swing goes, relative to the start position.
    virtual Vec2 swing() const = 0;
};

// Bobs down towards what the child should touch.
class DownArrowEffect final : public ArrowBob {
  public:
    std::string_view className() const override { return "DownArrowEffect"; }

  protected:
    Vec2 swing() const override { return {0.0f, -0.2f}; }
};

class UpArrowEffect final : public ArrowBob {
  public:
    std::string_view className() const override { return "UpArrowEffect"; }

  protected:
    Vec2 swing() const override { return {0.0f, 0.2f}; }
};

// Named for the way the arrow points; it swings towards +x.
class LeftArrowEffect final : public ArrowBob {
  public:
    std::string_view className() const override { return "LeftArrowEffect"; }

  protected:
    Vec2 swing() const override { return {0.2f, 0.0f}; }
};

// Named for the way the arrow points; it swings towards -x.
class RightArrowEffect final : public ArrowBob {
  public:
    std::string_view className() const override { return "RightArrowEffect"; }

  protected:
    Vec2 swing() const override { return {-0.2f, 0.0f}; }
};

}  // namespace spud
