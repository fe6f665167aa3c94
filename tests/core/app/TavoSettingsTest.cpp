// The settings file tavo.def: read as the window program always has, written back so
// that it reads the same.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/TavoSettings.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

TEST(TavoSettings, LinesToFlagsAndNotes) {
  struct {
    const char* what;
    std::string file;
    bool autoRun;
    bool minimise;
    const char* autoRunNote;
    const char* minimiseNote;
  } cases[] = {
      {"on and off", "TAVO settings\r\n1\tauto run\r\n0\tminimise\r\n", true, false, "auto run", "minimise"},
      {"only the first byte counts", "x\r\n10\ta\r\n01\tb\r\n", true, false, "a", "b"},
      {"a blank before the 1 is off", "x\r\n 1\ta\r\n1,b\r\n", false, true, "a", "b"},
      // A line with a token but nothing after it stores nothing: the next rest moves up.
      {"a missing note shifts the next", "x\r\n1\r\n1\tlast\r\n", true, true, "last", ""},
      {"an empty second line is skipped", "x\r\n\r\n1\tthird\r\n", false, true, "third", ""},
      {"the rest keeps what follows the token's delimiter", "x\r\n1,,note, more\r\n", true, false, ",note, more", ""},
      {"no first line", "", false, false, "", ""},
  };
  for (const auto& c : cases) {
    const TavoSettings s = ParseSettings(c.file);
    EXPECT_EQ(s.autoRun, c.autoRun) << c.what;
    EXPECT_EQ(s.minimiseAtStart, c.minimise) << c.what;
    EXPECT_EQ(s.autoRunNote, c.autoRunNote) << c.what;
    EXPECT_EQ(s.minimiseNote, c.minimiseNote) << c.what;
  }
  const TavoSettings first = ParseSettings("  first token here\r\n1\tn\r\n0\tm\r\n");
  EXPECT_EQ(first.settingsFirstToken, "first");
  EXPECT_EQ(first.settingsLine1, "  first token here\n");
}

TEST(TavoSettings, AcceptedUnchangedWritesTheSameLinesBack) {
  const std::string file = "TAVO settings\r\n1\tauto run\r\n0\tminimise at start\r\n";
  EXPECT_EQ(SettingsText(ParseSettings(file)), file);
  // Lines are read 99 bytes at a time: a longer first line goes on in the next piece.
  const std::string longLine = std::string(120, 'L') + "\r\n1\ta\r\n0\tb\r\n";
  const TavoSettings cut = ParseSettings(longLine);
  EXPECT_EQ(cut.settingsLine1, std::string(99, 'L'));
  EXPECT_FALSE(cut.autoRun) << "the second piece is the rest of line 1";
}

TEST(TavoSettings, AMissingFileReadsNothingAndIsWrittenAnewSoThatItReadsBack) {
  test::TempDir dir;
  const std::string path = dir.File(kSettingsFileName);
  EXPECT_FALSE(ReadSettingsFile(path));
  TavoSettings s;
  s.autoRun = true;
  ASSERT_FALSE(WriteSettingsFile(path, s));
  EXPECT_EQ(test::ReadAll(path), "TAVO settings\r\n1\t\r\n0\t\r\n");
  const auto back = ReadSettingsFile(path);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->autoRun) << "a setting made without a settings file sticks";
  EXPECT_FALSE(back->minimiseAtStart);
  EXPECT_TRUE(ReadSettingsFile(test::ResourcePath("tavo.def")));
}

}  // namespace
}  // namespace tavo
