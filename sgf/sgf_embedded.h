#pragma once
// A game record embedded in a web page, as <script type="application/x-go-sgf">…</script>
// (the book's page carries its game so): the page can be read as the game itself.
#include <string>

// When bytes is a web page holding such an element, everything outside the element's
// content becomes blanks (line ends kept, so that an error names the page's own line and
// column) and true is returned; otherwise bytes is left as it is.
bool KeepEmbeddedRecord(std::string& bytes);
