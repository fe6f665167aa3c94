/*
 * Holds the command tables as data. Status texts come from the message table under the command id,
 * the toolbar pages and function-key pages are fixed id arrays, and the four menus are trees of
 * MenuItem. Accelerators and menus are built once into function-local statics, so the returned
 * spans and references stay valid until the program ends. FunctionKeyCommand and ToolbarButtons
 * share the page numbers 1 to 3.
 */
#include "app/CommandCatalogue.h"

#include <array>

#include "model/CellKindTable.h"
#include "text/Messages.h"

namespace tavo::gui {

// The status bar and the toolbar tooltips both use this one text per id.
QString StatusText(int id) { return QString::fromUtf8(MessageText(id)); }

// Scans every cell kind from first to last and returns the first one whose placing command is
// `id`, or 0 when none matches.
int ButtonCellKind(int id) {
  for (std::int32_t kind = kFirstCellKind; kind <= kLastCellKind; ++kind) {
    if (KindInfo(kind).placeCommand == id) return kind;
  }
  return 0;
}

std::span<const Accelerator> Accelerators() {
  // Built on the first call and kept; the lambda lets the function-key entries be appended by a
  // loop after the fixed list.
  static const std::vector<Accelerator> table = [] {
    std::vector<Accelerator> t = {
        {QKeySequence(Qt::CTRL | Qt::Key_C), cmd::kEditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), cmd::kEditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_X), cmd::kEditCut},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), cmd::kEditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_V), cmd::kEditPaste},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), cmd::kEditPaste},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), cmd::kEditUndo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), cmd::kEditUndo},
        // The menu shows Ctrl+Y for redo; the key does what it says.
        {QKeySequence(Qt::CTRL | Qt::Key_Y), cmd::kEditRedo},
        {QKeySequence(Qt::CTRL | Qt::Key_M), cmd::kRun},
        {QKeySequence(Qt::CTRL | Qt::Key_N), cmd::kFileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), cmd::kFileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_P), cmd::kFilePrint},
        {QKeySequence(Qt::CTRL | Qt::Key_S), cmd::kFileSave},
        {QKeySequence(Qt::Key_F1), cmd::kHelp},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), cmd::kHelpContext},
    };
    // kFunctionKeyF12 - kFunctionKeyF2 is 10, so f runs 0..10 and adds eleven keys: Qt::Key_F2 + 3
    // is Key_F5, bound to 32774 + 3 = 32777. This relies on Qt's F-key codes being consecutive, as
    // the command ids are.
    for (int f = 0; f <= cmd::kFunctionKeyF12 - cmd::kFunctionKeyF2; ++f) {
      t.push_back({QKeySequence(Qt::Key_F2 + f), cmd::kFunctionKeyF2 + f});
    }
    return t;
  }();
  return table;
}

// Pages 2 and 3 get their own arrays; any other page number, 1 included, gets the page-1 toolbar,
// so the result is never empty.
std::span<const int> ToolbarButtons(int page) {
  static constexpr std::array<int, 12> k162 = {32839, 32840, 32833, 32881, 32834, 32836,
                                               32835, 32837, 32838, 32841, 32842, 32856};
  static constexpr std::array<int, 11> k163 = {32844, 32845, 32820, 32882, 32823, 32822,
                                               32829, 32824, 57635, 57634, 57637};
  static constexpr std::array<int, 11> k164 = {32796, 32797, 32798, 32799, 32800, 32801,
                                               32804, 32802, 32821, 57636, 57641};
  switch (page) {
    case 2: return k163;
    case 3: return k164;
    default: return k162;
  }
}

int FunctionKeyCommand(int functionKeyId, int page) {
  // Rows F2 .. F12, columns pages 1 .. 3.
  static constexpr int kTable[11][3] = {
      {32839, 32844, cmd::kFileOpen},
      {32840, 32845, cmd::kOpenMnemonicFile},
      {32833, 32820, cmd::kShowComments},
      {32881, 32882, cmd::kRebuild},
      {32834, 32823, 32800},
      {32836, 32822, 32801},
      {32835, 32829, cmd::kSystemParameters},
      {32837, 32824, 0},
      {32838, cmd::kEditCut, 32821},
      {32841, cmd::kEditCopy, cmd::kEditFind},
      {cmd::kCompileByKey, cmd::kEditPaste, cmd::kEditReplace},
  };
  // The function key id becomes a row by subtracting the F2 id. Example: F5 is 32777, which is row
  // 3, and on page 2 that gives kTable[3][1] = 32882. Ids outside F2..F12 and pages outside 1..3
  // give 0, as do the zero cells in the table.
  const int key = functionKeyId - cmd::kFunctionKeyF2;
  if (key < 0 || key >= 11 || page < 1 || page > 3) return 0;
  return kTable[key][page - 1];
}

namespace {

// Default-constructed: id 0 and a null text, which is exactly what IsSeparator tests.
const MenuItem kSeparator{};

// A popup is id 0 with a text; the id alone cannot tell it from a separator.
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return MenuItem{0, text, std::move(items)}; }

// Only the print entry differs between views, so its text is passed in. The entry with id 57616 is
// replaced by the main frame with the recent-file list.
MenuItem FileMenu(const char* printText) {
  return Popup("ﾌｧｲﾙ(&F)", {{57600, "新規作成(&N)\tCtrl+N"},
                            {57601, "開く(&O)...\tCtrl+O"},
                            {57602, "閉じる(&C)"},
                            {57603, "上書き保存(&S)\tCtrl+S"},
                            {57604, "名前を付けて保存(&A)..."},
                            kSeparator,
                            {57607, printText},
                            {57609, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
                            {57606, "ﾌﾟﾘﾝﾀの設定(&R)..."},
                            kSeparator,
                            {57616, "最近使ったﾌｧｲﾙ"},
                            kSeparator,
                            {57665, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}});
}

MenuItem WindowMenu() {
  return Popup("ｳｨﾝﾄﾞｳ(&W)", {{57648, "新しいｳｨﾝﾄﾞｳを開く(&N)"},
                              {57650, "重ねて表示(&C)"},
                              {57651, "並べて表示(&T)"},
                              {57649, "ｱｲｺﾝの整列(&A)"}});
}

// Without topics the menu has only the about entry and no separator; the comment menu uses this
// form.
MenuItem HelpMenu(bool withTopics) {
  if (!withTopics) return Popup("ﾍﾙﾌﾟ(&H)", {{57664, "TAVOのﾊﾞｰｼﾞｮﾝ情報(&A)..."}});
  return Popup("ﾍﾙﾌﾟ(&H)", {{57667, "ﾄﾋﾟｯｸの検索(&H)"}, kSeparator, {57664, "TAVOのﾊﾞｰｼﾞｮﾝ情報(&A)..."}});
}

std::vector<MenuItem> NoProjectMenu() {
  return {Popup("ﾌｧｲﾙ(&F)", {{57600, "新規作成(&N)\tCtrl+N"},
                            {57601, "開く(&O)...\tCtrl+O"},
                            kSeparator,
                            {57606, "ﾌﾟﾘﾝﾀの設定(&R)..."},
                            kSeparator,
                            {57616, "最近使ったﾌｧｲﾙ"},
                            kSeparator,
                            {57665, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}),
          Popup("表示(&V)", {{59392, "ﾂｰﾙ ﾊﾞｰ(&T)"}, {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"}}), HelpMenu(true)};
}

std::vector<MenuItem> LadderMenu() {
  return {FileMenu("印刷(&P)...\tCtrl+P"),
          Popup("編集(&E)", {{57643, "元に戻す(&U)\tCtrl+Z"},
                            {57644, "やり直し(&R)\tCtrl+Y"},
                            kSeparator,
                            {57635, "カット(&T)\tCtrl+X"},
                            {57634, "コピー(&C)\tCtrl+C"},
                            {57637, "ペースト(&P)\tCtrl+V"},
                            kSeparator,
                            {32821, "ジャンプ(&J)..."},
                            {57636, "検索(&S)..."},
                            {57641, "置換(&R)..."},
                            kSeparator,
                            Popup("ライン編集(&L)", {{32823, "行INS(&I)"},
                                                    {32822, "行DEL(&D)"},
                                                    kSeparator,
                                                    {32800, "列INS(R)"},
                                                    {32801, "列DEL(&F)"}})}),
          Popup("プログラム(&N)", {{32856, "プログラム実行(&M)"},
                                  {32895, "レジスター表示１６進(&G)"},
                                  Popup("接点ＯＮの色(&O)", {{32896, "黒(&B)"},
                                                            {32897, "赤(&R)"},
                                                            {32898, "緑(&G)"},
                                                            {32899, "黄(&Y)"},
                                                            {32900, "青(&L)"},
                                                            {32901, "マゼンタ(&M)"},
                                                            {32902, "シアン(&C)"}}),
                                  {32907, "入出力設定(&I)..."},
                                  {32911, "保持メモリ設定(&K)..."},
                                  {32912, "自動実行設定(&A)..."}}),
          Popup("表示(&V)", {{32771, "ニモニック(&M)"},
                            {32861, "コメント(&C)"},
                            {32884, "プロジェクト情報(&I)..."},
                            kSeparator,
                            {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"}}),
          WindowMenu(), HelpMenu(true)};
}

// Shared by the mnemonic and comment menus; the comment menu appends its own entries to a copy.
std::vector<MenuItem> ClipboardEdit() {
  return {{57643, "元に戻す(&U)\tCtrl+Z"},
          kSeparator,
          {57635, "切り取り(&T)\tCtrl+X"},
          {57634, "ｺﾋﾟｰ(&C)\tCtrl+C"},
          {57637, "貼り付け(&P)\tCtrl+V"}};
}

std::vector<MenuItem> MnemonicMenu() {
  return {FileMenu("印刷(&P)...\tCtrl+P"), Popup("編集(&E)", ClipboardEdit()),
          Popup("表示(&V)", {{32773, "ラダー回路(&L)"}, kSeparator, {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"}}), WindowMenu(),
          HelpMenu(true)};
}

std::vector<MenuItem> CommentMenu() {
  std::vector<MenuItem> edit = ClipboardEdit();
  edit.push_back(kSeparator);
  edit.push_back({32874, "追加(&A)\tCtrl+A"});
  edit.push_back({32875, "編集(&E)\tCtrl+E"});
  edit.push_back(kSeparator);
  edit.push_back({32876, "削除(&D)\tCtrl+D"});
  // The comment menu has no view, window or program popups, only file, edit and help.
  return {FileMenu("印刷(&P)\tCtrl+P"), Popup("編集(&E)", std::move(edit)), HelpMenu(false)};
}

}  // namespace

// Each menu is built on the first call of this function and then shared. The switch picks one, and
// NoProject or any value not listed falls through to the no-project menu.
const std::vector<MenuItem>& MenuOf(MenuResource resource) {
  static const std::vector<MenuItem> noProject = NoProjectMenu();
  static const std::vector<MenuItem> ladder = LadderMenu();
  static const std::vector<MenuItem> mnemonic = MnemonicMenu();
  static const std::vector<MenuItem> comment = CommentMenu();
  switch (resource) {
    case MenuResource::Ladder: return ladder;
    case MenuResource::Mnemonic: return mnemonic;
    case MenuResource::Comment: return comment;
    case MenuResource::NoProject: break;
  }
  return noProject;
}

}  // namespace tavo::gui
