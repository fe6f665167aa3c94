// tavo-cli compile: compiles a project as the compile command does, prints the listing,
// writes the .seq file and stores the compiled program and its state in the project.
#include <iostream>

#include "cli/CliPrompt.h"
#include "cli/Commands.h"
#include "cli/ProjectOpen.h"
#include "compiler/CompileRun.h"
#include "compiler/MnemonicSink.h"
#include "model/CRivo5Doc.h"
#include "text/Sjis.h"

namespace tavo::cli {
namespace {

// The listing as the mnemonic view holds it (Shift-JIS, CR LF), for a UTF-8 terminal.
std::string ListingForTerminal(const std::string& sjis) {
  std::string text = SjisToUtf8(sjis);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace

int RunCompile(const CommonArgs& common, const CompileArgs& args) {
  CliPrompt prompt;
  auto doc = OpenProject(common, args.project, prompt);
  if (!doc) return kExitUnusable;
  StringMnemonicSink sink;
  doc->compileRequested = true;
  const int state = tavo::RunCompile(*doc, sink, prompt);
  doc->compileRequested = false;
  std::cout << ListingForTerminal(sink.text) << std::flush;
  if (state == 0) return kExitUnusable;  // the .seq file could not be written
  if (!doc->OnSaveDocument(args.project, prompt)) return kExitUnusable;
  return state == 1 ? 0 : 1;
}

}  // namespace tavo::cli
