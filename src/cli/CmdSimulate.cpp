// Placeholder until the simulate command is built; its owner replaces this file.
#include <iostream>

#include "cli/Commands.h"

namespace tavo::cli {

int RunSimulate(const CommonArgs&, const SimulateArgs&) {
  std::cerr << "tavo-cli simulate: not available yet\n";
  return 2;
}

}  // namespace tavo::cli
