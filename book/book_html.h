#pragma once
// The book as one self-contained web page.
#include <string>

#include "book/book.h"
#include "render/fonts.h"

// Empty on success, with the page in out; else what could not be drawn.
std::string MakeBookHtml(const BookJob& job, const FontSet& fonts, std::string& out);
