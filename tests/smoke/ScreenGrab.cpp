// Saves the whole X screen as a PNG: the smoke test's eyes on the real program. With
// --count RRGGBB [X Y W H] it also prints how many pixels (of that rectangle) have
// that colour.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 4 && argc != 8) return 2;
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  if (!shot.save(QString::fromLocal8Bit(argv[1]))) return 1;
  if (argc >= 4) {
    const QRgb wanted = QString::fromLatin1(argv[3]).toUInt(nullptr, 16) | 0xFF000000u;
    QRect area = shot.rect();
    if (argc == 8) area = QRect(atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), atoi(argv[7])).intersected(shot.rect());
    long count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) count += shot.pixel(x, y) == wanted;
    }
    std::printf("%ld\n", count);
  }
  return 0;
}
