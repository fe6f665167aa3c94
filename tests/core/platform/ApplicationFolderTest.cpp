/*
 * Tests how ApplicationFolder and ApplicationFolderOf choose the folder that holds the definition
 * files. A non-empty TAVO_HOME comes first: it is resolved against the current directory and has
 * any trailing slash dropped. Otherwise RegPC.def beside the program, or in share/tavo under the
 * program's prefix, decides, and with neither the result is the program's own folder. HomeVariable
 * restores TAVO_HOME afterwards, so no test leaks the variable into another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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
  // Empty when TAVO_HOME was unset at construction; the destructor then unsets it again.
  std::optional<std::string> saved_;
};

TEST(ApplicationFolder, HomeVariableFirstThenTheProgramsFolder) {
  HomeVariable home;
  // A trailing slash is dropped, a relative value is taken from the current directory, and an
  // empty value counts as unset.
  home.Set("/opt/Tavo/");
  EXPECT_EQ(ApplicationFolder(), "/opt/Tavo");
  home.Set("rel");
  EXPECT_EQ(ApplicationFolder(), (std::filesystem::current_path() / "rel").string());
  home.Set("");
  EXPECT_EQ(ApplicationFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  home.Unset();
  EXPECT_EQ(ApplicationFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

// An installed program finds the definition files in share/tavo when none lie beside
// it; files beside it, or $TAVO_HOME, come first.
TEST(ApplicationFolder, InstalledProgramFindsTheDefinitionFilesInShare) {
  HomeVariable home;
  home.Unset();
  // The process id keeps concurrent runs from sharing one prefix.
  const auto prefix = std::filesystem::temp_directory_path() / ("tavo_prefix_" + std::to_string(getpid()));
  const auto bin = prefix / "bin";
  const auto share = prefix / "share" / "tavo";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(share);
  // A trailing slash on the program folder is dropped as well.
  EXPECT_EQ(ApplicationFolderOf(bin.string() + "/"), bin.string()) << "no files anywhere: the program's folder";
  std::ofstream(share / "RegPC.def") << "";
  // share/tavo is looked for under the parent of the program folder.
  EXPECT_EQ(ApplicationFolderOf(bin.string()), share.string());
  home.Set(prefix.c_str());
  EXPECT_EQ(ApplicationFolderOf(bin.string()), prefix.string());
  home.Unset();
  // A RegPC.def beside the program wins over the one in share/tavo.
  std::ofstream(bin / "RegPC.def") << "";
  EXPECT_EQ(ApplicationFolderOf(bin.string()), bin.string());
  std::filesystem::remove_all(prefix);
}

TEST(ApplicationFolder, JoinPathAddsOneSeparator) {
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  // The root folder must not produce a doubled slash.
  EXPECT_EQ(JoinPath("/", "RegPC.def"), "/RegPC.def");
}

}  // namespace
}  // namespace tavo
