#pragma once
// The ladder on paper and in the print preview: pages of 25 sheet rows, each with the
// title, the time and the page number above the sheet, which is stretched so that the
// ladder's columns fill the page's width. The cells are drawn as on the screen but with
// the print fonts, never selected, never showing the run's ON state.
#include <QFont>
#include <QString>
#include <functional>

#include "app/LadderPages.h"
#include "app/ListingPages.h"

class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace tavo {
class CRivo5Doc;
}

namespace tavo::gui {

class UiServices;

// The time a header shows; tests fix it.
using PrintClock = std::function<PrintTime()>;
PrintTime LocalPrintTime();

// The header font measured on a device: 11-point fixed-pitch "MS ゴシック".
struct LadderHeaderFont {
  explicit LadderHeaderFont(const QPaintDevice& device);
  QFont font;
  int characterWidth = 1;  // average, device pixels
  int lineHeight = 1;      // character height plus external leading
  int ascent = 0;
};

// Where the header and the sheet go on `device`, a printer or anything laid out like one.
LadderPageLayout MeasureLadderPage(const QPaintDevice& device, const LadderHeaderFont& header,
                                  int ladderColumnCount);

// The number of pages the ladder prints on: fixed when a job begins.
int LadderPrintPageCount(const CRivo5Doc& doc);

// Draws page `page` (from 1) of a job of `pageCount` pages on the painter's device.
void PrintLadderPage(QPainter& painter, CRivo5Doc& doc, const QString& title, const PrintTime& time, int page,
                     int pageCount);

// The whole job, or the pages the print dialog chose. Returns the job's page count;
// a job of no pages prints nothing.
int PrintLadder(QPrinter& printer, CRivo5Doc& doc, const QString& title, const PrintClock& clock = LocalPrintTime);

// The print command: the print dialog, then the job on the printer it chose.
void OnLadderPrint(CRivo5Doc& doc, UiServices& ui, QWidget* parent);
void OnLadderPrint(CRivo5Doc& doc, UiServices& ui, QWidget* parent, QPrinter& printer,
                   const PrintClock& clock = LocalPrintTime);
// The print preview command: the preview window draws the same job.
void OnLadderPrintPreview(CRivo5Doc& doc, UiServices& ui, QWidget* parent);
void OnLadderPrintPreview(CRivo5Doc& doc, UiServices& ui, QWidget* parent, QPrinter& printer,
                          const PrintClock& clock = LocalPrintTime);

}  // namespace tavo::gui
