#pragma once
// Runs the built tavo-cli for the end-to-end tests, with an application folder that
// holds the bundled definition files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace tavo::test {

inline CliResult RunCli(const TempDir& dir, const std::string& args) { return RunProgram(TAVO_CLI, dir, args); }

// `home` is the application folder (RegPC.def, FunPC.def, CmtPC.CMT); `io` takes the
// program's output.
class CliFolders : public ::testing::Test {
 protected:
  CliFolders() {
    for (const char* f : {"RegPC.def", "FunPC.def", "CmtPC.CMT"})
      std::filesystem::copy_file(ResourcePath(f), home.File(f));
  }
  std::string Home() const { return " --home " + home.Path().string(); }
  // Creates project `name` in the application folder with tavo-cli new; gives its file.
  std::string NewProject(const std::string& name, const std::string& options) {
    const CliResult created = RunCli(io, "new " + name + " " + options + Home());
    EXPECT_EQ(created.status, 0) << created.err;
    return home.File(name + "/" + name + ".tav");
  }

  TempDir home;
  TempDir io;
};

}  // namespace tavo::test
