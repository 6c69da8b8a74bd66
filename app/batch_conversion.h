#pragma once
// tavorn --convert of many games in one process: each game's files in a folder of its own
// under the output folder, several games at once. Every game is converted by a session of
// its own through a file system bound to its folder, exactly as a single conversion of it
// into that folder, so its files are byte for byte the same.
#include "app/command_line.h"
#include "model/options.h"
#include "session/book_files.h"
#include "session/image_files.h"

// The exit code: 0 when every game was converted, 2 when some were refused (bad or
// unreadable input) or the batch could not start, 1 when a file operation failed, 128 and
// the signal's number when SIGINT, SIGTERM or SIGHUP stopped it (the games under way are
// finished first). One line on standard error for each refused or failed game, and a
// summary line at the end.
// book: each game's book too, when it asks for one.
int RunBatchConversion(const CommandLine& line, const Options& startOptions, const ImageFormats& images,
                       const BookRequest& book);
