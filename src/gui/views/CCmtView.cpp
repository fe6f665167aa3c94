/*
 * Shows the document's comment table as a two-column list. Each row holds a pointer to one table
 * entry and sorts by CompareCommentNames. Adding, editing and deleting run through
 * CommentEntryDialog, change the table, re-sort the list and pass the entry to
 * ApplyCommentToCells, so ladder cells of that name follow. Printing splits the rows into pages of
 * fixed height, each with a title line, a time and page stamp, column heads and a frame.
 */
#include "views/CCmtView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

#include "app/UiServices.h"
#include "comments/CCmt.h"
#include "comments/CommentOrder.h"
#include "editor/DialogFields.h"
#include "model/CRivo5Doc.h"
#include "text/Messages.h"
#include "text/Sjis.h"
#include "views/CommentEntryDialog.h"

namespace tavo::gui {
namespace {

constexpr int kMsgDeleteEntry = 41454;
constexpr int kMsgColumnName = 41455;
constexpr int kMsgColumnComment = 41456;
constexpr int kMsgRowLine = 41457;

// A row shows one entry of the table; it sorts by the entry's name.
class CommentRow final : public QTreeWidgetItem {
 public:
  explicit CommentRow(CCmtStr* entry) : entry_(entry) { Refresh(); }
  CCmtStr* Entry() const { return entry_; }
  void Refresh() {
    setText(0, FromSjis(entry_->name));
    setText(1, FromSjis(entry_->comment));
  }
  // sortItems orders the rows through this, so the order comes from the stored names, not the
  // displayed text. The cast holds because every row the view adds is a CommentRow.
  bool operator<(const QTreeWidgetItem& other) const override {
    return CompareCommentNames(entry_->name, static_cast<const CommentRow&>(other).entry_->name) < 0;
  }

 private:
  CCmtStr* entry_;
};

CommentRow* RowOf(QTreeWidgetItem* item) { return static_cast<CommentRow*>(item); }

}  // namespace

CCmtView::CCmtView(CRivo5Doc& doc, UiServices& ui, QWidget* parent) : QTreeWidget(parent), doc_(doc), ui_(ui) {
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setUniformRowHeights(true);
  setColumnCount(2);
  setHeaderLabels({MessageString(kMsgColumnName, {}), MessageString(kMsgColumnComment, {})});
  header()->resizeSection(0, 150);
  header()->resizeSection(1, 500);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CCmtView::InitialUpdate() {
  // A second call would add every entry again.
  if (filled_) return;
  filled_ = true;
  CCmt& table = doc_.Comments();
  QList<QTreeWidgetItem*> rows;
  // All rows go in together and are sorted once.
  for (int i = 0; i < table.GetCount(); ++i) rows.push_back(new CommentRow(table.GetAt(i)));
  addTopLevelItems(rows);
  sortItems(0, Qt::AscendingOrder);
}

CCmtStr* CCmtView::SelectedEntry() const {
  const QList<QTreeWidgetItem*> items = selectedItems();
  // Single selection mode allows at most one selected item.
  return items.isEmpty() ? nullptr : RowOf(items.front())->Entry();
}

CCmtStr* CCmtView::EntryAt(int row) const {
  QTreeWidgetItem* item = topLevelItem(row);
  return item ? RowOf(item)->Entry() : nullptr;
}

QTreeWidgetItem* CCmtView::AddRow(CCmtStr* entry) {
  auto* row = new CommentRow(entry);
  addTopLevelItem(row);
  // Re-sorting moves the new row to its place by name.
  sortItems(0, Qt::AscendingOrder);
  return row;
}

void CCmtView::Show(QTreeWidgetItem* item) {
  clearSelection();
  item->setSelected(true);
  setCurrentItem(item);
  scrollToItem(item);
}

void CCmtView::OnAdd() {
  // Only adding gives the dialog the table; Edit passes nullptr.
  CommentEntryDialog dialog(&doc_.Comments(), ui_, this);
  dialog.SetValues({}, {});
  if (ui_.Exec(dialog) != QDialog::Accepted) return;
  CCmtStr* entry = doc_.Comments().Add(CCmtStr(dialog.Name(), dialog.Comment()));
  // Nothing is shown when Add returns nullptr.
  if (!entry) return;
  Show(AddRow(entry));
  doc_.ApplyCommentToCells(*entry);
}

void CCmtView::OnEdit() {
  const QList<QTreeWidgetItem*> items = selectedItems();
  if (!items.isEmpty()) Edit(items.front());
}

void CCmtView::Edit(QTreeWidgetItem* item) {
  CCmtStr* entry = RowOf(item)->Entry();
  CommentEntryDialog dialog(nullptr, ui_, this);
  dialog.SetValues(entry->name, entry->comment);
  if (ui_.Exec(dialog) != QDialog::Accepted) return;
  CCmt& table = doc_.Comments();
  // The entry changes in place, so the row's pointer stays valid. The list is re-sorted because
  // the name may have changed.
  table.SetEntry(entry, dialog.Name(), dialog.Comment());
  table.changed = 1;
  RowOf(item)->Refresh();
  sortItems(0, Qt::AscendingOrder);
  Show(item);
  doc_.ApplyCommentToCells(*entry);
}

void CCmtView::OnDelete() {
  const QList<QTreeWidgetItem*> items = selectedItems();
  if (items.isEmpty()) return;
  if (ui_.Ask(kMsgDeleteEntry, {}, PromptButtons::YesNo, PromptIcon::Exclamation) != PromptAnswer::Yes) return;
  QTreeWidgetItem* item = items.front();
  CCmtStr* entry = RowOf(item)->Entry();
  // Deleting the item only takes the row out of the list; the entry stays in the table until
  // Remove.
  delete item;
  CCmt& table = doc_.Comments();
  // The cells get the emptied comment before Remove, while entry still points into the table;
  // after Remove the pointer is not used.
  table.SetEntry(entry, entry->name, {});
  doc_.ApplyCommentToCells(*entry);
  table.Remove(entry);
  table.changed = 1;
}

void CCmtView::keyPressEvent(QKeyEvent* event) {
  const bool selected = HasSelection();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (selected) OnEdit();
  } else if (event->key() == Qt::Key_Delete) {
    if (selected) OnDelete();
  } else if (event->key() == Qt::Key_Insert) {
    OnAdd();
  }
  // The base class still gets every key, so arrows and paging move the selection as usual.
  QTreeWidget::keyPressEvent(event);
}

void CCmtView::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click on a row edits that row; on empty space it adds an entry.
  if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
    Edit(item);
  } else {
    OnAdd();
  }
  QTreeWidget::mouseDoubleClickEvent(event);
}

QMenu* CCmtView::BuildContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  const bool selected = HasSelection();
  // The menu belongs to parent. Edit and Delete are enabled only while a row is selected, and the
  // last item has no action.
  menu->addAction(QStringLiteral("追加"), this, &CCmtView::OnAdd);
  menu->addAction(QStringLiteral("編集"), this, &CCmtView::OnEdit)->setEnabled(selected);
  menu->addSeparator();
  menu->addAction(QStringLiteral("削除"), this, &CCmtView::OnDelete)->setEnabled(selected);
  menu->addSeparator();
  menu->addAction(QStringLiteral("元に戻す"))->setEnabled(false);
  return menu;
}

void CCmtView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = BuildContextMenu(this);
  // popup does not block, so the menu deletes itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// --- printing ---

void CCmtView::OnFilePrint(UiServices& ui) {
  QPrinter printer(QPrinter::HighResolution);
  if (ui.PrintDialog(printer, this, 0)) Print(printer);
}

void CCmtView::OnFilePrintPreview(UiServices& ui) {
  QPrinter printer(QPrinter::HighResolution);
  ui.PrintPreview(printer, this, [this](QPrinter* p) { Print(*p); });
}

int CCmtView::Print(QPrinter& printer) {
  QPainter painter(&printer);
  QFont font(QStringLiteral("MS ゴシック"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(12);
  painter.setFont(font);
  const QFontMetrics metrics(font, &printer);
  const int lineHeight = metrics.height() + metrics.leading();
  const int charWidth = std::max(1, metrics.averageCharWidth());
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Nine line heights are kept for the header and margins: a page 100 lines tall holds 91 rows,
  // and every page holds at least one.
  const int rowsPerPage = std::max(1, (page.height() - 9 * lineHeight) / lineHeight);
  const int rows = topLevelItemCount();
  // Rounded up and at least 1, so an empty list still prints one page of headers; 200 rows at 91 a
  // page make (200 + 90) / 91 = 3 pages.
  const int pages = std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) printer.newPage();
    PrintPage(painter, page, p, pages, rowsPerPage, lineHeight, charWidth);
  }
  return pages;
}

void CCmtView::PrintPage(QPainter& painter, const QRect& page, int pageNumber, int pageCount, int rowsPerPage,
                         int L, int W) const {
  // Positions are measured in line heights L and average character widths W; P is the page width.
  const int P = page.width();
  const int ascent = painter.fontMetrics().ascent();
  // y is the top of a line, and the text is drawn on the baseline one ascent below it.
  const auto text = [&](int x, int y, const QString& s) { painter.drawText(x, y + ascent, s); };
  const auto hline = [&](int y) { painter.drawLine(W, y, P - 5 * W, y); };
  text(4 * W, 2 * L, QString::fromStdString(doc_.GetTitle()));
  const QDateTime now = clock();
  const QString stamp = QString::asprintf("%d/%02d/%02d %d:%02d:%02d   Page %d/%d", now.date().year(),
                                          now.date().month(), now.date().day(), now.time().hour(),
                                          now.time().minute(), now.time().second(), pageNumber, pageCount);
  // Right-aligned so the stamp ends 6W before the right edge.
  text(P - 6 * W - painter.fontMetrics().horizontalAdvance(stamp), 2 * L, stamp);
  hline(3 * L);
  const QString nameHead = MessageString(kMsgColumnName, {});
  const QString commentHead = MessageString(kMsgColumnComment, {});
  const auto centred = [&](int x, const QString& s) {
    text(x - painter.fontMetrics().horizontalAdvance(s) / 2, 3 * L + L / 2, s);
  };
  centred(17 * W, nameHead);
  centred((P - 28 * W) / 2 + 5 * W, commentHead);
  hline(4 * L + L / 2);
  // The frame reaches past the last possible row, so it has the same height on a short last page.
  const int bottom = (rowsPerPage + 5) * L + L / 2;
  painter.drawLine(9 * W, 3 * L, 9 * W, bottom);
  painter.drawLine(25 * W, 3 * L, 25 * W, bottom);
  const int first = (pageNumber - 1) * rowsPerPage;
  // For example, page 2 of 200 rows at 91 a page prints rows 91 to 181.
  const int last = std::min(pageNumber * rowsPerPage, topLevelItemCount()) - 1;
  for (int row = first; row <= last; ++row) {
    const int y = 5 * L + (row - first) * L;
    const CCmtStr* entry = EntryAt(row);
    // The number in each row line is the display index, counted from 0.
    text(4 * W, y, MessageString(kMsgRowLine, {std::int64_t{row}, SjisToUtf8(entry->name)}));
    text(26 * W, y, FromSjis(entry->comment));
  }
  hline(bottom);
}

}  // namespace tavo::gui
