#pragma once
// Every command the program knows, written once: its id, its status-bar text (the
// message table under the same id), the cell kind or icon its toolbar button shows;
// the accelerator table; the three ladder toolbars; the four menus with their exact
// texts. The main frame builds its menus, toolbars and shortcuts from these.
#include <QKeySequence>
#include <QString>
#include <span>
#include <vector>

namespace tavo::gui {

namespace cmd {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintDirect = 57608;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMru1 = 57616;
inline constexpr int kFileMru4 = 57619;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditFind = 57636;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditReplace = 57641;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpIndex = 57667;
inline constexpr int kHelpContext = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kHelpUsing = 57671;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kShowMnemonic = 32771;
inline constexpr int kShowLadder = 32773;
inline constexpr int kShowLadderAlt = 1280;
inline constexpr int kFunctionKeyF2 = 32774;  // F2 .. F12: 32774 .. 32784
inline constexpr int kFunctionKeyF12 = 32784;
inline constexpr int kOpenProject = 32796;
inline constexpr int kOpenMnemonicFile = 32797;
inline constexpr int kShowCommentsAlt = 32798;
inline constexpr int kRebuild = 32799;
inline constexpr int kCompile = 32842;
inline constexpr int kRun = 32856;
inline constexpr int kShowComments = 32861;
inline constexpr int kProjectInfo = 32884;
inline constexpr int kCommentAdd = 32874;
inline constexpr int kCommentEdit = 32875;
inline constexpr int kCommentDelete = 32876;
inline constexpr int kOnColourFirst = 32896;
inline constexpr int kOnColourLast = 32902;
inline constexpr int kBoardSettings = 32907;
inline constexpr int kRetainedMemory = 32911;
inline constexpr int kAutoRunSettings = 32912;
inline constexpr int kIdleMessage = 57345;
// Commands with no menu or button: only function keys send them.
inline constexpr int kSystemParameters = 32990;
inline constexpr int kCompileByKey = 32991;  // the compile with the F12 key as its origin
}  // namespace cmd

// The status-bar panes the ladder view fills: the editing state and the cursor's
// "row, column" ("%d 行、%d 列", message 39143).
inline constexpr int kPaneEditState = 39144;
inline constexpr int kPaneRowColumn = 39143;

// The status-bar text of a command ("" for none); also its toolbar tooltip.
QString StatusText(int id);

// The cell kind an element command's button shows (its placing command), 0 for none.
int ButtonCellKind(int id);

// What a function key does on a function-key page: the command it runs (0: nothing).
// F2 is 32774, F12 is 32784; pages 1 to 3.
int FunctionKeyCommand(int functionKeyId, int page);

struct Accelerator {
  QKeySequence keys;
  int id;
};
std::span<const Accelerator> Accelerators();

// The ladder toolbars 162, 163, 164 (function-key pages 1, 2, 3), ids left to right.
std::span<const int> ToolbarButtons(int page);

// A menu entry: a command (id and text), a popup (id 0, text, items) or a separator
// (id 0, no text). A tab in a text separates the name from its key hint.
struct MenuItem {
  MenuItem() = default;
  MenuItem(int commandId, const char* label, std::vector<MenuItem> children = {})
      : id(commandId), text(label), items(std::move(children)) {}
  int id = 0;
  const char* text = nullptr;
  std::vector<MenuItem> items;
  bool IsSeparator() const { return id == 0 && text == nullptr; }
  bool IsPopup() const { return id == 0 && text != nullptr; }
};

enum class MenuResource { NoProject = 128, Ladder = 130, Mnemonic = 131, Comment = 180 };
// The top-level popups of a menu resource.
const std::vector<MenuItem>& MenuOf(MenuResource resource);

}  // namespace tavo::gui
