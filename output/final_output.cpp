#include "output/final_output.h"

// Placeholder until the final output lands.
void AssembleOutput(std::uint32_t, std::uint32_t, bool, bool, bool, bool, const std::string&) {}
