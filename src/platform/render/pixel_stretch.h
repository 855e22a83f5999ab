// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <vector>

#include "platform/render/pixel_transform.h"

namespace spud {

// Stretches a picture (alpha in the top byte) to width x height with the linear filter of
// SDL's software renderer, to the byte (as SDL filters with SSE2: the mix down two rows is
// kept whole for the mix across), and blends a part of the result over `out` as
// blendOver() does, a row at a time: no stretched picture is ever made whole. The part is
// the out.width x out.height pixels from (left, top) of the stretched picture. The rows it
// works in are kept, so a copy made every frame allocates nothing.
class LinearStretch {
  public:
    void blendOver(const PixelsIn& source, int width, int height, int left, int top,
                   const PixelsOut& out);

  private:
    std::vector<std::uint64_t> columns_;  // a row of source columns, mixed between two rows
    std::vector<std::uint32_t> row_;      // a row of the stretched part
    std::vector<int> at_;                 // the column each target column mixes from
    std::vector<std::uint32_t> weights_;  // and the shares of it and the next
};

}  // namespace spud
