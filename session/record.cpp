#include "session/record.h"

#include "files/text_file.h"

BoardPosition LivePosition(const PointGrid& top, int gridmax) {
  BoardPosition position;
  for (int column = -gridmax; column <= gridmax; ++column) {
    for (int row = -gridmax; row <= gridmax; ++row) {
      const StoneRecord* stone = top(column, row);
      if (stone == nullptr || stone->captured != 0) continue;
      position.Set(BoardPoint{column, row}, stone->colour == Black ? BlackStone : WhiteStone);
    }
  }
  return position;
}

void StartSessionRecord(Session& session, std::vector<SgfProperty> rootProperties) {
  StartRecord(session.record, 2 * session.options.gridmax + 1, std::string("tavorn:") + TavornVersion,
              std::move(rootProperties));
}

void WriteSessionRecord(Session& session) {
  FinishRecord(session.record);
  FileJob job(session.files);
  TextFile file = job.Create(session.options.baseName + ".sgf");
  WriteText(file, WriteRecord(session.record));
  CloseTextFile(file);
  EndRunOnFileFailure(job.failure());
}
