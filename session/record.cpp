#include "session/record.h"

#include "files/text_file.h"

BoardPosition LivePosition(const PointGrid& top, int gridmax) {
  // The grid and the position index their 19x19 cells alike: column by column, row within.
  BoardPosition position;
  for (int column = -gridmax; column <= gridmax; ++column) {
    const std::size_t first = BoardPosition::Index(column, -gridmax);
    const std::size_t last = BoardPosition::Index(column, gridmax);
    for (std::size_t cell = first; cell <= last; ++cell) {
      const StoneRecord* stone = top.cells[cell];
      if (stone != nullptr && stone->captured == 0) position.cells[cell] = stone->colour == Black ? BlackStone : WhiteStone;
    }
  }
  return position;
}

void StartSessionRecord(Session& session, std::vector<SgfProperty> rootProperties) {
  session.bookLog.rootProperties = rootProperties;
  StartRecord(session.record, 2 * session.options.gridmax + 1, std::string("tavorn:") + TavornVersion,
              std::move(rootProperties));
}

void WriteSessionRecord(Session& session) {
  FinishRecord(session.record);
  FileJob job(session.files);
  TextFile file = job.Create(session.options.baseName + ".sgf");
  WriteText(file, WriteRecord(session.record));
  CloseTextFile(file);
  OnFileFailure(session, job.failure());
}
