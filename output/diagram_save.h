#pragma once
#include <cstdint>

#include "files/file_system.h"
#include "files/text_file.h"
#include "model/board.h"
#include "model/options.h"

// Writes p<N>.par/p<N>.st (or v<N>... for a variation) from the board as it stands. Only
// the count of the diagram's kind changes (by one); the board is only read. What follows a
// save on the board and the screen (clearing the marks, carrying over, redrawing) is the
// caller's. Stops at the first file operation that fails and returns it; the files written
// before it are left as they are.
FileResult SaveDiagram(FileSystem& fs, const PointGrid& chain, const PointGrid& top, const MarkList& marks,
                       bool isVariation, std::uint32_t& variationCount, std::uint32_t& mainCount,
                       const Options& options);
