#pragma once
// The mnemonic listing on paper: the print font measured on the printer, the text cut
// into pages, and each page drawn with its header and rule.
#include <QFont>
#include <QString>
#include <string_view>

#include "app/ListingPages.h"

class QPaintDevice;
class QPainter;
class QPrinter;

namespace tavo::gui {

struct ListingPrintLayout {
  QFont font;
  int characterWidth = 1;  // average character width of the print font, device pixels
  int lineHeight = 1;      // character height plus external leading
  int ascent = 0;          // lines are placed by their top, text is drawn on its baseline
  int charactersPerLine = 1;
  ListingPages pages;
};

// 11-point fixed-pitch "MS ゴシック" for a device of this resolution.
QFont ListingPrintFont(const QPaintDevice& device);

// Measures the print font on `device` and cuts the Shift-JIS text into its pages.
ListingPrintLayout LayoutListing(const QPaintDevice& device, std::string_view sjisText);

// Draws page `page` (from 1): the title and the header at line 2, the rule at line 3,
// the page's print lines from line 4.
void PrintListingPage(QPainter& painter, const ListingPrintLayout& layout, const QString& title,
                      const PrintTime& time, int page);

// The whole job on `printer`, or the page range its print dialog chose.
void PrintListing(QPrinter& printer, std::string_view sjisText, const QString& title, const PrintTime& time);

}  // namespace tavo::gui
