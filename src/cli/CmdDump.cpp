// Placeholder until the dump command is built; its owner replaces this file.
#include <iostream>

#include "cli/Commands.h"

namespace tavo::cli {

int RunDump(const CommonArgs&, const DumpArgs&) {
  std::cerr << "tavo-cli dump: not available yet\n";
  return 2;
}

}  // namespace tavo::cli
