// The numbered listing of a mnemonic file the user opened, and how it reaches the views.
#include <gtest/gtest.h>

#include "compiler/MnemonicFileListing.h"
#include "support/TestSupport.h"

namespace tavo::test {
namespace {

// Each line of the file, or each 255-byte piece of a longer line, gets a four-digit number, a
// colon and a blank, and always ends in CR LF, whatever line end the file used. Example: 300 bytes
// of X become piece 0001 with 255 bytes and piece 0002 with 45.
TEST(MnemonicFileListingTest, NumbersEveryPieceAndEndsItWithCrLf) {
  const std::string longLine(300, 'X');
  struct {
    const char* what;
    std::string file;
    std::string listing;
  } cases[] = {
      {"two lines, no final line end", "LD P000\r\n OUT PO00", "0001: LD P000\r\n0002:  OUT PO00\r\n"},
      {"LF line ends", "LD P000\n OUT PO00\n", "0001: LD P000\r\n0002:  OUT PO00\r\n"},
      {"CR LF and LF mixed, an empty line kept", "A\r\n\nB\r\n", "0001: A\r\n0002: \r\n0003: B\r\n"},
      {"a lone CR is no line end", "A\rB\r\n", "0001: A\rB\r\n"},
      {"Shift-JIS passes unchanged", " OUT PO00 ; \x8a\x4a\x8e\x6e\r\n", "0001:  OUT PO00 ; \x8a\x4a\x8e\x6e\r\n"},
      {"300 bytes are two pieces of 255 and 45", longLine + "\r\n",
       "0001: " + longLine.substr(0, 255) + "\r\n0002: " + longLine.substr(0, 45) + "\r\n"},
      {"a line of exactly 255 bytes leaves its line end as a piece of its own", longLine.substr(0, 255) + "\r\nB",
       "0001: " + longLine.substr(0, 255) + "\r\n0002: \r\n0003: B\r\n"},
      {"an empty file lists nothing", "", ""},
  };
  TempDir dir;
  for (const auto& c : cases) {
    // An empty file still gives a value, the empty string, so has_value only tells whether the
    // file could be read.
    const auto listing = ListMnemonicFile(dir.Write("p.seq", c.file));
    ASSERT_TRUE(listing.has_value()) << c.what;
    EXPECT_EQ(*listing, c.listing) << c.what;
  }
}

// A missing path and a folder both give no value at all, which is a different result from the
// empty listing an empty file gets.
TEST(MnemonicFileListingTest, UnreadableFileListsNothing) {
  TempDir dir;
  EXPECT_FALSE(ListMnemonicFile(dir.File("missing.seq")).has_value());
  EXPECT_FALSE(ListMnemonicFile(dir.Path().string()).has_value()) << "a folder";
}

// On success the sink's old text is replaced and no prompt is shown. On failure the function
// returns false, the views are left empty rather than keeping the old listing, and one exclamation
// prompt with id 23105 carries the path.
TEST(MnemonicFileListingTest, ShowReplacesTheViewsTextOrReportsThePath) {
  TempDir dir;
  StringMnemonicSink views;
  RecordingPrompt prompt;
  views.text = "old listing\r\n";
  EXPECT_TRUE(ShowMnemonicFile(dir.Write("p.seq", "LD P000"), views, prompt));
  EXPECT_EQ(views.text, "0001: LD P000\r\n");
  EXPECT_TRUE(prompt.shown.empty());

  const std::string missing = dir.File("gone.seq");
  EXPECT_FALSE(ShowMnemonicFile(missing, views, prompt));
  EXPECT_EQ(views.text, "");
  ASSERT_EQ(prompt.Ids(), std::vector<int>{23105});
  EXPECT_EQ(prompt.shown[0].text, missing + " がオープンできません");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Exclamation);
}

}  // namespace
}  // namespace tavo::test
