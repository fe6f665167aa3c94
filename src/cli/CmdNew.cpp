// Placeholder until the new command is built; its owner replaces this file.
#include <iostream>

#include "cli/Commands.h"

namespace tavo::cli {

int RunNew(const CommonArgs&, const NewArgs&) {
  std::cerr << "tavo-cli new: not available yet\n";
  return 2;
}

}  // namespace tavo::cli
