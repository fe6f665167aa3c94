/*
 * The checks that simulate and run make before a stored program may execute, and the terminal's
 * handling of the program's sounds and shutdown requests; TerminalSystemActions is the
 * ISystemActions that run hands to the scan thread.
 */
#include "cli/ProgramRun.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "app/RunControl.h"
#include "text/TextFile.h"

namespace tavo::cli {

// Checks go from cheapest to costliest: the compiled state, then the file paths, then verifying
// the code.
bool CheckRunnable(const CRivo5Doc& doc, std::string_view command, IUserPrompt& prompt) {
  if (doc.compiledState != CompiledState::Compiled) {
    std::cerr << "tavo-cli " << command << ": the project is not compiled and current (compiled state "
              << static_cast<int>(doc.compiledState) << "); compile it first\n";
    return false;
  }
  // An unsaved project has an empty filePath and skips this check; otherwise saving retained
  // memory would overwrite the project file.
  if (!doc.filePath.empty() && SamePath(doc.RetainedFilePath(), doc.filePath)) {
    std::cerr << "tavo-cli " << command << ": the retained memory file " << doc.RetainedFilePath()
              << " would be the project file itself; rename the project\n";
    return false;
  }
  if (auto why = doc.compiledProgram.VerifyCode()) {
    prompt.Show(kMsgCodeNotRunnable, {*why}, PromptIcon::Exclamation);
    return false;
  }
  return true;
}

// SystemShutdown gets a line writer that puts each of its lines on stderr after a "tavo-cli: "
// prefix, in one write call.
TerminalSystemActions::TerminalSystemActions()
    : shutdown_([](const std::string& line) {
        std::string text = "tavo-cli: " + line + "\n";
        (void)!write(STDERR_FILENO, text.data(), text.size());
      }) {}

// BeepKind::None rings nothing.
void TerminalSystemActions::Beep(BeepKind kind) {
  if (kind == BeepKind::None) return;
  // Called on the scan thread: one write, no stream state shared with other threads.
  (void)!write(STDERR_FILENO, "\a", 1);
}

}  // namespace tavo::cli
