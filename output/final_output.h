#pragma once
#include <cstdint>
#include <string>

// Gathers p1..pP and v1..vV into the final files that the four options choose.
void AssembleOutput(std::uint32_t variationCount, std::uint32_t mainCount, bool eps, bool printable,
                    bool withComments, bool separateFiles, const std::string& baseName);
