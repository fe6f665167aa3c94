/*
 * Helpers the tests share. RecordingPrompt keeps every message with its formatted text and answers
 * questions from a queue. TempDir makes a uniquely named folder and deletes it, with its contents,
 * when destroyed. RunProgram runs a command line through the shell with its output sent to files
 * in such a folder, then reads them back.
 */
#include "support/TestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <fstream>
#include <random>
#include <sstream>

namespace tavo::test {

void RecordingPrompt::Show(int id, const MessageArgs& args, PromptIcon icon) {
  shown.push_back({id, args, FormatMessage(id, args), icon});
}

PromptAnswer RecordingPrompt::Ask(int id, const MessageArgs& args, PromptButtons, PromptIcon icon) {
  shown.push_back({id, args, FormatMessage(id, args), icon});
  // Each queued answer is used once, in order; once the queue runs dry, every question gets Yes.
  if (answers.empty()) return PromptAnswer::Yes;
  PromptAnswer a = answers.front();
  answers.pop_front();
  return a;
}

std::vector<int> RecordingPrompt::Ids() const {
  std::vector<int> ids;
  for (const auto& r : shown) ids.push_back(r.id);
  return ids;
}

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("tavo-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    // create_directory gives false when the folder already exists, so a clashing name just draws
    // another random number.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are added back first so a test that locked the folder cannot stop
  // remove_all; the error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::string p = File(name);
  // A name with subfolders, such as "a/b.txt", gets its folders made first.
  std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string FixturePath(const std::string& relative) { return std::string(TAVO_FIXTURES_DIR) + "/" + relative; }
std::string ResourcePath(const std::string& name) { return std::string(TAVO_RESOURCES_DIR) + "/" + name; }

}  // namespace tavo::test

namespace tavo::test {

CliResult RunProgram(const std::string& cli, const TempDir& dir, const std::string& args) {
  const std::string out = dir.File("stdout.txt");
  const std::string err = dir.File("stderr.txt");
  const int rc = std::system((cli + " " + args + " >" + out + " 2>" + err).c_str());
  // A command ended by a signal rather than an exit reports status -1.
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadAll(out), ReadAll(err)};
}

}  // namespace tavo::test
