// Placeholder until the rebuild command is built; its owner replaces this file.
#include <iostream>

#include "cli/Commands.h"

namespace tavo::cli {

int RunRebuild(const CommonArgs&, const RebuildArgs&) {
  std::cerr << "tavo-cli rebuild: not available yet\n";
  return 2;
}

}  // namespace tavo::cli
