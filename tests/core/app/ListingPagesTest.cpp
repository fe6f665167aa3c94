// A listing on paper: print lines cut to the usable width, pages, and the page header.
#include <gtest/gtest.h>

#include "app/ListingPages.h"

namespace tavo {
namespace {

using Lines = std::vector<std::string>;

// CutPrintLines splits the text at CR LF or LF, then cuts each line into print lines of at most
// usable columns. A double-byte character counts two columns and is never split, and a lead byte
// that ends a line stands alone.
TEST(ListingPagesTest, CutsLinesToTheUsableColumns) {
  const std::string x130(130, 'x');
  const std::string kanji = "\x8a\x4a";  // one double-byte character, two columns
  struct {
    const char* what;
    std::string text;
    int usable;
    Lines lines;
  } cases[] = {
      {"130 characters with 100 usable", x130 + "\r\n", 100, {x130.substr(0, 100), x130.substr(0, 30)}},
      {"exactly the usable width stays whole", x130.substr(0, 100), 100, {x130.substr(0, 100)}},
      {"three pieces, the last shorter", x130, 50, {x130.substr(0, 50), x130.substr(0, 50), x130.substr(0, 30)}},
      {"CR LF and LF both end a line; the empty line after the last end is none", "A\r\nB\n\nC\r\n", 100,
       {"A", "B", "", "C"}},
      {"no final line end", "A\r\nB", 100, {"A", "B"}},
      {"empty text has no print line", "", 100, {}},
      {"a double-byte character is never split", "abc" + kanji + "d", 4, {"abc", kanji + "d"}},
      {"double-byte characters fill whole columns", kanji + kanji + kanji, 4, {kanji + kanji, kanji}},
      {"a lead byte ending the line stands alone", "abcd\x8a", 4, {"abcd", "\x8a"}},
      {"half-width katakana take one column", "\xb1\xb2\xb3\xb4\xb5", 4, {"\xb1\xb2\xb3\xb4", "\xb5"}},
      {"a line far past 1024 bytes is printed whole", std::string(2000, 'y'), 1000,
       {std::string(1000, 'y'), std::string(1000, 'y')}},
  };
  // Each case names itself when its print lines differ.
  for (const auto& c : cases) EXPECT_EQ(CutPrintLines(c.text, c.usable), c.lines) << c.what;
}

// Each listing line here is short, so one text line is one print line and the page starts index
// print lines directly.
TEST(ListingPagesTest, PagesHoldLinesPerPageLinesAndAtLeastOne) {
  struct {
    const char* what;
    int lineCount;
    int linesPerPage;
    std::vector<int> pageStarts;
  } cases[] = {
      {"empty listing", 0, 50, {0}},
      {"one line", 1, 50, {0}},
      {"exactly two pages", 100, 50, {0, 50}},
      {"one line more", 101, 50, {0, 50, 100}},
      {"one line a page", 3, 1, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    std::string text;
    for (int i = 0; i < c.lineCount; ++i) text += "LD P" + std::to_string(i) + "\r\n";
    // A width of 80 leaves every "LD Pn" line whole; an empty listing still gets one page starting
    // at 0.
    const ListingPages pages = PaginateListing(text, 80, c.linesPerPage);
    EXPECT_EQ(pages.pageStarts, c.pageStarts) << c.what;
    EXPECT_EQ(pages.PageCount(), static_cast<int>(c.pageStarts.size())) << c.what;
    size_t printed = 0;
    for (int p = 1; p <= pages.PageCount(); ++p) printed += pages.PageLines(p).size();
    EXPECT_EQ(printed, static_cast<size_t>(c.lineCount)) << c.what << ": every line on exactly one page";
  }
}

TEST(ListingPagesTest, PageLinesAreThePagesShareOfThePrintLines) {
  // 110 characters per line leave 100 usable: the long line takes two print lines.
  const ListingPages pages = PaginateListing("A\r\n" + std::string(130, 'x') + "\r\nB\r\nC\r\n", 110, 2);
  ASSERT_EQ(pages.PageCount(), 3);
  EXPECT_EQ(Lines(pages.PageLines(1).begin(), pages.PageLines(1).end()), (Lines{"A", std::string(100, 'x')}));
  EXPECT_EQ(Lines(pages.PageLines(2).begin(), pages.PageLines(2).end()), (Lines{std::string(30, 'x'), "B"}));
  EXPECT_EQ(Lines(pages.PageLines(3).begin(), pages.PageLines(3).end()), (Lines{"C"}));
  // Pages count from 1. Page 0 and any page past the last give no lines.
  EXPECT_TRUE(pages.PageLines(0).empty());
  EXPECT_TRUE(pages.PageLines(4).empty());
}

TEST(ListingPagesTest, LayoutFromTheFontMetrics) {
  // A4 at 600 dpi with an 11-point font: about 4,900 x 6,900 printable pixels.
  EXPECT_EQ(ListingCharactersPerLine(4900, 46), 106);
  EXPECT_EQ(ListingUsableColumns(106), 96);
  EXPECT_EQ(ListingLinesPerPage(6900, 92), 69);  // 75 lines less the 6 of header and margin
  // Paper too small for the margins still prints, two columns and one line at a time.
  EXPECT_EQ(ListingCharactersPerLine(100, 0), 1);
  EXPECT_EQ(ListingUsableColumns(5), 2);
  EXPECT_EQ(ListingLinesPerPage(300, 92), 1);
  EXPECT_EQ(ListingLinesPerPage(300, 0), 1);
}

TEST(ListingPagesTest, HeaderShowsTheTimeAndThePageOfTheWholeJob) {
  // The date and time are zero-padded, and three spaces separate them from the page number and the
  // job's page count.
  EXPECT_EQ(ListingPageHeader({2026, 3, 7, 9, 5, 2}, 2, 3), "2026/03/07 09:05:02   Page 2/3");
  EXPECT_EQ(ListingPageHeader({2026, 12, 31, 23, 59, 59}, 10, 12), "2026/12/31 23:59:59   Page 10/12");
}

}  // namespace
}  // namespace tavo
