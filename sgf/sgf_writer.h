#pragma once
#include <string>

#include "sgf/sgf_tree.h"

// The collection as SGF text: values written as they are stored (raw, already escaped),
// lines broken between nodes and properties once they pass about 70 characters, and every
// variation in parentheses. Iterative, so any depth of nesting is written.
std::string WriteSgf(const SgfCollection& collection);
