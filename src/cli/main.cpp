/*
 * Passes the arguments after the program name to RunBatchTool and returns its result as the exit
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return klatkarz::cli::RunBatchTool(args, std::cout, std::cerr);
}
