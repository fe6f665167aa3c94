// tavo-cli rebuild: the ladder of a project rebuilt from a mnemonic file, then saved.
#include <iostream>

#include "cli/CliPrompt.h"
#include "cli/Commands.h"
#include "cli/ProjectOpen.h"
#include "cli/TerminalText.h"
#include "compiler/LadderRebuild.h"
#include "compiler/MnemonicSink.h"
#include "text/Sjis.h"
#include "text/TextFile.h"

namespace tavo::cli {
namespace {

constexpr int kMsgCannotOpen = 23105;

// The rebuild's result messages are the command's output, printed once the outcome
// is known: "completed" must not stand before a save that then fails.
class ResultPrompt : public CliPrompt {
 public:
  void Show(int id, const MessageArgs& args, PromptIcon) override { text += FormatMessage(id, args) + '\n'; }
  std::string text;
};

}  // namespace

int RunRebuild(const CommonArgs& common, const RebuildArgs& args) {
  CliPrompt prompt;
  if (!ReadFileBytes(args.seqFile)) {
    prompt.Show(kMsgCannotOpen, {args.seqFile}, PromptIcon::Exclamation);
    return kExitUnusable;
  }
  auto doc = OpenProject(common, args.project, prompt);
  if (!doc) return kExitUnusable;
  ResultPrompt results;
  StringMnemonicSink sink;
  const bool ok = RebuildLadder(*doc, args.seqFile, results, sink);
  // A rebuild that stopped at an error holds only part of the file: the project
  // keeps its own ladder rather than being overwritten with that part.
  if (ok && !doc->OnSaveDocument(args.project, prompt)) return kExitUnusable;
  std::cout << results.text << TerminalText(sink.text);
  return ok ? 0 : 1;
}

}  // namespace tavo::cli
