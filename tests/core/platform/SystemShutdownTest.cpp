// A program's shutdown request with TAVO_NO_SHUTDOWN=1: logged, coalesced, never acted on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/SystemShutdown.h"

namespace tavo {
namespace {

TEST(SystemShutdown, DisabledRequestsAreLoggedAtMostOnceASecond) {
  ASSERT_EQ(setenv("TAVO_NO_SHUTDOWN", "1", 1), 0);
  std::vector<std::string> lines;
  SystemShutdown shutdown([&](const std::string& line) { lines.push_back(line); });
  for (int scan = 0; scan < 50; ++scan) shutdown.Request();  // SDN 1 on for a second of scans
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("TAVO_NO_SHUTDOWN=1"), std::string::npos);
}

}  // namespace
}  // namespace tavo
