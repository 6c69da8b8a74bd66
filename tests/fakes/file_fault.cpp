/*
 * Counts down matching operations to the armed one; left then stays 0, so a fault fires once per
 * Arm.
 */
#include "tests/fakes/file_fault.h"

void FileFault::Arm(Operation operation, int nth, int errnumber) {
  kind = operation;
  left = nth > 0 ? nth : 0;
  errnum = errnumber;
}

int FileFault::Count(Operation operation) {
  ++operations;
  if (left == 0) return 0;
  if (kind != Operation::Any && kind != operation) return 0;
  if (--left != 0) return 0;
  return errnum;
}
