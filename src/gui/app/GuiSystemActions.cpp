/*
 * Beeps are posted to the user-interface thread, and BeepKind::None gives none. The shutdown
 * helper reports its lines to standard error, prefixed "tavo: ".
 */
#include "app/GuiSystemActions.h"

#include <QApplication>
#include <cstdio>

namespace tavo::gui {

GuiSystemActions::GuiSystemActions(PostToUi post)
    : post_(std::move(post)), shutdown_([](const std::string& line) { std::fprintf(stderr, "tavo: %s\n", line.c_str()); }) {}

void GuiSystemActions::Beep(BeepKind kind) {
  if (kind == BeepKind::None) return;
  post_([] { QApplication::beep(); });
}

}  // namespace tavo::gui
