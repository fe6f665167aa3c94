#pragma once
// The prompt of tavo-cli: every message goes to stderr, every question is answered Yes.
#include "platform/UserPrompt.h"

namespace tavo::cli {

class CliPrompt : public IUserPrompt {
 public:
  void Show(int id, const MessageArgs& args, PromptIcon icon) override;
  PromptAnswer Ask(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) override;
};

}  // namespace tavo::cli
