/*
 * Prints the ladder sheet and drives the print and print preview commands. The command entry
 * points open the dialog or the preview through UiServices. PrintLadder picks the chosen pages and
 * opens a painter on the printer. PrintLadderPage then measures the header font and the page
 * layout on the painter's own device before drawing the header and then the sheet rows. Because
 * this measuring is redone for each page on whatever device the painter targets, a preview and a
 * real printer each get sizes in their own pixels.
 */
#include "editor/LadderPrint.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <vector>

#include "app/UiServices.h"
#include "editor/SheetPainter.h"
#include "model/CRivo5Doc.h"
#include "views/ListingPrint.h"

namespace tavo::gui {
namespace {

QString Title(const CRivo5Doc& doc) { return QString::fromStdString(doc.GetTitle()); }

// Title on the left, the time and page number ending two characters before the right
// edge, a rule below: all in device pixels, the texts placed by their top.
void DrawHeader(QPainter& painter, const LadderHeaderFont& header, const LadderPageLayout& page, const QString& title,
                const QString& stamp) {
  // Saved and restored so that the header's font and pen do not carry over into the body drawing.
  painter.save();
  painter.setFont(header.font);
  // Width 0 is Qt's cosmetic pen, so the rule is one device pixel thick at any resolution.
  painter.setPen(QPen(Qt::black, 0));
  // Qt draws text from its baseline, so the top of the header line plus the ascent gives the
  // baseline that both texts share.
  const int baseline = page.headerY + header.ascent;
  painter.drawText(QPoint(page.titleX, baseline), title);
  // Measured with the printer device's metrics rather than the screen's, so the width is in the
  // same pixels as the layout position it is subtracted from.
  const int stampWidth = QFontMetrics(header.font, painter.device()).horizontalAdvance(stamp);
  painter.drawText(QPoint(page.headerRight - stampWidth, baseline), stamp);
  painter.drawLine(page.ruleLeft, page.ruleY, page.ruleRight, page.ruleY);
  painter.restore();
}

// The page's sheet rows, row numbers to the right column, in sheet units stretched
// over the body. Nothing is selected and nothing is on: the view's state stays home.
void DrawBody(QPainter& painter, CRivo5Doc& doc, const LadderPageLayout& page, int pageNumber) {
  const SheetRowSpan rows = LadderPageRows(pageNumber, doc.rowLimit);
  // A page past the last sheet row gets an empty span and draws no body.
  if (rows.end <= rows.first) return;
  VisibleCells cells;
  cells.firstColumn = 0;
  // The span runs from column 0 to ladderColumnCount + 1: with 10 ladder columns the page draws 12
  // columns, 0 through 11.
  cells.lastColumn = doc.ladderColumnCount + 1;
  cells.firstRow = rows.first;
  // The span's end is exclusive, so the last row drawn is the one before it: rows 25 to 50 draw 25
  // through 49.
  cells.lastRow = rows.end - 1;
  painter.save();
  // Translating before scaling keeps the body's offset in device pixels, while the sheet's own
  // coordinates are stretched by the layout's factors.
  painter.translate(page.bodyX, page.bodyY);
  painter.scale(page.ScaleX(), page.ScaleY());
  DrawSheet(painter, doc, SheetViewState{}, SheetPalette{}, cells, true);
  painter.restore();
}

// The pages of the job the printer was given: all, or the ranges its dialog chose.
std::vector<int> PagesToPrint(const QPrinter& printer, int pageCount) {
  // When the dialog chose anything but a page range, the ranges stay empty and every page prints.
  const QPageRanges ranges = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
  std::vector<int> pages;
  // Only pages 1 to pageCount are tried, so a range past the job is cut off: with 5 pages and the
  // range 4-9, pages 4 and 5 print.
  for (int page = 1; page <= pageCount; ++page)
    if (ranges.isEmpty() || ranges.contains(page)) pages.push_back(page);
  return pages;
}

}  // namespace

PrintTime LocalPrintTime() {
  // One clock reading supplies all six fields, so the date and the time cannot come from different
  // moments.
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(),  now.date().day(),
          now.time().hour(), now.time().minute(), now.time().second()};
}

LadderHeaderFont::LadderHeaderFont(const QPaintDevice& device) : font(ListingPrintFont(device)) {
  const QFontMetrics metrics(font, &device);
  // Both values are kept at 1 or more even when the metrics give 0, and a negative leading adds
  // nothing: a height of 40 with a leading of -2 gives a line height of 40.
  characterWidth = std::max(1, metrics.averageCharWidth());
  lineHeight = std::max(1, metrics.height() + std::max(0, metrics.leading()));
  ascent = metrics.ascent();
}

LadderPageLayout MeasureLadderPage(const QPaintDevice& device, const LadderHeaderFont& header,
                                   int ladderColumnCount) {
  return LayoutLadderPage(device.width(), device.height(), header.characterWidth, header.lineHeight,
                          ladderColumnCount);
}

int LadderPrintPageCount(const CRivo5Doc& doc) { return LadderPageCount(doc.GetLastRow()); }

void PrintLadderPage(QPainter& painter, CRivo5Doc& doc, const QString& title, const PrintTime& time, int page,
                     int pageCount) {
  const QPaintDevice& device = *painter.device();
  const LadderHeaderFont header(device);
  const LadderPageLayout layout = MeasureLadderPage(device, header, doc.ladderColumnCount);
  DrawHeader(painter, header, layout, title, QString::fromStdString(ListingPageHeader(time, page, pageCount)));
  DrawBody(painter, doc, layout, page);
}

int PrintLadder(QPrinter& printer, CRivo5Doc& doc, const QString& title, const PrintClock& clock) {
  const int pageCount = LadderPrintPageCount(doc);
  const std::vector<int> pages = PagesToPrint(printer, pageCount);
  // With no page chosen, the painter is never opened, yet the job's page count is still returned.
  if (pages.empty()) return pageCount;
  QPainter painter;
  if (!painter.begin(&printer)) return pageCount;
  for (int page : pages) {
    // Pages come in ascending order without repeats, so every page but the first starts with
    // newPage.
    if (page != pages.front()) printer.newPage();
    // The clock is called once per page, so pages printed across a minute boundary can show
    // different times.
    PrintLadderPage(painter, doc, title, clock(), page, pageCount);
  }
  painter.end();
  return pageCount;
}

void OnLadderPrint(CRivo5Doc& doc, UiServices& ui, QWidget* parent, QPrinter& printer, const PrintClock& clock) {
  // The dialog is given the page count so that it can offer page ranges; a cancel ends the command
  // before anything prints.
  if (!ui.PrintDialog(printer, parent, LadderPrintPageCount(doc))) return;
  PrintLadder(printer, doc, Title(doc), clock);
}

void OnLadderPrint(CRivo5Doc& doc, UiServices& ui, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  OnLadderPrint(doc, ui, parent, printer);
}

void OnLadderPrintPreview(CRivo5Doc& doc, UiServices& ui, QWidget* parent, QPrinter& printer,
                          const PrintClock& clock) {
  const QString title = Title(doc);
  // The title is read once here; each time the preview asks for a drawing, the callback runs the
  // full job, page selection included, on the printer the preview hands it.
  ui.PrintPreview(printer, parent, [&doc, &title, &clock](QPrinter* target) { PrintLadder(*target, doc, title, clock); });
}

void OnLadderPrintPreview(CRivo5Doc& doc, UiServices& ui, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  OnLadderPrintPreview(doc, ui, parent, printer);
}

}  // namespace tavo::gui
