#include "model/base_name.h"

#include <gtest/gtest.h>

#include <string>

TEST(BaseName, DiagramNamesInEitherCaseAndAfterADirectory) {
  const struct {
    const char* name;
    bool diagram;
  } cases[] = {
      {"p1", true},      {"v1", true},       {"p2", true},     {"P1", true},      {"V23", true},
      {"p0", true},      {"p007", true},     {"./p1", true},   {"sub/v4", true},  {"../p9", true},
      {"/a/b/p1", true}, {"p", false},     {"v", false},     {"", false},       {"default", false},
      {"p1a", false},    {"pv1", false},     {"x1", false},    {"p-1", false},    {"p 1", false},
      {"1p", false},     {"p1/x", false},    {"sub/p", false}, {"p1.eps", false}, {"q1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDiagramBaseName(c.name), c.diagram) << c.name;
}

TEST(BaseName, NamesWhoseFinalFilesCannotExist) {
  const std::string longest(FileNamePartLimit - LongestFinalSuffix, 'x');
  const struct {
    std::string name;
    BaseNameFault fault;
  } cases[] = {
      {"default", BaseNameFault::None},
      {"book/x", BaseNameFault::None},
      {"../x", BaseNameFault::None},
      {".x", BaseNameFault::None},
      {"...", BaseNameFault::None},
      {longest, BaseNameFault::None},
      {"a/" + longest, BaseNameFault::None},
      {longest + "x", BaseNameFault::TooLong},
      {"a/" + longest + "x", BaseNameFault::TooLong},
      {"", BaseNameFault::NoFileName},
      {"/", BaseNameFault::NoFileName},
      {"book/", BaseNameFault::NoFileName},
      {".", BaseNameFault::NoFileName},
      {"..", BaseNameFault::NoFileName},
      {"x/.", BaseNameFault::NoFileName},
      {"../..", BaseNameFault::NoFileName},
      {"p1", BaseNameFault::DiagramName},
      {"x/V7", BaseNameFault::DiagramName},
      {std::string("a\0K", 3), BaseNameFault::NulByte},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckBaseName(c.name), c.fault) << c.name;
}
