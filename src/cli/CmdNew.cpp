// tavo-cli new: creates a project as the new-project dialog does and saves it at once.
#include <iostream>

#include "cli/CliPrompt.h"
#include "cli/Commands.h"
#include "cli/ProjectOpen.h"
#include "model/CRivo5Doc.h"
#include "model/NewProject.h"
#include "platform/ApplicationFolder.h"

namespace tavo::cli {

int RunNew(const CommonArgs& common, const NewArgs& args) {
  CliPrompt prompt;
  CRivo5Doc doc;
  doc.definitionFolder = HomeFolder(common);
  NewProjectValues values;
  values.name = args.name;
  values.columnChoice = ColumnChoiceOf(args.columns);
  values.widthChoice = WidthChoiceOf(args.width);
  // The dialog's comment field starts with the default comment file.
  values.commentSource = args.comments.empty() ? JoinPath(doc.definitionFolder, "CmtPC.CMT") : args.comments;
  if (values.columnChoice < 0 || values.widthChoice < 0) {
    std::cerr << "tavo-cli new: --columns takes 8, 12 or 16 and --width 20, 100 or 256\n";
    return kExitUnusable;
  }
  // A new project that fails at any step, its first save included, leaves nothing behind.
  NewProjectTraces traces;
  const bool created = doc.OnNewDocument(prompt, [&](CRivo5Doc& d) {
    return ApplyNewProjectValues(d, values, prompt, &traces) == NewProjectOutcome::Created;
  });
  if (!created || !doc.OnSaveDocument(doc.filePath, prompt)) {
    traces.Remove();
    return kExitUnusable;
  }
  std::cout << doc.filePath << '\n';
  return 0;
}

}  // namespace tavo::cli
