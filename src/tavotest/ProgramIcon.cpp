/*
 * Paints the program icon at run time on a 16-unit grid and bundles it at three pixel sizes into
 * one QIcon.
 */
#include "ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tavotest {
namespace {

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Every coordinate is in sixteenths of the side, so 48 pixels gives unit 3 and the same picture,
  // scaled.
  const qreal unit = size / 16.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x3a, 0x68));
  p.drawRoundedRect(QRectF(0, 0, size, size), 2 * unit, 2 * unit);
  // Two rows of four cells: the bits a user sets and reads by hand.
  constexpr bool kOn[2][4] = {{true, false, true, true}, {false, true, false, false}};
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      p.setBrush(kOn[row][col] ? QColor(0xff, 0x60, 0x30) : QColor(0xd8, 0xe0, 0xec));
      p.drawRect(QRectF((1.5 + 3.4 * col) * unit, (3 + 6 * row) * unit, 2.6 * unit, 4 * unit));
    }
  }
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  // QIcon picks among these sizes by the size requested.
  for (int size : {16, 32, 48}) icon.addPixmap(DrawIcon(size));
  return icon;
}

}  // namespace tavotest
