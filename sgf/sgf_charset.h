#pragma once
#include <string>
#include <string_view>

#include "sgf/sgf_tree.h"

bool IsValidUtf8(std::string_view text);
std::string Latin1ToUtf8(std::string_view text);
// Every value of each game becomes UTF-8: a game whose root says CA[ISO-8859-1] (or Latin-1)
// is converted; under CA[UTF-8] or no CA, a value that is not valid UTF-8 is taken as
// Latin-1, the usual charset of old files; values under any other CA are left as they are.
void ConvertToUtf8(SgfCollection& collection);
