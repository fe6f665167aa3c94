/*
 * Starts and stops a document's scan thread and keeps the program-wide record of the running
 * project in step with the document's running flag.
 */
#include "app/RunControl.h"

#include "model/CRivo5Doc.h"
#include "platform/UserPrompt.h"

namespace tavo {

inline constexpr int kMsgOtherProgramRuns = 23312;

RunStart StartProjectRun(CRivo5Doc& doc, RunningProject& record, RunServices services, IUserPrompt& prompt) {
  if (record.IsOther(doc.pathName)) {
    prompt.Show(kMsgOtherProgramRuns, {}, PromptIcon::None);
    return RunStart::OtherProjectRuns;
  }
  if (auto why = doc.compiledProgram.VerifyCode()) {
    prompt.Show(kMsgCodeNotRunnable, {*why}, PromptIcon::Exclamation);
    return RunStart::CodeRefused;
  }
  // The run falls back on the caller's prompt when the services bring none.
  if (!services.prompt) services.prompt = &prompt;
  doc.scanThread.StartRun(
      doc.compiledProgram, [&doc](IUserPrompt& p) { doc.SaveRetained(p); }, std::move(services));
  doc.running = 1;
  record.Set(doc.pathName);
  return RunStart::Started;
}

void StopProjectRun(CRivo5Doc& doc, RunningProject& record) {
  doc.scanThread.SignalStop();
  doc.running = 0;
  // Another project's record stays when this document was not the one recorded.
  if (record.Path() == doc.pathName) record.Clear();
}

}  // namespace tavo
