#pragma once
// What the ladder view's jump, search and replace commands do, apart from the widget:
// the dialogs, the cursor moves and scrolls through LadderViewPort, the messages, and
// the view's history of searched names (it lives as long as the view).
#include "editor/LadderCommands.h"
#include "model/LadderSearch.h"

namespace tavo::gui {

class CommandMap;
class UiServices;
class SearchDialog;
class ReplaceDialog;

class SearchCommands {
 public:
  SearchCommands(CRivo5Doc& doc, UiServices& ui, LadderViewPort& view) : doc_(doc), ui_(ui), view_(view) {}

  // Jump (32821) and search (57636) always, replace (57641) while not running.
  void Register(CommandMap& commands);

  void Jump();
  void Search();
  void Replace();
  const SearchHistory& History() const { return history_; }

  // The dialogs' buttons.
  void FindNext(SearchDialog& dialog);
  void ReplaceFindNext(ReplaceDialog& dialog);
  // The names checked and the run idle, or the refusal shown.
  bool ReplaceAllowed(ReplaceDialog& dialog, const std::string& findName, const std::string& newName);
  void ReplaceOne(ReplaceDialog& dialog);
  void ReplaceAll(ReplaceDialog& dialog);

 private:
  // The cursor onto the cell at `index`, scrolling only when it is near an edge or outside.
  void MoveTo(int index);
  // The replace buttons while the program runs: 910, and nothing changes.
  bool RefusedWhileRunning();

  CRivo5Doc& doc_;
  UiServices& ui_;
  LadderViewPort& view_;
  SearchHistory history_;
};

}  // namespace tavo::gui
