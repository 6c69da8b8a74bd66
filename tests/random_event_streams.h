#pragma once
// Long streams of random events for the executable's event script, from a fixed seed:
// clicks anywhere, every key code as labels and in the dialog's fields, variations nested
// deep, saves and "New". A model of the program's modes follows the stream so that a run's
// checks know which diagrams it saved. The same seed gives the same streams.
#include <cstdint>
#include <random>
#include <string>

// What the program's state is, as far as the files depend on it.
struct RandomRunModel {
  int depth = 0;
  bool eps = true;
  bool separate = true;
  bool comments = false;
  int gridmax = 9;
  std::string base = "default";
  unsigned mainCount = 0;
  unsigned variationCount = 0;
};

class RandomEventGenerator {
 public:
  // autosave: the dialog sets a short autosave interval (1 to 12) instead of switching it
  // off, for runs whose diagrams the model need not count.
  explicit RandomEventGenerator(std::uint32_t seed, bool autosave = false) : random_(seed), autosave_(autosave) {}

  // One run's events, one a line, ending with the run's "Stop"s or, now and then, with the
  // script simply used up. The model is the state at the end. Each call goes on along the
  // seed's sequence.
  std::string Run(int events, RandomRunModel& model);

 private:
  std::mt19937 random_;
  bool autosave_ = false;
};
