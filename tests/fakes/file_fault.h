#pragma once
// The one fault a test file system can be armed with: the nth operation of a kind, or the
// nth of any kind, counting from when it is armed, fails with errnum.
struct FileFault {
  enum class Operation { Create, Open, Read, Write, Close, Barrier, Any };

  // nth 1 is the next operation; nth 0 clears. A later call replaces the armed fault.
  void Arm(Operation operation, int nth, int errnum);
  // Counts one operation: errnum when it is the armed one, else 0.
  int Count(Operation operation);

  int operations = 0;  // done so far, of every kind
  Operation kind = Operation::Any;
  int left = 0;
  int errnum = 0;
};
