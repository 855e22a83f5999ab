// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace spud {

namespace detail {
// Not constexpr on purpose: reaching it while compiling a step name stops the build.
void unknownStepName();
}  // namespace detail

// The name of a controller's step, as timed calls and tween completions take it and the trace
// shows it. Code gets one from its controller's StepTable, which checks it while compiling: a
// misspelt name does not build. `unchecked` is for a name the caller also registered the step
// under (a stage's tail row) and for tests of the engine's own run-time check; the text must
// outlive the call it is passed to.
class StepName {
  public:
    constexpr StepName() = default;
    static constexpr StepName unchecked(std::string_view text) { return StepName(text); }
    constexpr std::string_view text() const { return text_; }
    constexpr bool empty() const { return text_.empty(); }

  private:
    constexpr explicit StepName(std::string_view text) : text_(text) {}
    template <class C, std::size_t N, std::size_t M>
    friend struct StepTable;

    std::string_view text_;
};

template <class C>
struct StepEntry {
    std::string_view name;
    void (C::*method)();
};

// A controller's steps, each by the name traces carry and its method, with the names of steps
// its base classes register (callable from its code, registered by them). Written once per
// controller as a constant, so that `table("Name")` is checked while compiling.
template <class C, std::size_t N, std::size_t M>
struct StepTable {
    std::array<StepEntry<C>, N> entries;
    std::array<std::string_view, M> inherited;

    consteval StepName operator()(std::string_view name) const {
        for (const StepEntry<C>& entry : entries)
            if (entry.name == name) return StepName(entry.name);
        for (std::string_view known : inherited)
            if (known == name) return StepName(known);
        detail::unknownStepName();
        return {};
    }
};

template <class C, std::size_t N, std::size_t M = 0>
consteval StepTable<C, N, M> stepTable(const StepEntry<C> (&entries)[N],
                                       const std::array<std::string_view, M>& inherited = {}) {
    StepTable<C, N, M> table{};
    for (std::size_t i = 0; i < N; ++i) table.entries[i] = entries[i];
    table.inherited = inherited;
    return table;
}

}  // namespace spud
