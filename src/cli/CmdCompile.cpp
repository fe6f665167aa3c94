// Placeholder until the compile command is built; its owner replaces this file.
#include <iostream>

#include "cli/Commands.h"

namespace tavo::cli {

int RunCompile(const CommonArgs&, const CompileArgs&) {
  std::cerr << "tavo-cli compile: not available yet\n";
  return 2;
}

}  // namespace tavo::cli
