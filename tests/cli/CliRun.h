#pragma once
// Runs the built tavo-cli for the end-to-end tests.
#include <string>

#include "support/TestSupport.h"

namespace tavo::test {

inline CliResult RunCli(const TempDir& dir, const std::string& args) { return RunProgram(TAVO_CLI, dir, args); }

}  // namespace tavo::test
