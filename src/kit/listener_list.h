// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace spud {

// Callbacks without arguments, called in the order they subscribed. Subscribing hands back a
// token; unsubscribing with it removes that callback. Firing an empty list does nothing.
class ListenerList {
  public:
    using Listener = std::function<void()>;
    using Token = std::uint64_t;

    Token subscribe(Listener listener) {
        const Token token = nextToken_++;
        listeners_.push_back({token, std::move(listener)});
        return token;
    }
    void unsubscribe(Token token) {
        std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
    }
    // A listener may subscribe or unsubscribe while the list fires; that takes effect next time.
    void fire() const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener();
    }
    std::size_t size() const { return listeners_.size(); }

  private:
    struct Entry {
        Token token;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    Token nextToken_ = 1;
};

}  // namespace spud
