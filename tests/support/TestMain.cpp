// Every test program starts here: whatever a test runs can neither shut the machine
// down nor touch the shared block of a controller running on this machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runtime/CSharedRegisters.h"

int main(int argc, char** argv) {
  ::setenv("TAVO_NO_SHUTDOWN", "1", 1);
  const std::string block = std::string(tavo::kTestSharedBlockPrefix) + "_" + std::to_string(::getpid());
  ::setenv(tavo::kTestSharedBlockVariable, block.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
