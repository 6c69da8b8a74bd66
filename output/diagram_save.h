#pragma once
#include <cstdint>

#include "model/board.h"

// Writes p<N>.par/p<N>.st (or v<N>...), sets the mark count to 0, then redraws the board or
// carries the position over. Only the count of the diagram's kind changes (by one).
void SaveDiagram(PointGrid& chain, PointGrid& top, MarkList& marks, bool isVariation,
                 std::uint32_t& variationCount, std::uint32_t& mainCount);
