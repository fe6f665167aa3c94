#include "app/AboutDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/UiServices.h"

// The resources sit in a static library, whose unreferenced initialiser the linker
// would drop: register them by hand. Q_INIT_RESOURCE must be used outside a namespace.
static void InitAppResources() { Q_INIT_RESOURCE(app); }

namespace tavo::gui {
namespace {

constexpr int kIdOk = 1;
constexpr int kIconSize = 32;

}  // namespace

QIcon ApplicationIcon() {
  const QIcon own = QApplication::windowIcon();
  if (!own.isNull()) return own;
  InitAppResources();
  return QIcon(QStringLiteral(":/icons/tavo.png"));
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("TAVOのﾊﾞｰｼﾞｮﾝ情報"));
  auto* icon = new QLabel;
  icon->setPixmap(ApplicationIcon().pixmap(kIconSize, kIconSize));
  auto* text = new QLabel(QStringLiteral("TAVO Version 1.33"));
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QString::number(kIdOk));
  ok->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, Qt::AlignTop);
  grid->addWidget(text, 0, 1, Qt::AlignVCenter);
  grid->addWidget(ok, 0, 2, Qt::AlignTop);
  grid->setHorizontalSpacing(16);
  grid->setColumnMinimumWidth(1, 160);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void RunAboutDialog(UiServices& ui, QWidget* parent) {
  AboutDialog dialog(parent);
  ui.Exec(dialog);
}

}  // namespace tavo::gui
