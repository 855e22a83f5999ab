#pragma once
#include "kit/stage_handle.h"

namespace spud {

// Stage 1: the shovel, dragged to the hole being dug.
class s1_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s1_Drag1"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow1"; }
    std::optional<Vec2> arrowPoint() const override;
};

// Stage 1: the watering can, dragged to the hole being watered.
class s1_Drag2 final : public StageHandle {
  public:
    std::string_view className() const override { return "s1_Drag2"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow2"; }
    std::optional<Vec2> arrowPoint() const override;
};

// Stage 2: plants 5 to 10, dragged into the left sack.
class s2_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s2_Drag1"; }

  protected:
    std::optional<Vec2> arrowPoint() const override;
    void afterDownArrow() override;
};

// Stage 2: plants 1 to 4, dragged into the right sack.
class s2_Drag2 final : public StageHandle {
  public:
    std::string_view className() const override { return "s2_Drag2"; }

  protected:
    std::optional<Vec2> arrowPoint() const override;
    void afterDownArrow() override;
};

// Stage 2: a filled sack, dragged onto the truck; its front and its plants come along in the
// draw order.
class s2_Drag3 final : public StageHandle {
  public:
    std::string_view className() const override { return "s2_Drag3"; }

  protected:
    bool passesNameTest() const override { return sack() != 0; }
    std::string numberedArrow() const override;
    std::optional<Vec2> arrowPoint() const override;
    void beforeDownArrow() override;
    void afterReturnHome() override;

  private:
    // 1 for "bori1", 2 for "bori2", 0 otherwise.
    int sack() const;
    void setSackOrders(int frontOrder, int plantOrder);
};

// Stage 4: a potato on the conveyor, dragged to the bucket. Its home is local, so it goes
// back to its place on the moving belt.
class s4_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s4_Drag1"; }

  protected:
    int raisedOrder() const override { return 200; }
    bool homeIsLocal() const override { return true; }
    std::optional<Vec2> arrowPoint() const override;
    void afterDownArrow() override;
    void lastOnRelease() override;
};

// Stage 5: the peeler.
class s5_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s5_Drag1"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow1"; }
    std::optional<Vec2> arrowPoint() const override { return Vec2(-3.0f, 0.85f); }
};

// Stage 5: a peeled potato, dropped onto the slicer by its own rectangle.
class s5_Drag2 final : public StageHandle {
  public:
    std::string_view className() const override { return "s5_Drag2"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow5"; }
    std::optional<Vec2> arrowPoint() const override { return Vec2(2.3f, -0.4f); }
    const PlacementRule* placementRule() const override;
};

// Stage 7: the colander; the arrow points at the fryer until the colander has been there.
class s7_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s7_Drag1"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow1"; }
    std::optional<Vec2> arrowPoint() const override;
};

// Stage 8: a closed carton, dropped into the truck by its own rectangle.
class s8_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s8_Drag1"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow4"; }
    std::optional<Vec2> arrowPoint() const override { return Vec2(2.95f, 0.55f); }
    const PlacementRule* placementRule() const override;
};

}  // namespace spud
