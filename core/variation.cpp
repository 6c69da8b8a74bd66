#include "core/variation.h"

// Placeholder until variations land.
void RunVariation(const PointGrid&, const PointGrid&, Colour) {}
