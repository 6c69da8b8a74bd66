// Files that behave in documents: the line work as the PDF and the SVG hold it (every line
// exactly horizontal or vertical, none thinner than 0.25 pt), the SVG's white paper, and the
// resolution the PNG gives a word processor.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support.h"

namespace {

// The PDF's content streams, inflated.
std::vector<std::string> ContentStreams(const std::string& pdf) {
  std::vector<std::string> streams;
  for (std::size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 6)) {
    if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
    std::size_t begin = at + 6;
    if (pdf.compare(begin, 2, "\r\n") == 0) begin += 2;
    else if (pdf[begin] == '\n') begin += 1;
    else continue;
    const std::size_t end = pdf.find("endstream", begin);
    if (end == std::string::npos) break;
    std::string out(1 << 22, '\0');
    uLongf length = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(pdf.data() + begin),
                   end - begin) == Z_OK) {
      out.resize(length);
      streams.push_back(out);
    }
  }
  return streams;
}

struct LineWork {
  int segments = 0;     // "x y m x y l" pairs
  int slanted = 0;      // of those, neither horizontal nor vertical
  int strokes = 0;      // line widths set
  double thinnest = 1e9;  // points
  bool unitScale = true;  // every cm keeps points as points
};

bool Number(const std::string& token, double& value) {
  char* end = nullptr;
  value = std::strtod(token.c_str(), &end);
  return !token.empty() && end == token.c_str() + token.size();
}

LineWork PdfLineWork(const std::string& pdf) {
  LineWork work;
  for (const std::string& stream : ContentStreams(pdf)) {
    std::istringstream in(stream);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      double v[6];
      if (tokens[i] == "w" && i >= 1 && Number(tokens[i - 1], v[0])) {
        ++work.strokes;
        work.thinnest = std::min(work.thinnest, v[0]);
      } else if (tokens[i] == "cm" && i >= 6) {
        for (int k = 0; k < 6; ++k) Number(tokens[i - 6 + static_cast<std::size_t>(k)], v[k]);
        work.unitScale = work.unitScale && std::fabs(std::fabs(v[0]) - 1) < 1e-9 && std::fabs(std::fabs(v[3]) - 1) < 1e-9;
      } else if (tokens[i] == "l" && i >= 5 && tokens[i - 3] == "m" && Number(tokens[i - 5], v[0]) &&
                 Number(tokens[i - 4], v[1]) && Number(tokens[i - 2], v[2]) && Number(tokens[i - 1], v[3])) {
        ++work.segments;
        work.slanted += v[0] != v[2] && v[1] != v[3] ? 1 : 0;
      }
    }
  }
  return work;
}

// The SVG's stroked paths: their widths through their transform, and their M..L segments.
LineWork SvgLineWork(const std::string& svg) {
  LineWork work;
  for (std::size_t at = svg.find("<path style=\"fill:none;"); at != std::string::npos;
       at = svg.find("<path style=\"fill:none;", at + 1)) {
    const std::size_t end = svg.find("/>", at);
    const std::string path = svg.substr(at, end - at);
    double width = 0, a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    const std::size_t w = path.find("stroke-width:");
    if (w == std::string::npos || std::sscanf(path.c_str() + w, "stroke-width:%lf", &width) != 1) continue;
    const std::size_t m = path.find("transform=\"matrix(");
    if (m != std::string::npos) std::sscanf(path.c_str() + m, "transform=\"matrix(%lf,%lf,%lf,%lf,%lf,%lf)", &a, &b, &c, &d, &e, &f);
    work.unitScale = work.unitScale && b == 0 && c == 0 && std::fabs(std::fabs(a) - std::fabs(d)) < 1e-9;
    ++work.strokes;
    work.thinnest = std::min(work.thinnest, width * std::fabs(a));
    const std::size_t data = path.find(" d=\"");
    std::istringstream in(path.substr(data + 4, path.find('"', data + 4) - data - 4));
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    for (std::size_t i = 0; i + 5 < tokens.size(); ++i) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (tokens[i] == "M" && tokens[i + 3] == "L" && Number(tokens[i + 1], x1) && Number(tokens[i + 2], y1) &&
          Number(tokens[i + 4], x2) && Number(tokens[i + 5], y2)) {
        ++work.segments;
        work.slanted += x1 != x2 && y1 != y2 ? 1 : 0;
      }
    }
  }
  return work;
}

void ExpectPrintGrade(const LineWork& work, int leastSegments, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_TRUE(work.unitScale);
  EXPECT_GE(work.segments, leastSegments);
  EXPECT_EQ(work.slanted, 0);
  EXPECT_GT(work.strokes, 0);
  EXPECT_GE(work.thinnest, 0.25 - 1e-6);
}

}  // namespace

TEST(DiagramLines, PdfAndSvgLinesAreStraightAndAtLeastAQuarterPoint) {
  struct Case {
    const char* sgf;
    const char* flags;
    int gridLines;  // vertical and horizontal lines of the board shown
  } cases[] = {
      {"(;GM[1]SZ[19];B[pd];W[dp])", "", 38},
      {"(;GM[1]SZ[9];B[cc];W[gg])", "", 18},
      {"(;GM[1]SZ[13];B[cc];W[jj])", "--coords", 26},
      {"(;GM[1]SZ[19];B[pd];W[qf];B[nc])", "--region auto", 7 + 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sgf) + " " + c.flags);
    ScratchDir dir;
    WriteWholeFile(dir / "g.sgf", c.sgf);
    const RunResult run = RunTavornWith(dir.path(), std::string("--convert g.sgf --pdf --svg ") + c.flags);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectPrintGrade(PdfLineWork(ReadWholeFile(dir / "p1.pdf")), c.gridLines, "PDF");
    ExpectPrintGrade(SvgLineWork(ReadWholeFile(dir / "p1.svg")), c.gridLines, "SVG");
  }
}

// On a dark page the SVG keeps its white paper, unless --transparent asks for none.
TEST(DiagramLines, SvgPaperIsWhiteUnlessTransparent) {
  ScratchDir dir;
  WriteWholeFile(dir / "g.sgf", "(;GM[1]SZ[9];B[cc];W[gg])");
  ASSERT_EQ(RunTavornWith(dir.path(), "--convert g.sgf --svg").exitCode, 0);
  ASSERT_EQ(RunTavornWith(dir.path(), "--convert g.sgf --svg --transparent --output-dir t").exitCode, 0);
  for (const bool transparent : {false, true}) {
    SCOPED_TRACE(transparent);
    const std::string folder = transparent ? dir / "t" : dir.path();
    // The paper: a white rectangle the size of the page, drawn first.
    const std::string svg = ReadWholeFile(folder + "/p1.svg");
    const std::size_t rect = svg.find("<rect x=\"0\" y=\"0\"");
    EXPECT_EQ(rect != std::string::npos, !transparent);
    if (rect != std::string::npos) {
      EXPECT_LT(rect, svg.find("<path style=\"fill:none;"));
      EXPECT_NE(svg.find("fill:rgb(100%,100%,100%);fill-opacity:1", rect), std::string::npos);
    }
  }
}

// The PNG's pHYs chunk holds its resolution, in dots per metre.
TEST(DiagramLines, PngCarriesItsResolution) {
  for (const int dpi : {72, 150, 300}) {
    SCOPED_TRACE(dpi);
    ScratchDir dir;
    WriteWholeFile(dir / "g.sgf", "(;GM[1]SZ[9];B[cc])");
    ASSERT_EQ(RunTavornWith(dir.path(), "--convert g.sgf --png --dpi " + std::to_string(dpi)).exitCode, 0);
    const std::string png = ReadWholeFile(dir / "p1.png");
    const std::size_t at = png.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    ASSERT_LT(at, png.find("IDAT"));
    const auto word = [&](std::size_t from) {
      std::uint32_t v = 0;
      for (int k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(png[from + static_cast<std::size_t>(k)]);
      return v;
    };
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
    EXPECT_EQ(word(at + 4), perMetre);
    EXPECT_EQ(word(at + 8), perMetre);
    EXPECT_EQ(png[at + 12], 1);  // metres
    // The chunk's check sum covers its type and data.
    const auto* bytes = reinterpret_cast<const Bytef*>(png.data() + at);
    EXPECT_EQ(word(at + 13), static_cast<std::uint32_t>(crc32(0, bytes, 4 + 9)));
  }
}
