#include "output/diagram_save.h"

// Placeholder until the diagram save lands.
void SaveDiagram(PointGrid&, PointGrid&, MarkList& marks, bool isVariation, std::uint32_t& variationCount,
                 std::uint32_t& mainCount) {
  (isVariation ? variationCount : mainCount) += 1;
  marks.count = 0;
}
