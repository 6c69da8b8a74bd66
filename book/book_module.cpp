// The book module's entry.
#include <type_traits>

#include "book/book_make.h"

extern "C" __attribute__((visibility("default"))) void tavorn_make_book_v1(const BookJob* job, BookResult* result) {
  *result = MakeBook(*job);
}

// The program calls the entry through BookModuleEntryFunction.
static_assert(std::is_same_v<BookModuleEntryFunction, decltype(&tavorn_make_book_v1)>);
