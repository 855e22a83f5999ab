// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {

// An exception nothing caught (one thrown on a helper thread, or out of a destructor) ends the
// program with one line naming it and exit code 1, never with an abort and a core dump.
void installLastResortHandler();

}  // namespace spud
