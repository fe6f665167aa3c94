#pragma once
// The handlers of one window, by command id: what a command does and when it is
// enabled (and checked). Menus, toolbars, accelerators and function keys only send
// ids; the main frame asks the active view, its project, the frame and then the
// application, in that order, for the first map that knows an id.
#include <functional>
#include <unordered_map>

namespace tavo::gui {

struct CommandEntry {
  std::function<void()> run;
  std::function<bool()> enabled;  // unset: always enabled
  std::function<bool()> checked;  // unset: not a check item
};

class CommandMap {
 public:
  void On(int id, std::function<void()> run, std::function<bool()> enabled = {},
          std::function<bool()> checked = {}) {
    entries_[id] = CommandEntry{std::move(run), std::move(enabled), std::move(checked)};
  }
  const CommandEntry* Find(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<int, CommandEntry> entries_;
};

// A window that handles commands.
class ICommandTarget {
 public:
  virtual ~ICommandTarget() = default;
  virtual const CommandMap& Commands() const = 0;
};

}  // namespace tavo::gui
