#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screen/options_dialog.h"

namespace {

TEST(OptionsDialogTest, NumberTextConversion) {
  struct Case {
    std::string text;
    bool ok;
    std::uint16_t value;
  };
  const Case cases[] = {
      {"7", true, 7},       {"0", true, 0},        {"100", true, 100},   {"  42", true, 42},
      {"+5", true, 5},      {"-1", true, 65535},   {"-99", true, 65437}, {"$1F", true, 31},
      {"$ff", true, 255},   {"-$1", true, 65535},  {" +$A", true, 10},   {"65535", true, 65535},
      {"", false, 0},       {"   ", false, 0},     {"-", false, 0},      {"+", false, 0},
      {"$", false, 0},      {"-$", false, 0},      {"abc", false, 0},    {"7 ", false, 0},
      {"1a", false, 0},     {"$G", false, 0},      {"--1", false, 0},    {"$-1", false, 0},
      {"\r", false, 0},     {"\b12", false, 0},    {"65536", false, 0},
  };
  for (const Case& k : cases) {
    std::uint16_t value = 1234;
    EXPECT_EQ(TryConvertNumberText(k.text, value), k.ok) << '"' << k.text << '"';
    EXPECT_EQ(value, k.ok ? k.value : 1234) << '"' << k.text << '"';
  }
}

}  // namespace
