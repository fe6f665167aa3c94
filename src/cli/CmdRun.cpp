// Placeholder until the run command is built; its owner replaces this file.
#include <iostream>

#include "cli/Commands.h"

namespace tavo::cli {

int RunRun(const CommonArgs&, const RunArgs&) {
  std::cerr << "tavo-cli run: not available yet\n";
  return 2;
}

}  // namespace tavo::cli
