#pragma once
// Shared test helpers: a prompt that records what the core asked, temporary folders,
// and the paths of the fixtures and the default resources.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/SystemActions.h"
#include "platform/UserPrompt.h"

namespace tavo::test {

struct PromptRecord {
  int id;
  MessageArgs args;
  std::string text;  // the formatted text
  PromptIcon icon = PromptIcon::None;
};

// Records every message; Ask answers from a queue, Yes when it is empty.
class RecordingPrompt : public IUserPrompt {
 public:
  std::vector<PromptRecord> shown;
  std::deque<PromptAnswer> answers;

  void Show(int id, const MessageArgs& args, PromptIcon icon) override;
  PromptAnswer Ask(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) override;
  std::vector<int> Ids() const;
};

class RecordingSystemActions : public ISystemActions {
 public:
  std::vector<BeepKind> beeps;
  int shutdowns = 0;
  void Beep(BeepKind kind) override { beeps.push_back(kind); }
  void RequestShutdown() override { ++shutdowns; }
};

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Writes bytes to a file in the folder and gives its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

std::string ReadAll(const std::string& path);
std::string FixturePath(const std::string& relative);
std::string ResourcePath(const std::string& name);

}  // namespace tavo::test

namespace tavo::test {

struct CliResult {
  int status;
  std::string out;
  std::string err;
};

// Runs the program `cli` with arguments the test chooses (no shell quoting needed);
// stdout and stderr are captured through files in `dir`.
CliResult RunProgram(const std::string& cli, const TempDir& dir, const std::string& args);

}  // namespace tavo::test
