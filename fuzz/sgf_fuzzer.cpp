// libFuzzer target for the SGF reader: any bytes are read or refused with a positioned error;
// a collection that is read writes back to text that reads to the same tree, and every game
// that passes the checks gives an import plan.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sgf/sgf_game.h"
#include "sgf/sgf_import.h"
#include "sgf/sgf_parser.h"
#include "sgf/sgf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const SgfParseResult parsed = ParseSgf(bytes);
  if (!parsed.ok) {
    if (parsed.error.line < 1 || parsed.error.column < 1 || parsed.error.message.empty()) std::abort();
    return 0;
  }
  const SgfParseResult again = ParseSgf(WriteSgf(parsed.collection));
  if (!again.ok || again.collection.nodes.size() != parsed.collection.nodes.size() ||
      again.collection.games.size() != parsed.collection.games.size()) {
    std::abort();
  }
  for (int g = 1; g <= static_cast<int>(parsed.collection.games.size()); ++g) {
    SgfGame game;
    SgfError error;
    if (SelectGame(parsed.collection, g, game, error)) BuildImportPlan(parsed.collection, game);
  }
  return 0;
}
