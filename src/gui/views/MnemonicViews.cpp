/*
 * Keeps each mnemonic view once and fans Clear and Append out to all of them in turn. A destroyed
 * view drops itself through its destroyed signal, so no call reaches a dead view.
 */
#include "views/MnemonicViews.h"

#include <algorithm>

#include "views/CMneView.h"

namespace tavo::gui {

void MnemonicViews::Add(CMneView* view) {
  if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
  // connections_ is the context object: when the list dies the connection goes with it, so the
  // lambda's captured this never dangles.
  QObject::connect(view, &QObject::destroyed, &connections_, [this, view] { Remove(view); });
}

void MnemonicViews::Remove(CMneView* view) { std::erase(views_, view); }

void MnemonicViews::Clear() {
  for (CMneView* view : views_) view->ClearText();
}

void MnemonicViews::Append(std::string_view sjis) {
  for (CMneView* view : views_) view->AppendText(sjis);
}

}  // namespace tavo::gui
