#pragma once
// Runs the built tavo-cli for the end-to-end tests, with an application folder that
// holds the bundled definition files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include <filesystem>
#include <string>

#include "runtime/CSharedRegisters.h"
#include "support/TestSupport.h"

namespace tavo::test {

using namespace std::chrono_literals;

inline CliResult RunCli(const TempDir& dir, const std::string& args) { return RunProgram(TAVO_CLI, dir, args); }

// `home` is the application folder (RegPC.def, FunPC.def, CmtPC.CMT); `io` takes the
// program's output.
class CliFolders : public ::testing::Test {
 protected:
  CliFolders() {
    for (const char* f : {"RegPC.def", "FunPC.def", "CmtPC.CMT"})
      std::filesystem::copy_file(ResourcePath(f), home.File(f));
  }
  std::string Home() const { return " --home " + home.Path().string(); }
  // Creates project `name` in the application folder with tavo-cli new; gives its file.
  std::string NewProject(const std::string& name, const std::string& options) {
    const CliResult created = RunCli(io, "new " + name + " " + options + Home());
    EXPECT_EQ(created.status, 0) << created.err;
    return home.File(name + "/" + name + ".tav");
  }

  TempDir home;
  TempDir io;
};

// Polls `condition` until it holds or `limit` passes.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = 10s) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

// The shared block as another program maps it, by name; the mapping outlives the name.
class BlockView {
 public:
  BlockView() = default;
  BlockView(const BlockView&) = delete;
  BlockView& operator=(const BlockView&) = delete;
  ~BlockView() {
    if (cells_) munmap(cells_, kSharedBlockSize);
  }
  bool Open() {
    if (cells_) return true;
    int fd = shm_open(SharedBlockName().c_str(), O_RDWR, 0);
    if (fd < 0) return false;
    // A block just created has no size yet: mapping it then would fault on reading.
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kSharedBlockSize)) {
      close(fd);
      return false;
    }
    void* p = mmap(nullptr, kSharedBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p == MAP_FAILED) return false;
    cells_ = static_cast<std::int32_t*>(p);
    return true;
  }
  std::atomic_ref<std::int32_t> At(std::size_t offset) { return std::atomic_ref<std::int32_t>(cells_[offset / 4]); }
  bool AllZero() {
    for (std::size_t off = 0; off < kSharedBlockSize; off += 4)
      if (At(off).load() != 0) return false;
    return true;
  }

 private:
  std::int32_t* cells_ = nullptr;
};

}  // namespace tavo::test
