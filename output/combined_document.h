#pragma once
// The combined file of every diagram as a conforming PostScript document: A4 pages, within
// margins that fit US letter paper too, filled column after column from the top, each
// diagram with its notes under it; every page set up on its own between %%Page comments.
// One page is an EPS file, with or without its showpage as ".EPS, printable" says; more
// pages are a document whose every page is shown.
#include <string>
#include <vector>

struct DiagramPlace {
  int page = 0;    // from 0
  int column = 0;  // from 0, left to right
  double top = 0;  // grid steps from the area's top down to the top of the diagram's box
};

// noteLines: per diagram, how many lines its notes take. Fitting is decided with the
// nominal grid step, the most it can be at any resolution, so a page holds the same
// diagrams however it is printed.
std::vector<DiagramPlace> PlaceDiagrams(int gridmax, const std::vector<int>& noteLines);

// bodies: the diagram files' lines, in order.
std::vector<std::string> CombinedDocument(int gridmax, const std::vector<std::vector<std::string>>& bodies,
                                          bool printable);
