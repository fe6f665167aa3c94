#pragma once
// The comment list: the project's contact comment table as two columns (name,
// comment) sorted by name, with add, edit and delete through dialog 183; every change
// is copied into the ladder cells of that name. It prints with a header and numbered rows.
#include <QDateTime>
#include <QTreeWidget>
#include <functional>

class QMenu;
class QPainter;
class QPrinter;

namespace tavo {
class CRivo5Doc;
class CCmtStr;
}  // namespace tavo

namespace tavo::gui {

class UiServices;

class CCmtView final : public QTreeWidget {
  Q_OBJECT

 public:
  CCmtView(CRivo5Doc& doc, UiServices& ui, QWidget* parent = nullptr);

  // Fills the list from the table, once.
  void InitialUpdate();
  void OnAdd();
  void OnEdit();
  void OnDelete();
  bool HasSelection() const { return SelectedEntry() != nullptr; }
  CCmtStr* SelectedEntry() const;
  // The entry of a row in display order, or nullptr.
  CCmtStr* EntryAt(int row) const;
  // Context menu 182, its items enabled for the present selection.
  QMenu* BuildContextMenu(QWidget* parent);

  void OnFilePrint(UiServices& ui);
  void OnFilePrintPreview(UiServices& ui);
  // Every page of the list onto `printer`; the page count it used.
  int Print(QPrinter& printer);
  // The clock of the page header; tests fix it.
  std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QTreeWidgetItem* AddRow(CCmtStr* entry);
  void Show(QTreeWidgetItem* item);
  void Edit(QTreeWidgetItem* item);
  void PrintPage(QPainter& painter, const QRect& page, int pageNumber, int pageCount, int rowsPerPage,
                 int lineHeight, int charWidth) const;

  CRivo5Doc& doc_;
  UiServices& ui_;
  bool filled_ = false;
};

}  // namespace tavo::gui
