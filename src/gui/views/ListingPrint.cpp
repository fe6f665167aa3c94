/*
 * Prints the Shift-JIS mnemonic listing. LayoutListing measures the print font on the device and
 * paginates the text once. PrintListingPage draws one page from that layout, and PrintListing
 * walks the page range the printer chose. Because measuring happens on the printer itself, widths
 * and heights are in that printer's device pixels. Every position is a whole number of character
 * cells across and lines down.
 */
#include "views/ListingPrint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "text/Sjis.h"

namespace tavo::gui {
namespace {

constexpr int kPrintPoints = 11;
constexpr int kTitleColumn = 5;
constexpr int kHeaderEndMargin = 2;  // columns between the header's end and the right edge
constexpr int kRuleColumn = 4;
constexpr int kHeaderLine = 2;
constexpr int kRuleLine = 3;
constexpr int kFirstTextLine = 4;

QString FromSjis(std::string_view bytes) { return QString::fromStdString(SjisToUtf8(bytes)); }

}  // namespace

QFont ListingPrintFont(const QPaintDevice& device) {
  QFont font(QStringLiteral("MS ゴシック"));
  // Points to device pixels: at 600 dpi, 600 * 11 / 72 = 91 pixels. The floor of 1 keeps a very
  // low-resolution device from getting a zero-size font.
  font.setPixelSize(std::max(1, device.logicalDpiY() * kPrintPoints / 72));
  font.setWeight(QFont::Normal);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

ListingPrintLayout LayoutListing(const QPaintDevice& device, std::string_view sjisText) {
  ListingPrintLayout layout;
  layout.font = ListingPrintFont(device);
  const QFontMetrics metrics(layout.font, &device);
  layout.characterWidth = std::max(1, metrics.averageCharWidth());
  // Held at 1 or more because it multiplies every line's y position and also sets how many lines
  // fit on a page.
  layout.lineHeight = std::max(1, metrics.height() + std::max(0, metrics.leading()));
  layout.ascent = metrics.ascent();
  layout.charactersPerLine = ListingCharactersPerLine(device.width(), layout.characterWidth);
  const int linesPerPage = ListingLinesPerPage(device.height(), layout.lineHeight);
  layout.pages = PaginateListing(sjisText, layout.charactersPerLine, linesPerPage);
  return layout;
}

void PrintListingPage(QPainter& painter, const ListingPrintLayout& layout, const QString& title,
                      const PrintTime& time, int page) {
  // Saved and restored so the caller's font and pen survive the page.
  painter.save();
  painter.setFont(layout.font);
  painter.setPen(QPen(Qt::black, 0));
  const int cw = layout.characterWidth;
  const int lh = layout.lineHeight;
  // The y coordinate is the baseline: line top plus ascent, so a glyph's top sits on the line's
  // top.
  auto textAt = [&](int x, int line, const QString& text) { painter.drawText(QPoint(x, line * lh + layout.ascent), text); };

  textAt(kTitleColumn * cw, kHeaderLine, title);
  const QString header = QString::fromStdString(ListingPageHeader(time, page, layout.pages.PageCount()));
  // The header is right-aligned to end two columns before the right edge. With 80 columns at 50
  // pixels, it ends at 3900; a header 1000 pixels wide starts at 2900.
  const int headerEnd = (layout.charactersPerLine - kHeaderEndMargin) * cw;
  textAt(headerEnd - QFontMetrics(layout.font, painter.device()).horizontalAdvance(header), kHeaderLine, header);
  painter.drawLine(kRuleColumn * cw, kRuleLine * lh, layout.charactersPerLine * cw, kRuleLine * lh);

  int line = kFirstTextLine;
  for (const std::string& text : layout.pages.PageLines(page)) textAt(kTitleColumn * cw, line++, FromSjis(text));
  painter.restore();
}

void PrintListing(QPrinter& printer, std::string_view sjisText, const QString& title, const PrintTime& time) {
  const ListingPrintLayout layout = LayoutListing(printer, sjisText);
  const int count = layout.pages.PageCount();
  // A print range of 0 means none was chosen. For a 3-page listing with range 2 to 9, pages 2 to 3
  // print.
  const int first = std::max(1, printer.fromPage());
  const int last = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
  // An empty range returns before the painter begins, so no blank page goes out.
  if (first > last) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  for (int page = first; page <= last; ++page) {
    // newPage only between pages, so the job has no trailing empty sheet.
    if (page > first) printer.newPage();
    PrintListingPage(painter, layout, title, time, page);
  }
  painter.end();
}

}  // namespace tavo::gui
