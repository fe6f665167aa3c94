/*
 * Hands worker-thread messages to the interface thread. Show wraps the call in a task for the
 * poster, or runs it at once when no poster was given. Ask answers without asking.
 */
#include "platform/DeferredPrompt.h"

namespace tavo {

void UiTaskQueue::Post(UiTask task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

int UiTaskQueue::RunPending() {
  std::vector<UiTask> tasks;
  {
    std::lock_guard lock(mutex_);
    // The queue is swapped out under the lock, so tasks run unlocked and may post again; those
    // wait for the next RunPending.
    tasks.swap(tasks_);
  }
  for (auto& t : tasks) t();
  return static_cast<int>(tasks.size());
}

void DeferredPrompt::Show(int id, const MessageArgs& args, PromptIcon icon) {
  IUserPrompt* target = &target_;
  // Captures a copy of args, since the task may run after Show returns; target_ must outlive it.
  UiTask task = [target, id, args, icon] { target->Show(id, args, icon); };
  if (post_)
    post_(std::move(task));
  else
    task();
}

PromptAnswer DeferredPrompt::Ask(int, const MessageArgs&, PromptButtons buttons, PromptIcon) {
  switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::OkCancel: return PromptAnswer::Cancel;
    default: return PromptAnswer::No;
  }
}

}  // namespace tavo
