#pragma once
// How the core asks the user: the GUI shows a message box titled "TAVO", tavo-cli
// prints on stderr and answers Yes, tests record the ids and answer as told.
#include "text/Messages.h"

namespace tavo {

enum class PromptIcon { None, Information, Exclamation, Stop, Question };
enum class PromptButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class PromptAnswer { Ok, Yes, No, Cancel };

class IUserPrompt {
 public:
  virtual ~IUserPrompt() = default;
  // `args` are UTF-8 texts or numbers for the message's placeholders.
  virtual void Show(int id, const MessageArgs& args, PromptIcon icon) = 0;
  virtual PromptAnswer Ask(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) = 0;
};

}  // namespace tavo
