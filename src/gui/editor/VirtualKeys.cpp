/*
 * Maps a Qt key event to the Windows virtual-key code of its key. Number-pad codes come first when
 * the event carries the keypad modifier. Then come the letter, digit and F-key ranges, then a
 * fixed table for the rest, and -1 when none of these applies.
 */
#include "editor/VirtualKeys.h"

#include <QKeyEvent>
#include <unordered_map>

namespace tavo::gui {
namespace {

// Keys whose code does not follow from a range below. Shifted symbols of the US
// layout count as the key they are typed with.
const std::unordered_map<int, int>& Table() {
  // Built once, on first use. Shifted symbols share their key's code: Key_Exclam gives 0x31 like
  // Key_1, Key_ParenRight gives 0x30 like Key_0, and Key_Plus gives 0xBB like Key_Equal.
  static const std::unordered_map<int, int> table = {
      {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},       {Qt::Key_Backtab, 0x09},   {Qt::Key_Clear, 0x0C},
      {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},
      {Qt::Key_Alt, 0x12},       {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14},  {Qt::Key_Kanji, 0x19},
      {Qt::Key_Escape, 0x1B},    {Qt::Key_Henkan, 0x1C},    {Qt::Key_Muhenkan, 0x1D},  {Qt::Key_Space, 0x20},
      {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},
      {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},
      {Qt::Key_Select, 0x29},    {Qt::Key_Print, 0x2C},     {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},
      {Qt::Key_Help, 0x2F},      {Qt::Key_Meta, 0x5B},      {Qt::Key_Menu, 0x5D},      {Qt::Key_Sleep, 0x5F},
      {Qt::Key_NumLock, 0x90},   {Qt::Key_ScrollLock, 0x91}, {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA},
      {Qt::Key_Equal, 0xBB},     {Qt::Key_Plus, 0xBB},      {Qt::Key_Comma, 0xBC},     {Qt::Key_Less, 0xBC},
      {Qt::Key_Minus, 0xBD},     {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},   {Qt::Key_Greater, 0xBE},
      {Qt::Key_Slash, 0xBF},     {Qt::Key_Question, 0xBF},  {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0},
      {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB}, {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC},
      {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
      {Qt::Key_QuoteDbl, 0xDE},  {Qt::Key_Eisu_toggle, 0xF0}, {Qt::Key_Hiragana_Katakana, 0xF2},
      {Qt::Key_Zenkaku_Hankaku, 0xF3}, {Qt::Key_Exclam, 0x31}, {Qt::Key_At, 0x32},   {Qt::Key_NumberSign, 0x33},
      {Qt::Key_Dollar, 0x34},    {Qt::Key_Percent, 0x35},   {Qt::Key_AsciiCircum, 0x36}, {Qt::Key_Ampersand, 0x37},
      {Qt::Key_Asterisk, 0x38},  {Qt::Key_ParenLeft, 0x39}, {Qt::Key_ParenRight, 0x30},
  };
  return table;
}

// The number pad's own codes, when the key comes from it.
int KeypadCode(int key) {
  // Pad digits have their own run, so Key_7 gives 0x60 + 7 = 0x67. Any other key returns -1, and
  // the caller falls back to the general mapping.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Plus: return 0x6B;
    case Qt::Key_Minus: return 0x6D;
    case Qt::Key_Period: return 0x6E;
    case Qt::Key_Slash: return 0x6F;
    case Qt::Key_Enter: return 0x0D;
    default: return -1;
  }
}

}  // namespace

int VirtualKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  // A pad key without a code of its own, such as an arrow, goes on to the checks below.
  if (event.modifiers() & Qt::KeypadModifier) {
    if (const int code = KeypadCode(key); code >= 0) return code;
  }
  // Qt reports a letter as its capital's key whichever case is typed, so 'a' and 'A' both give
  // 0x41 and Key_C gives 0x43.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 0x41 + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x30 + (key - Qt::Key_0);
  // Qt's F1 to F24 are consecutive, so Key_F5 gives 0x74.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
  const auto it = Table().find(key);
  return it == Table().end() ? -1 : it->second;
}

}  // namespace tavo::gui
