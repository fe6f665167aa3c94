#pragma once
// What simulate and run share: the checks before a program may run, and the
// machine's sounds and shutdown as tavo-cli produces them.
#include <string_view>

#include "model/CRivo5Doc.h"
#include "platform/SystemActions.h"
#include "platform/SystemShutdown.h"

namespace tavo::cli {

// The stored program runs only when compiled and current, and when the verifier
// accepts its code; otherwise false after a message on stderr.
bool CheckRunnable(const CRivo5Doc& doc, std::string_view command, IUserPrompt& prompt);

// Beeps ring the terminal bell on stderr; a shutdown asks systemctl, or is only
// logged with TAVO_NO_SHUTDOWN=1.
class TerminalSystemActions final : public ISystemActions {
 public:
  TerminalSystemActions();
  void Beep(BeepKind kind) override;
  void RequestShutdown() override { shutdown_.Request(); }

 private:
  SystemShutdown shutdown_;
};

}  // namespace tavo::cli
