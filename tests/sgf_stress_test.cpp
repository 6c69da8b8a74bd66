// Large and deep input: a long game and variations nested thousands deep go through the
// parser, the import plan, the recorder and the writer without recursion.
#include <gtest/gtest.h>

#include <string>

#include "sgf/sgf_game.h"
#include "sgf/sgf_import.h"
#include "sgf/sgf_parser.h"
#include "tests/sgf_support.h"

namespace {

// Turns a zero-based column and row into an SGF point, column first, so (0, 0) gives "aa" and (9,
// 9) gives "jj". Both must stay below 26 to remain lowercase letters.
std::string Letters(int x, int y) { return std::string{static_cast<char>('a' + x), static_cast<char>('a' + y)}; }

struct Imported {
  SgfCollection tree;
  SgfGame game;
  ImportPlan plan;
};

// Runs parse, game selection and plan in that order. Parser and selection failures are reported
// but do not stop it, so the caller's checks then work on whatever was filled in.
Imported Import(const std::string& sgf) {
  Imported imported;
  SgfParseResult parsed = ParseSgf(sgf);
  EXPECT_TRUE(parsed.ok) << parsed.error.message;
  imported.tree = std::move(parsed.collection);
  SgfError error;
  EXPECT_TRUE(SelectGame(imported.tree, 1, imported.game, error)) << error.message;
  imported.plan = BuildImportPlan(imported.tree, imported.game);
  return imported;
}

int Count(const ImportPlan& plan, ImportOpKind kind) {
  int n = 0;
  for (const ImportOp& op : plan.ops) n += op.kind == kind;
  return n;
}

}  // namespace

TEST(SgfStress, AGameOfTwentyThousandNodes) {
  std::string sgf = "(;FF[4]SZ[19]";
  // A fixed seed makes the same game on each run, and unsigned arithmetic wraps without undefined
  // behaviour. The coordinates come from shifted bits because the low bits of such a generator
  // repeat after short periods.
  unsigned state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    const int x = static_cast<int>((state >> 8) % 19);
    const int y = static_cast<int>((state >> 16) % 19);
    sgf += i % 2 == 0 ? ";B[" : ";W[";
    sgf += Letters(x, y) + "]";
    // Holds for i = 999, 1999 and so on up to 19999, which gives the 20 comments counted as
    // Properties after the round trip.
    if (i % 1000 == 999) sgf += "C[move " + std::to_string(i + 1) + "]\n";
  }
  sgf += ")";
  const Imported imported = Import(sgf);
  ASSERT_EQ(imported.tree.nodes.size(), 20001u);
  EXPECT_EQ(Count(imported.plan, ImportOpKind::Move), 20000);
  EXPECT_EQ(imported.plan.ops.back().number, 20000);
  SgfTestEditor editor(19, imported.plan.rootProperties);
  editor.Replay(imported.plan);
  const std::string exported = editor.Stop();
  const std::vector<BoardPosition> ends = DiagramEndsAsRead(exported);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(Describe(ends[0], 19), Describe(editor.diagramEnds[0], 19));
  const Imported again = Import(exported);
  EXPECT_EQ(Count(again.plan, ImportOpKind::Move), 20000);
  EXPECT_EQ(Count(again.plan, ImportOpKind::Properties), 20);
}

TEST(SgfStress, VariationsNestedFiveThousandDeep) {
  constexpr int Depth = 5000;
  std::string sgf = "(;SZ[19];B[jj]";
  // Level 0 adds "(;W[aa])(;W[hd]": the first tree is closed at once, the second stays open and
  // holds the next level. Depth closing brackets are therefore due after the loop, plus one for
  // the game.
  for (int i = 0; i < Depth; ++i) {
    // Each level: a leaf alternative first, then the line that goes deeper as a variation.
    sgf += "(;W[" + Letters(i % 19, (i / 19) % 19) + "])(;W[" + Letters((i + 7) % 19, (i / 19 + 3) % 19) + "]";
  }
  sgf += std::string(Depth, ')') + ")";
  const Imported imported = Import(sgf);
  // The root and B[jj] make 2 nodes, and each level adds 2, so 10002 in all.
  EXPECT_EQ(imported.tree.nodes.size(), static_cast<std::size_t>(2 + 2 * Depth));
  EXPECT_EQ(Count(imported.plan, ImportOpKind::BeginVariation), Depth);
  EXPECT_EQ(Count(imported.plan, ImportOpKind::EndVariation), Depth);
  SgfTestEditor editor(19);
  editor.Replay(imported.plan);
  const std::string exported = editor.Stop();
  // Each variation ends one diagram and the main line ends the last, 5001 together.
  EXPECT_EQ(editor.diagramEnds.size(), static_cast<std::size_t>(Depth + 1));
  const std::vector<BoardPosition> ends = DiagramEndsAsRead(exported);
  ASSERT_EQ(ends.size(), editor.diagramEnds.size());
  // Compares every 97th diagram, 52 of the 5001, starting with the first one saved.
  for (std::size_t i = 0; i < ends.size(); i += 97) {
    EXPECT_EQ(Describe(ends[i], 19), Describe(editor.diagramEnds[i], 19)) << "diagram " << i + 1;
  }
  const Imported again = Import(exported);
  EXPECT_EQ(Count(again.plan, ImportOpKind::BeginVariation), Depth);
}

TEST(SgfStress, NestingWithoutMovesIsNoProblemEither) {
  constexpr int Depth = 20000;
  const std::string sgf = "(;" + std::string() + [] {
    std::string inner;
    for (int i = 0; i < Depth; ++i) inner += "(;";
    return inner + std::string(Depth, ')');
  }() + ")";
  const SgfParseResult parsed = ParseSgf(sgf);
  ASSERT_TRUE(parsed.ok) << parsed.error.message;
  EXPECT_EQ(parsed.collection.nodes.size(), static_cast<std::size_t>(Depth + 1));
  // Dropping the last two brackets leaves the outer game and its outermost nested tree open, hence
  // the 2 in the message.
  const SgfParseResult unclosed = ParseSgf(sgf.substr(0, sgf.size() - 2));
  ASSERT_FALSE(unclosed.ok);
  EXPECT_NE(unclosed.error.message.find("2 game tree(s) not closed"), std::string::npos) << unclosed.error.message;
}
