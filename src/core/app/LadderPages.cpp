#include "app/LadderPages.h"

#include <algorithm>

#include "app/SheetGeometry.h"

namespace tavo {

int LadderPageCount(int lastRow) {
  const int rows = std::clamp(lastRow, 0, kLadderPrintLastRow);
  return (rows + kLadderRowsPerPage - 1) / kLadderRowsPerPage;
}

SheetRowSpan LadderPageRows(int page, int rowLimit) {
  const int first = (std::max(page, 1) - 1) * kLadderRowsPerPage;
  const int end = std::max(first, std::min(first + kLadderRowsPerPage, rowLimit));
  return {first, end};
}

LadderPageLayout LayoutLadderPage(int pageWidth, int pageHeight, int characterWidth, int lineHeight,
                                  int ladderColumnCount) {
  const int w = characterWidth;
  const int h = lineHeight;
  // Truncated as the page height times 7 %, not rounded.
  const int margin = static_cast<int>(pageHeight * 0.07);
  LadderPageLayout page;
  page.titleX = 3 * w;
  page.headerRight = pageWidth - 2 * w;
  page.headerY = 2 * h;
  page.ruleLeft = 2 * w;
  page.ruleRight = pageWidth;
  page.ruleY = 3 * h;
  page.bodyX = 2 * w;
  page.bodyY = 4 * h;
  // As wide as the page although it starts 2w in: the sheet has one column more than
  // is drawn, room for the line comments, and only they run past the edge.
  page.bodyWidth = std::max(1, pageWidth);
  page.bodyHeight = std::max(1, pageHeight - 3 * h - margin);
  page.sheetWidth = (std::max(ladderColumnCount, 0) + 3) * kSheetColumnWidth;
  page.sheetHeight = kLadderRowsPerPage * kSheetRowHeight;
  return page;
}

}  // namespace tavo
