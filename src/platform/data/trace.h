// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string_view>

namespace spud {

using TraceEvent = nlohmann::ordered_json;

// The JSON Lines event trace: one object per event with game time "t", "frame", "scene"
// and the kind "ev". Written to a stream (headless --trace) and/or handed to listeners (tests).
class Trace {
  public:
    using Listener = std::function<void(const TraceEvent&)>;

    void setStream(std::ostream* out) { out_ = out; }
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    bool active() const { return out_ != nullptr || !listeners_.empty(); }
    void setClock(double time, long frame, int scene) {
        time_ = time;
        frame_ = frame;
        scene_ = scene;
    }

    // Builds the event's header and lets the caller fill in the rest.
    void emit(std::string_view kind, const std::function<void(TraceEvent&)>& fill = {});
    // Hands what has been written so far to the file (each frame, and at once on an error), so
    // that a run that dies still leaves its last lines on disk.
    void flush();
    // True once the stream refused a write (a full disk, a closed pipe).
    bool writeFailed() const { return writeFailed_; }
    // Events emitted so far, written anywhere or not: a frame that emits none changed nothing
    // the trace would tell.
    std::uint64_t eventCount() const { return eventCount_; }

  private:
    std::ostream* out_ = nullptr;
    bool writeFailed_ = false;
    std::uint64_t eventCount_ = 0;
    std::vector<Listener> listeners_;
    double time_ = 0.0;
    long frame_ = 0;
    int scene_ = -1;
};

}  // namespace spud
