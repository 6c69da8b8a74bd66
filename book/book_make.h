#pragma once
// The book module's work: the PDF and the web page of a job.
#include "book/book.h"

BookResult MakeBook(const BookJob& job);
