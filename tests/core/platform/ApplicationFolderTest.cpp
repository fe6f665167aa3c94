#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/ApplicationFolder.h"

namespace tavo {
namespace {

// Sets TAVO_HOME for one test and puts back what was there.
class HomeVariable {
 public:
  HomeVariable() {
    if (const char* v = std::getenv("TAVO_HOME")) saved_ = v;
  }
  ~HomeVariable() {
    if (saved_)
      ::setenv("TAVO_HOME", saved_->c_str(), 1);
    else
      ::unsetenv("TAVO_HOME");
  }
  void Set(const char* v) { ::setenv("TAVO_HOME", v, 1); }
  void Unset() { ::unsetenv("TAVO_HOME"); }

 private:
  std::optional<std::string> saved_;
};

TEST(ApplicationFolder, HomeVariableFirstThenTheProgramsFolder) {
  HomeVariable home;
  home.Set("/opt/Tavo/");
  EXPECT_EQ(ApplicationFolder(), "/opt/Tavo");
  home.Set("rel");
  EXPECT_EQ(ApplicationFolder(), (std::filesystem::current_path() / "rel").string());
  home.Set("");
  EXPECT_EQ(ApplicationFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  home.Unset();
  EXPECT_EQ(ApplicationFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

TEST(ApplicationFolder, JoinPathAddsOneSeparator) {
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/", "RegPC.def"), "/RegPC.def");
}

}  // namespace
}  // namespace tavo
