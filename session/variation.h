#pragma once
#include "model/board.h"
#include "session/session.h"

// Runs a variation on a board of its own built from the enclosing position, which is only
// read, until "Stop" inside it (or a close), then saves it. colour: the enclosing game's
// next move's colour.
void RunVariation(Session& session, const PointGrid& chain, const PointGrid& top, Colour colour);
