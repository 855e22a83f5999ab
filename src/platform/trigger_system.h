#pragma once
#include <cstdint>
#include <set>
#include <utility>

namespace spud {

class Scene;

// Recomputes the overlaps of enabled box colliders each frame and delivers enter, stay
// and leave to the trigger zones' objects.
class TriggerSystem {
public:
    void update(Scene& scene);
    void forgetObject(std::uint64_t objectId);
    void clear() { overlaps_.clear(); }

private:
    std::set<std::pair<std::uint64_t, std::uint64_t>> overlaps_;
};

}  // namespace spud
