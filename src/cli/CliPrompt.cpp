/*
 * Writes each message, formatted from its id and arguments, to stderr; Ask does the same and
 * always answers Yes.
 */
#include "cli/CliPrompt.h"

#include <iostream>

namespace tavo::cli {

void CliPrompt::Show(int id, const MessageArgs& args, PromptIcon) {
  std::cerr << FormatMessage(id, args) << '\n';
}

PromptAnswer CliPrompt::Ask(int id, const MessageArgs& args, PromptButtons, PromptIcon) {
  std::cerr << FormatMessage(id, args) << '\n';
  return PromptAnswer::Yes;
}

}  // namespace tavo::cli
