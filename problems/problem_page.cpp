/*
 * Builds the HTML page of a problem sheet as one string, the problems first and then their
 * answers. ProblemPage runs Entries once for each part, and Entries pairs each entry with the
 * drawing at the same index. Sheet text is escaped on the way in, while drawings go in as markup
 * through InlineSvg. All drawings share one document, so their ids get a prefix made of the part
 * and the position.
 */
#include "problems/problem_page.h"

#include <string_view>

namespace {

// Works in a single pass over the input, so the ampersand of an entity just written is not escaped
// a second time.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A paragraph's line breaks kept as breaks.
std::string Paragraph(std::string_view text) {
  std::string out = "<p>";
  std::size_t start = 0;
  // The last piece is the one with no line end after it, so empty text still gives an empty
  // paragraph and a trailing line end gives a final break.
  while (true) {
    const std::size_t end = text.find('\n', start);
    out += Escaped(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    if (end == std::string_view::npos) break;
    out += "<br>";
    start = end + 1;
  }
  return out + "</p>\n";
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text. The replacements used here contain the text they
  // replace, so searching from the same place would never end; from must not be empty for the same
  // reason.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Each figure keeps the size it has on paper, so that its stones are the size of every
// other figure's; only a figure wider than the screen shrinks to it.
constexpr const char* Style = R"(
body { margin: 0; padding: 1rem; background: #202124; color: #e8eaed;
       font-family: "Nimbus Sans", Helvetica, Arial, sans-serif; line-height: 1.4; }
h1 { font-size: 1.5rem; margin: 1rem 0; }
.sheet { display: grid; grid-template-columns: repeat(auto-fill, minmax(15rem, 1fr)); gap: 1.5rem; }
.entry { min-width: 0; }
.entry h2 { font-size: 1.1rem; margin: 0 0 .4rem; }
.entry h2 a { color: inherit; text-decoration: none; }
.entry p { margin: .4rem 0; overflow-wrap: anywhere; }
.figure { background: #fff; padding: .5rem; border-radius: 3px; }
.figure svg { display: block; max-width: 100%; height: auto; margin: 0 auto; }
)";

// Each problem's heading leads to its answer, and the answer's back to the problem.
void Entries(std::string& out, const std::vector<SheetEntry>& entries, const std::vector<std::string>& svgs,
             const std::string& prefix, bool answers) {
  out += "<div class=\"sheet\">\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SheetEntry& entry = entries[i];
    // Only the first entry of a run gets the id and the link: groups 1, 1, 2 put them on the first
    // and third entries. Entries of a group must stay adjacent, or an id would appear twice.
    const bool first = i == 0 || entries[i - 1].group != entry.group;
    const std::string group = std::to_string(entry.group);
    out += "<section class=\"entry\">\n<h2>";
    if (first)
      out += std::string("<a id=\"") + (answers ? "answer-" : "problem-") + group + "\" href=\"#" +
             (answers ? "problem-" : "answer-") + group + "\">" + Escaped(entry.heading) + "</a>";
    else
      out += Escaped(entry.heading);
    out += "</h2>\n";
    // The comparison counts as 0 or 1, so exactly one leading space is skipped if there is one.
    // The empty check has to come first, as front() needs a character.
    if (!entry.headingTail.empty()) out += Paragraph(entry.headingTail.substr(entry.headingTail.front() == ' '));
    out += "<div class=\"figure\">";
    // With fewer drawings than entries, the remaining figures stay empty. The second problem's
    // prefix is "p2-"; the dash keeps prefixes such as p1 and p11 from running into the ids that
    // follow.
    if (i < svgs.size()) out += InlineSvg(svgs[i], prefix + std::to_string(i + 1) + "-");
    out += "</div>\n";
    for (const std::string& paragraph : entry.paragraphs) out += Paragraph(paragraph);
    out += "</section>\n";
  }
  out += "</div>\n";
}

}  // namespace

std::string InlineSvg(const std::string& svg, const std::string& prefix) {
  std::string out = svg;
  // An XML declaration may stand only at the very start of a document, so it cannot come along
  // into the middle of a page.
  if (out.rfind("<?xml", 0) == 0) out.erase(0, out.find("?>") + 2);
  while (!out.empty() && (out.front() == '\n' || out.front() == '\r')) out.erase(0, 1);
  // An id and the references to it must change together, or a drawing would lose what it refers
  // to: with "p2-", the id "clip" becomes "p2-clip" in all three forms. The match is textual and
  // expects double quotes around ids and links, and none inside url().
  ReplaceAll(out, "id=\"", "id=\"" + prefix);
  ReplaceAll(out, "href=\"#", "href=\"#" + prefix);
  ReplaceAll(out, "url(#", "url(#" + prefix);
  return out;
}

std::string ProblemPage(const ProblemSheet& sheet, const std::vector<std::string>& problemSvgs,
                        const std::vector<std::string>& answerSvgs) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>Problems</title>\n<style>";
  out += Style;
  out += "</style>\n</head>\n<body>\n<h1 id=\"problems\">Problems</h1>\n";
  // Positions start at 1 in both parts, so the letters p and a keep their drawing ids apart.
  Entries(out, sheet.problems, problemSvgs, "p", false);
  out += "<h1 id=\"answers\">Answers</h1>\n";
  Entries(out, sheet.answers, answerSvgs, "a", true);
  out += "</body>\n</html>\n";
  return out;
}
