// The ladder on paper: pages of 25 sheet rows numbered from the last cell's row, and
// the sheet stretched over the page below its header.
#include <gtest/gtest.h>

#include "app/LadderPages.h"

namespace tavo {
namespace {

TEST(LadderPagesTest, PageCountFromTheLastCellsRow) {
  struct {
    int lastRow;
    int pages;
  } cases[] = {
      {0, 0},       // an empty ladder
      {1, 1},       {25, 1},    {26, 2},  {50, 2}, {51, 3},
      {9975, 399},  {9976, 400},
      {9999, 400},  {10000, 400},  // rows past 9999 do not count
      {16777216, 400},             // a row read from a file, far past the grid
      {-3, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LadderPageCount(c.lastRow), c.pages) << "last row " << c.lastRow;
}

TEST(LadderPagesTest, EachPageHoldsItsTwentyFiveRowsWithinTheRowsSetting) {
  struct {
    int page;
    int rowLimit;
    SheetRowSpan rows;
  } cases[] = {
      {1, 10000, {0, 25}},
      {2, 10000, {25, 50}},         // a last cell in row 26 shows on page 2 as sheet row 25
      {400, 10000, {9975, 10000}},  // the last page holds document row 10000
      {2, 40, {25, 40}},            // the rows setting ends the page early
      {3, 40, {50, 50}},            // and may leave a page with no row
      {0, 10000, {0, 25}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LadderPageRows(c.page, c.rowLimit), c.rows) << "page " << c.page << ", rows " << c.rowLimit;
}

TEST(LadderPagesTest, TheSheetsWidthPlusThreeColumnsFillThePage) {
  // A4 at 600 dpi less Qt's default margins, an 11-point font's cell.
  constexpr int kWidth = 4724, kHeight = 6826, kW = 50, kH = 96;
  struct {
    int ladderColumns;
    int sheetColumns;
  } cases[] = {{8, 11}, {12, 15}, {16, 19}};
  for (const auto& c : cases) {
    const LadderPageLayout page = LayoutLadderPage(kWidth, kHeight, kW, kH, c.ladderColumns);
    EXPECT_EQ(page.sheetWidth, c.sheetColumns * 80) << c.ladderColumns;
    EXPECT_EQ(page.sheetHeight, 25 * 64);
    EXPECT_EQ(page.bodyWidth, kWidth);
    EXPECT_DOUBLE_EQ(page.ScaleX(), kWidth / (c.sheetColumns * 80.0)) << c.ladderColumns;
  }
}

TEST(LadderPagesTest, HeaderRuleAndBodyInCharactersAndLines) {
  const LadderPageLayout page = LayoutLadderPage(4724, 6826, 50, 96, 12);
  EXPECT_EQ(page.titleX, 150);
  EXPECT_EQ(page.headerRight, 4724 - 100);
  EXPECT_EQ(page.headerY, 192);
  EXPECT_EQ(page.ruleLeft, 100);
  EXPECT_EQ(page.ruleRight, 4724);
  EXPECT_EQ(page.ruleY, 288);
  EXPECT_EQ(page.bodyX, 100);
  EXPECT_EQ(page.bodyY, 384);
  // Below three lines of header and a margin of 7 % of the height, truncated: 477.82.
  EXPECT_EQ(page.bodyHeight, 6826 - 288 - 477);
  EXPECT_DOUBLE_EQ(page.ScaleY(), (6826 - 288 - 477) / 1600.0);
}

TEST(LadderPagesTest, APageTooSmallForTheHeaderStillHasABody) {
  const LadderPageLayout page = LayoutLadderPage(10, 10, 50, 96, 8);
  EXPECT_GT(page.ScaleX(), 0.0);
  EXPECT_GT(page.ScaleY(), 0.0);
}

}  // namespace
}  // namespace tavo
