#pragma once
// The session's game record: what the recorder is told of the board, and the <base>.sgf
// written at "Stop".
#include "model/board.h"
#include "session/session.h"
#include "sgf/go_board.h"

// The stones standing on -gridmax..+gridmax (captured ones are not on the board).
BoardPosition LivePosition(const PointGrid& top, int gridmax);
// A fresh record for the board size the options hold, with the given root properties.
void StartSessionRecord(Session& session, std::vector<SgfProperty> rootProperties = {});
// Finishes the record and writes it as <base>.sgf (part of Stop's save point); a file
// failure as OnFileFailure.
void WriteSessionRecord(Session& session);
