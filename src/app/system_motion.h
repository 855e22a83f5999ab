// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {

// Whether the system the game runs on asks for less motion: `prefers-reduced-motion` in the
// browser; on the desktop GNOME's animations switch (org.gnome.desktop.interface
// enable-animations), read through GSettings only when its schema is installed. False
// wherever neither can be read.
bool systemAsksForLessMotion();

}  // namespace spud
