#pragma once
// What differs between two folders of one recorded stream (see recorded_run.h): the exit
// code, each console stream, each file written and each screen shot.
#include <string>
#include <vector>

// One line for each difference, naming what differs and where it first does; none when the
// run now is the run recorded. Shots are compared by their pixels, not their bytes.
std::vector<std::string> RunDifferences(const std::string& recordedDir, const std::string& dirNow);
