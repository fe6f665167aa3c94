/*
 * Turns a command id into a toolbar icon. Element commands draw one cell with the sheet's symbol
 * painter and scale it. The file and edit commands ask the desktop theme, with a Qt standard icon
 * when the theme has none. The other known ids are drawn by hand on a transparent 40 x 32 pixmap,
 * and any id not handled gets the context-help icon.
 */
#include "app/ToolbarIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "app/CommandCatalogue.h"
#include "app/SheetGeometry.h"
#include "editor/CellPainter.h"
#include "model/CCell.h"

namespace tavo::gui {
namespace {

constexpr int kIconWidth = 40;
constexpr int kIconHeight = 32;

QIcon ElementIcon(int kind) {
  // The symbol is drawn at the sheet's cell size so it has the proportions the sheet gives it,
  // then stretched to 40 x 32 without keeping the aspect ratio.
  QPixmap pixmap(kSheetColumnWidth, kSheetRowHeight);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // A temporary cell of the wanted kind with empty texts; only its symbol is painted.
  CCell cell(kind, 1, 1, "", "");
  DrawSymbol(painter, cell, 0, 0, SymbolColours{Qt::black, Qt::transparent, Qt::red}, false, false);
  painter.end();
  return QIcon(pixmap.scaled(kIconWidth, kIconHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

// A grid of 3 x 3 cells with one row or column marked, and a plus or a minus.
QIcon GridIcon(bool row, bool insert) {
  QPixmap pixmap(kIconWidth, kIconHeight);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 1));
  // Four lines each way at 8-pixel spacing, at 4, 12, 20 and 28, make the 3 x 3 grid.
  for (int i = 0; i <= 3; ++i) {
    p.drawLine(4 + i * 8, 4, 4 + i * 8, 28);
    p.drawLine(4, 4 + i * 8, 28, 4 + i * 8);
  }
  const QColor mark = insert ? QColor(0, 128, 0) : QColor(192, 0, 0);
  if (row) {
    // Fills the middle row inside its grid lines: x 5 to 27 and y 13 to 19, so the lines at 12 and
    // 20 stay visible. The column case is the same area turned.
    p.fillRect(5, 13, 23, 7, mark);
  } else {
    p.fillRect(13, 5, 7, 23, mark);
  }
  p.setPen(QPen(mark, 3));
  // The minus sits to the right of the grid; an insert adds the vertical stroke that makes it a
  // plus.
  p.drawLine(30, 16, 38, 16);
  if (insert) p.drawLine(34, 12, 34, 20);
  return QIcon(pixmap);
}

// A page of text lines, with a mark: the listing (compile), the file read (open
// mnemonic file), the comment list, the ladder rebuilt from the listing.
QIcon PageIcon(QColor mark, bool arrow) {
  QPixmap pixmap(kIconWidth, kIconHeight);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(6, 2, 20, 27);
  // Text lines at y = 8, 12, 16, 20 and 24.
  for (int y = 8; y < 26; y += 4) p.drawLine(9, y, 23, y);
  p.setPen(QPen(mark, 3));
  // The arrow points out of the page's right edge; otherwise a filled dot is drawn over its lower
  // right corner.
  if (arrow) {
    p.drawLine(26, 16, 37, 16);
    p.drawLine(33, 12, 37, 16);
    p.drawLine(33, 20, 37, 16);
  } else {
    p.setBrush(mark);
    p.drawEllipse(QPoint(31, 23), 5, 5);
  }
  return QIcon(pixmap);
}

// The line-comment block at the right of the sheet.
QIcon LineCommentIcon() {
  QPixmap pixmap(kIconWidth, kIconHeight);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(6, 2, 6, 30);
  p.setPen(QPen(QColor(0, 0, 160), 1));
  for (int y = 8; y <= 24; y += 5) p.drawLine(11, y, 36, y);
  return QIcon(pixmap);
}

}  // namespace

QIcon ToolbarIcon(int id) {
  // A non-zero kind means an element command; 0 falls through to the switch.
  if (const int kind = ButtonCellKind(id)) return ElementIcon(kind);
  switch (id) {
    case cmd::kEditCut: return ThemeIcon("edit-cut", QStyle::SP_DialogDiscardButton);
    case cmd::kEditCopy: return ThemeIcon("edit-copy", QStyle::SP_FileDialogDetailedView);
    case cmd::kEditPaste: return ThemeIcon("edit-paste", QStyle::SP_DialogApplyButton);
    case cmd::kEditFind: return ThemeIcon("edit-find", QStyle::SP_FileDialogContentsView);
    case cmd::kEditReplace: return ThemeIcon("edit-find-replace", QStyle::SP_BrowserReload);
    case cmd::kOpenProject: return ThemeIcon("document-open", QStyle::SP_DialogOpenButton);
    case 32821: return ThemeIcon("go-jump", QStyle::SP_ArrowForward);
    case cmd::kRun: return ThemeIcon("media-playback-start", QStyle::SP_MediaPlay);
    case cmd::kCompile: return PageIcon(QColor(0, 128, 0), false);
    case cmd::kOpenMnemonicFile: return PageIcon(QColor(0, 0, 192), false);
    case cmd::kShowCommentsAlt: return PageIcon(QColor(192, 128, 0), false);
    case cmd::kRebuild: return PageIcon(QColor(0, 0, 192), true);
    // These four ids get the grid icon for the four cases of row or column with plus or minus.
    case 32823: return GridIcon(true, true);
    case 32822: return GridIcon(true, false);
    case 32800: return GridIcon(false, true);
    case 32801: return GridIcon(false, false);
    case 32841: return LineCommentIcon();
    default: break;
  }
  return QApplication::style()->standardIcon(QStyle::SP_TitleBarContextHelpButton);
}

}  // namespace tavo::gui
