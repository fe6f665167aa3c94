#pragma once
// Messages from a worker thread (the scan thread) reach the user on the thread that
// owns the user interface: the worker posts, the front end runs what was posted.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/UserPrompt.h"

namespace tavo {

using UiTask = std::function<void()>;
using PostToUi = std::function<void(UiTask)>;

// A queue the front end drains on its own thread (tavo-cli after a run; the GUI
// may post through its event loop instead).
class UiTaskQueue {
 public:
  void Post(UiTask task);
  // Runs every task posted so far, in order; returns how many ran.
  int RunPending();
  PostToUi Poster() {
    return [this](UiTask t) { Post(std::move(t)); };
  }

 private:
  std::mutex mutex_;
  std::vector<UiTask> tasks_;
};

// An IUserPrompt for a worker thread: Show is handed to `target` through `post`.
// A question cannot wait for the user there: Ask shows nothing and answers No
// (Cancel for OK/Cancel, OK for a plain OK).
class DeferredPrompt final : public IUserPrompt {
 public:
  DeferredPrompt(IUserPrompt& target, PostToUi post) : target_(target), post_(std::move(post)) {}
  void Show(int id, const MessageArgs& args, PromptIcon icon) override;
  PromptAnswer Ask(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) override;

 private:
  IUserPrompt& target_;
  PostToUi post_;
};

}  // namespace tavo
