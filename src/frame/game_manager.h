// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's shared state: counters and switches through which zones, drag handles and stage
// controllers talk across the whole run. Created on first use, never destroyed, never reset by
// a scene load.
class GameManager {
  public:
    static GameManager& Instance() {
        static GameManager instance;
        return instance;
    }
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    bool exit = false;      // the back key may open the main menu's exit dialog
    int ColliderCount = 0;  // stage 1: the hole being worked
    int LeftCount = 0;      // items taken by the counting zone of the current stage
    int RightCount = 0;     // stage 2: items taken by the right sack
    int BoriCount = 0;      // stage 2: sacks loaded onto the truck
    int BoriNum = 0;        // stage 2: the sack being dragged
    int DragNum = 0;        // number of the item last picked up or taken
    bool p1 = false;        // stage 7: the colander has reached its zone

    // Every field back to its first-play value, for a parent who leaves a stage half done: the
    // next play must find the counters as a fresh run does.
    void startAfresh() {
        exit = false;
        ColliderCount = 0;
        LeftCount = 0;
        RightCount = 0;
        BoriCount = 0;
        BoriNum = 0;
        DragNum = 0;
        p1 = false;
    }

  private:
    GameManager() = default;
};
