#pragma once
// Starting and stopping a project's program: one project runs at a time.
#include <string>

#include "runtime/ScanThread.h"

namespace tavo {

class CRivo5Doc;
class IUserPrompt;

// Message shown when the stored code cannot be run (%s: why).
inline constexpr int kMsgCodeNotRunnable = 903;

// The program-wide record of the project whose program runs; empty when none runs.
// Kept by the application object and used on the user-interface thread only.
class RunningProject {
 public:
  const std::string& Path() const { return path_; }
  bool IsOther(const std::string& path) const { return !path_.empty() && path_ != path; }
  void Set(std::string path) { path_ = std::move(path); }
  void Clear() { path_.clear(); }

 private:
  std::string path_;
};

enum class RunStart { Started, OtherProjectRuns, CodeRefused };

// Starts the document's compiled program: refused with 23312 while another project
// runs, and with 903 when the code fails the verifier. On start the document's
// running flag is 1 and the record holds its path. The compile question before a
// run belongs to the caller.
RunStart StartProjectRun(CRivo5Doc& doc, RunningProject& record, RunServices services, IUserPrompt& prompt);

// Sets the stop event, clears the running flag and the record. Does not wait: the
// thread saves the retained memory and ends by itself; until then the run is Stopping
// and the document refuses changes. doc.IsRunIdle() reports Stopped once the thread
// has ended; doc.scanThread.Join() waits for that.
void StopProjectRun(CRivo5Doc& doc, RunningProject& record);

}  // namespace tavo
