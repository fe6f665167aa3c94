// The ladder on paper: as many pages of 25 sheet rows as the last cell needs, each with
// its header, the sheet stretched so its columns fill the width, and nothing of the
// screen's state (cursor, selection, ON state) printed.
#include <QFile>
#include <QImage>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "editor/CellPainter.h"
#include "editor/LadderPrint.h"
#include "model/CRivo5Doc.h"
#include "support/RecordingDevice.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {
namespace {

constexpr PrintTime kPrintedAt{2004, 3, 5, 9, 7, 5};
PrintTime FixedClock() { return kPrintedAt; }

int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(file.readAll().count("/Type /Page\n"));
}

// A blank page of A4 at 200 dpi, white, to draw a printed page on.
QImage PaperImage() {
  constexpr int kDpi = 200;
  QImage image(1654, 2339, QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(kDpi / 0.0254));
  image.setDotsPerMeterY(qRound(kDpi / 0.0254));
  image.fill(Qt::white);
  return image;
}

bool Dark(const QImage& image, QPointF at) {
  // The darkest pixel around the point: a 2-unit line may fall between pixel centres.
  int darkest = 255;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) darkest = std::min(darkest, qGray(image.pixel(qRound(at.x()) + dx, qRound(at.y()) + dy)));
  return darkest < 96;
}

bool White(const QImage& image, QPointF at) { return image.pixel(qRound(at.x()), qRound(at.y())) == qRgb(255, 255, 255); }

}  // namespace

class LadderPrintTest : public QObject {
  Q_OBJECT

  struct Fixture {
    QTemporaryDir dir;
    CRivo5Doc doc;
    ScriptedUi ui;

    explicit Fixture(int ladderColumns = 8) {
      doc.ladderColumnCount = ladderColumns;
      doc.gridWidth = ladderColumns;
      doc.pathName = Path("ladder.tav");
      doc.projectName = "ladder";
    }
    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
    // One contact on every row up to `lastRow`.
    void Rows(int lastRow) {
      for (int row = 1; row <= lastRow; ++row) doc.WriteCell(kContactA, 1, row, "P000", "", 0, "", "", "", true);
      doc.RecomputeGridSize();
    }
    std::unique_ptr<QPrinter> PdfPrinter(const char* name) const {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(QString::fromStdString(Path(name)));
      return printer;
    }
    // Page `page` drawn on `device` as the printer draws it.
    void Render(QPaintDevice& device, int page) {
      QPainter painter(&device);
      PrintLadderPage(painter, doc, QStringLiteral("ladder.tav"), kPrintedAt, page, LadderPrintPageCount(doc));
    }
  };

  // Where sheet point (x, y) of a page's first row lands on `device`: L + 3 columns of
  // 80 across the width, 25 rows of 64 down the height less three header lines and a
  // margin of 7 %, from two characters in and four lines down.
  static QPointF OnPage(const QPaintDevice& device, const CRivo5Doc& doc, double x, double y) {
    const LadderHeaderFont font(device);
    const int w = font.characterWidth;
    const int h = font.lineHeight;
    const double scaleX = device.width() / ((doc.ladderColumnCount + 3) * 80.0);
    const double scaleY = (device.height() - 3 * h - static_cast<int>(device.height() * 0.07)) / (25 * 64.0);
    return {2 * w + x * scaleX, 4 * h + y * scaleY};
  }

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  void printsAPageForEveryTwentyFiveRows_data() {
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty ladder") << 0 << 0;
    QTest::newRow("row 25") << 25 << 1;
    QTest::newRow("row 26") << 26 << 2;
    QTest::newRow("row 10000") << 10000 << 400;
  }
  void printsAPageForEveryTwentyFiveRows() {
    QFETCH(int, lastRow);
    QFETCH(int, pages);
    Fixture f;
    f.Rows(lastRow);
    QCOMPARE(LadderPrintPageCount(f.doc), pages);
    auto printer = f.PdfPrinter("ladder.pdf");
    OnLadderPrint(f.doc, f.ui, nullptr, *printer, FixedClock);
    if (pages == 0)
      QVERIFY(!QFile::exists(printer->outputFileName()));
    else
      QCOMPARE(PdfPageCount(printer->outputFileName()), pages);
  }

  void printsThePageRangeTheDialogChose() {
    Fixture f;
    f.Rows(100);  // four pages
    struct {
      const char* ranges;
      int pages;
    } cases[] = {{"2-3", 2}, {"1,4", 2}, {"4-9", 1}, {"5-9", 0}};
    for (const auto& c : cases) {
      auto printer = f.PdfPrinter(c.ranges);
      printer->setPrintRange(QPrinter::PageRange);
      printer->setPageRanges(QPageRanges::fromString(QString::fromLatin1(c.ranges)));
      QCOMPARE(PrintLadder(*printer, f.doc, QStringLiteral("ladder.tav"), FixedClock), 4);
      QCOMPARE(QFile::exists(printer->outputFileName()) ? PdfPageCount(printer->outputFileName()) : 0, c.pages);
    }
  }

  void aCancelledPrintDialogPrintsNothing() {
    Fixture f;
    f.Rows(3);
    auto printer = f.PdfPrinter("cancelled.pdf");
    f.ui.printDialogAnswer = false;
    OnLadderPrint(f.doc, f.ui, nullptr, *printer, FixedClock);
    QVERIFY(!QFile::exists(printer->outputFileName()));
  }

  void thePrintDialogIsToldTheLastPage() {
    Fixture f;
    f.Rows(26);
    auto printer = f.PdfPrinter("last-page.pdf");
    OnLadderPrint(f.doc, f.ui, nullptr, *printer, FixedClock);
    QCOMPARE(f.ui.printDialogLastPage, 2);
  }

  void thePreviewDrawsTheSameJob() {
    Fixture f;
    f.Rows(26);
    auto printer = f.PdfPrinter("preview.pdf");
    OnLadderPrintPreview(f.doc, f.ui, nullptr, *printer, FixedClock);
    QCOMPARE(f.ui.previews, 1);
    QCOMPARE(PdfPageCount(printer->outputFileName()), 2);
  }

  void theSecondOfThreePagesHasItsHeaderAndItsRows() {
    Fixture f;
    f.Rows(51);
    auto printer = f.PdfPrinter("unused.pdf");
    RecordingDevice device(*printer);
    f.Render(device, 2);
    const RecordingEngine& e = device.engine;
    const LadderHeaderFont font(device);
    const int w = font.characterWidth;
    const int h = font.lineHeight;

    const auto* title = e.Find(QStringLiteral("ladder.tav"));
    QVERIFY(title);
    QCOMPARE(title->at, QPointF(3 * w, 2 * h + font.ascent));
    const auto* header = e.Find(QStringLiteral("2004/03/05 09:07:05   Page 2/3"));
    QVERIFY(header);
    QCOMPARE(header->at.y(), title->at.y());
    QVERIFY(qAbs(header->at.x() + header->width - (device.width() - 2 * w)) <= 1.0);
    QVERIFY(std::find(e.lines.begin(), e.lines.end(), QLineF(2 * w, 3 * h, device.width(), 3 * h)) != e.lines.end());

    // Sheet rows 25 to 49, each row number inside its own band of the page's body.
    const LadderPageLayout page = MeasureLadderPage(device, font, f.doc.ladderColumnCount);
    const double rowHeight = 64 * page.ScaleY();
    for (int row = 25; row <= 49; ++row) {
      const auto* number = e.Find(QString::asprintf("%04d", row));
      QVERIFY2(number, qPrintable(QString::number(row)));
      const double top = page.bodyY + (row - 25) * rowHeight;
      QVERIFY(number->at.y() > top && number->at.y() < top + rowHeight);
      QVERIFY(number->at.x() > page.bodyX && number->at.x() < page.bodyX + 80 * page.ScaleX());
    }
    QVERIFY(!e.Find(QStringLiteral("0024")));
    QVERIFY(!e.Find(QStringLiteral("0050")));
  }

  void theSheetIsStretchedToTheWidthOfLPlusThreeColumns_data() {
    QTest::addColumn<int>("columns");
    QTest::newRow("8 columns") << 8;
    QTest::newRow("12 columns") << 12;
    QTest::newRow("16 columns") << 16;
  }
  void theSheetIsStretchedToTheWidthOfLPlusThreeColumns() {
    QFETCH(int, columns);
    Fixture f(columns);
    f.doc.WriteCell(kContactA, columns, 1, "P000", "", 0, "", "", "");
    QImage paper = PaperImage();
    f.Render(paper, 1);
    const LadderPageLayout page = MeasureLadderPage(paper, LadderHeaderFont(paper), columns);
    QCOMPARE(page.sheetWidth, (columns + 3) * 80);
    QCOMPARE(page.bodyWidth, paper.width());
    // The contact's left bar in the last ladder column, the wire on both sides of it,
    // the left rail and the right rail of row 0.
    const int cellX = columns * 80;
    QVERIFY(Dark(paper, OnPage(paper, f.doc, cellX + 34, 26)));
    QVERIFY(Dark(paper, OnPage(paper, f.doc, cellX + 10, 26)));
    QVERIFY(Dark(paper, OnPage(paper, f.doc, cellX + 70, 26)));
    QVERIFY(White(paper, OnPage(paper, f.doc, cellX + 40, 10)));
    QVERIFY(Dark(paper, OnPage(paper, f.doc, 79, 32)));
    QVERIFY(Dark(paper, OnPage(paper, f.doc, (columns + 1) * 80 + 1, 32)));
  }

  void nothingOfTheScreensStateIsPrinted() {
    Fixture f;
    // The view's cursor starts on (1, 1): a contact there that is on while running.
    f.doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
    f.doc.running = 1;
    QImage paper = PaperImage();
    f.Render(paper, 1);
    // Neither the highlight nor the ON fill: white inside the contact, white around it.
    QVERIFY(White(paper, OnPage(paper, f.doc, 80 + 40, 26)));
    QVERIFY(White(paper, OnPage(paper, f.doc, 80 + 20, 50)));
  }

  // The sheet of 8 columns is stretched half as much again across as down; its letters
  // keep their shape all the same.
  void rowNumbersAreTenPointsOnPaperAndKeepTheirShape() {
    Fixture f;
    f.Rows(1);
    QImage paper = PaperImage();
    f.Render(paper, 1);
    // The ink of "0000" in the row-number column of row 0.
    const QPointF from = OnPage(paper, f.doc, 2, 2);
    const QPointF to = OnPage(paper, f.doc, 76, 62);
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (int y = qRound(from.y()); y < qRound(to.y()); ++y)
      for (int x = qRound(from.x()); x < qRound(to.x()); ++x)
        if (qGray(paper.pixel(x, y)) < 128) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    QVERIFY(bottom >= top);
    // Digits stand about three quarters of the font's height, 10 points at 200 dpi, and
    // four half-width digits are about two heights wide.
    const double em = 10 * 200 / 72.0;
    const double height = bottom - top + 1;
    const double width = right - left + 1;
    QVERIFY2(height > 0.55 * em && height < 0.9 * em, qPrintable(QString::number(height / em)));
    QVERIFY2(width > 1.5 * em && width < 2.2 * em, qPrintable(QString::number(width / em)));
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::LadderPrintTest)
#include "LadderPrintTest.moc"
