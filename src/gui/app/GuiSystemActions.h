#pragma once
// A running program's sounds and shutdown request, from the scan thread: the beep is
// handed to the user-interface thread, the shutdown asks the system (only logged
// with TAVO_NO_SHUTDOWN=1).
#include "platform/DeferredPrompt.h"
#include "platform/SystemActions.h"
#include "platform/SystemShutdown.h"

namespace tavo::gui {

class GuiSystemActions final : public ISystemActions {
 public:
  explicit GuiSystemActions(PostToUi post);
  void Beep(BeepKind kind) override;
  void RequestShutdown() override { shutdown_.Request(); }

 private:
  PostToUi post_;
  SystemShutdown shutdown_;
};

}  // namespace tavo::gui
