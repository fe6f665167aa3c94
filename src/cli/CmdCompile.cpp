// tavo-cli compile: compiles a project as the compile command does, prints the listing,
// writes the .seq file and stores the compiled program and its state in the project.
#include <iostream>

#include "cli/CliPrompt.h"
#include "cli/Commands.h"
#include "cli/ProjectOpen.h"
#include "cli/TerminalText.h"
#include "compiler/CompileRun.h"
#include "compiler/MnemonicSink.h"
#include "model/CRivo5Doc.h"
#include "text/Sjis.h"

namespace tavo::cli {
int RunCompile(const CommonArgs& common, const CompileArgs& args) {
  CliPrompt prompt;
  auto doc = OpenProject(common, args.project, prompt);
  if (!doc) return kExitUnusable;
  StringMnemonicSink sink;
  doc->compileRequested = true;
  const int state = tavo::RunCompile(*doc, sink, prompt);
  doc->compileRequested = false;
  std::cout << TerminalText(sink.text) << std::flush;
  if (state == 0) return kExitUnusable;  // the .seq file could not be written
  if (!doc->OnSaveDocument(args.project, prompt)) return kExitUnusable;
  return state == 1 ? 0 : 1;
}

}  // namespace tavo::cli
