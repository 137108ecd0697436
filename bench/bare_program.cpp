// The least a C++ program does: start, write a line, end. The batch tool's start is measured
// against it.
#include <iostream>

int main() {
  std::cout << "{1}{2}a\n";
  return 0;
}
