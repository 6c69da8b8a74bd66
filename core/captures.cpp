/*
 * Answers each liberty question with true, leaves the grids untouched and sets a collected group's
 * last to 0.
 */
#include "core/captures.h"

// Placeholder until the capture rules land.
void CheckCaptures(PointGrid&, int, int) {}
bool PointHasLiberty(const PointGrid&, int, int) { return true; }
void CollectGroup(PointGrid&, int, int, GroupList& group) { group.last = 0; }
bool GroupHasLiberty(PointGrid&, int, int) { return true; }
void CaptureGroup(PointGrid&, int, int) {}
