#include "book/book_make.h"

#include "book/book_html.h"
#include "book/book_pdf.h"

BookResult MakeBook(const BookJob& job) {
  BookResult result;
  const FontLoad fonts = LoadFonts();
  if (!fonts.error.empty()) {
    result.error = fonts.error;
    return result;
  }
  if (job.pdf) result.error = MakeBookPdf(job, *fonts.fonts, result.pdf);
  if (result.error.empty() && job.html) result.error = MakeBookHtml(job, *fonts.fonts, result.html);
  if (!result.error.empty()) result.pdf.clear(), result.html.clear();
  return result;
}
