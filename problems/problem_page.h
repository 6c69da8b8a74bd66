#pragma once
// The problem sheets as one web page: the problems, then the answers, each figure an inline
// SVG on its white paper, on a dark page that reflows from phone to desktop. Self-contained:
// nothing of it is fetched from anywhere.
#include <string>
#include <vector>

#include "problems/problem_sheet.h"

// problemSvgs and answerSvgs: one SVG document per entry of the sheet, in order.
std::string ProblemPage(const ProblemSheet& sheet, const std::vector<std::string>& problemSvgs,
                        const std::vector<std::string>& answerSvgs);

// An SVG document made fit to stand inside a page beside others: its XML declaration
// dropped, and every id (and every reference to one) given the prefix, so that the glyphs
// of one figure never stand for another's.
std::string InlineSvg(const std::string& svg, const std::string& prefix);
