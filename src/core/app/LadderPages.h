#pragma once
// The ladder on paper: how many pages a ladder takes, which sheet rows each page holds,
// and where the header, the rule and the scaled sheet go on the printable area. The
// caller measures the header font (character width, line height) on the printer; the
// header's text is ListingPageHeader's, as on the listing's pages.
namespace tavo {

inline constexpr int kLadderRowsPerPage = 25;
// Rows past this one are not counted when the pages are numbered.
inline constexpr int kLadderPrintLastRow = 9999;

// Pages for a ladder whose last cell lies in document row `lastRow` (0: no cell).
int LadderPageCount(int lastRow);

// The sheet rows (from 0) page `page` (from 1) holds: [first, end). Rows at or past
// the project's rows setting are not printed, so `end` may be smaller than
// first + kLadderRowsPerPage, or equal to `first` for a page with nothing on it.
struct SheetRowSpan {
  int first = 0;
  int end = 0;
  bool operator==(const SheetRowSpan&) const = default;
};
SheetRowSpan LadderPageRows(int page, int rowLimit);

// A page in device pixels. The sheet's L + 3 columns of 80 units fill the printable
// width and its 25 rows of 64 units the height below the header, less a bottom margin
// of 7 % of the page; the sheet starts two characters in and four lines down.
struct LadderPageLayout {
  int titleX = 0;       // the title's left end
  int headerRight = 0;  // where the date and page number end
  int headerY = 0;      // top of the header line
  int ruleLeft = 0;
  int ruleRight = 0;
  int ruleY = 0;
  int bodyX = 0;  // where sheet unit (0, 0) lands
  int bodyY = 0;
  int bodyWidth = 0;  // the device pixels the sheet is stretched over
  int bodyHeight = 0;
  int sheetWidth = 0;  // the sheet units stretched over them
  int sheetHeight = 0;

  double ScaleX() const { return static_cast<double>(bodyWidth) / sheetWidth; }
  double ScaleY() const { return static_cast<double>(bodyHeight) / sheetHeight; }
};

LadderPageLayout LayoutLadderPage(int pageWidth, int pageHeight, int characterWidth, int lineHeight,
                                  int ladderColumnCount);

}  // namespace tavo
