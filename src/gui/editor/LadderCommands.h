#pragma once
// What the ladder view's editing commands do, apart from the widget: placing each
// element at the cursor, editing the cell at the cursor (Enter, double click), the
// Insert and Delete keys, the line comment, rows and columns, undo and redo. Each
// change the user makes is one undo step. The view gives its cursor and its moves
// through LadderViewPort.
#include <string>

#include "app/SheetGeometry.h"
#include "model/CRivo5Doc.h"

class QWidget;

namespace tavo::gui {

class CommandMap;
class UiServices;
struct SheetViewState;

class LadderViewPort {
 public:
  virtual ~LadderViewPort() = default;
  virtual const SheetViewState& State() = 0;
  virtual void SetCursorColumn(int column) = 0;
  // The cursor and anchor as set by a jump or a search (document column and row).
  virtual void SetCursor(int column, int row) = 0;
  virtual void SetAnchor(int column, int row) = 0;
  // The first sheet column or row shown (sheet rows count from 0), and what is shown.
  virtual void ScrollToColumn(int sheetColumn) = 0;
  virtual void ScrollToRow(int sheetRow) = 0;
  virtual VisibleCells Visible() const = 0;
  // The view as if it got the key: the cursor moves by the key rules.
  virtual void PressRight() = 0;
  virtual void PressDown() = 0;
  virtual void ScrollToRightEnd() = 0;
  // The view's own repaint for a hint (the document's broadcast reaches every view).
  virtual void Repaint(UpdateHint hint) = 0;
  virtual QWidget* Widget() = 0;
};

// A contact's A/B choice from its kind: 0 A, 1 B, -1 for a kind without a pair.
int ChoiceOfKind(int kind);
// The kind paired to a choice: A turns a normally closed kind into its open partner,
// B an open one into its closed partner; a kind already so, or without a pair, stays.
int PairedKind(int kind, int choice);
// The cell kind an element command places, 0 for none.
int KindPlacedBy(int commandId);

class LadderCommands {
 public:
  LadderCommands(CRivo5Doc& doc, UiServices& ui, LadderViewPort& view) : doc_(doc), ui_(ui), view_(view) {}

  // The handlers and enabling rules of the view's commands.
  void Register(CommandMap& commands);

  bool Running() const { return doc_.running != 0; }
  void PlaceElement(int commandId);
  void EditCell();
  void InsertKey();
  void DeleteKey();
  void LineComment();
  void InsertRow();
  void DeleteRow();
  void InsertColumn();
  void DeleteColumn();
  void Undo();
  void Redo();
  void Copy();
  void Cut();
  void Paste();

 private:
  struct Rect {
    int left, top, right, bottom;
  };
  Rect Target() const;
  void PlaceContact(int kind);
  void PlaceCoil(int kind);
  void PlaceFunctionBox();
  void PlaceLabel();
  void WriteAtCursor(int kind, const std::string& name, const std::string& comment);
  bool Confirm(int messageId);
  void AfterOutput();

  CRivo5Doc& doc_;
  UiServices& ui_;
  LadderViewPort& view_;
};

}  // namespace tavo::gui
