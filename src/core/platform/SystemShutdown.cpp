/*
 * Runs systemctl poweroff as a child process and keeps its pid. A further request is ignored until
 * that child has exited. The destructor waits for any child still running.
 */
#include "platform/SystemShutdown.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/SystemActions.h"

extern char** environ;

namespace tavo {
namespace {

// A fixed program and arguments, no shell and no search path.
constexpr const char* kSystemctl = "/usr/bin/systemctl";

}  // namespace

SystemShutdown::~SystemShutdown() {
  if (child_ > 0) waitpid(child_, nullptr, 0);
}

bool SystemShutdown::RequestUnderWay() {
  if (child_ <= 0) return false;
  // With WNOHANG, waitpid returns 0 while the child still runs. After it has been reaped, or on
  // failure, the pid is cleared.
  if (waitpid(child_, nullptr, WNOHANG) == 0) return true;
  child_ = -1;
  return false;
}

void SystemShutdown::Request() {
  if (ShutdownDisabledByEnvironment()) {
    auto now = std::chrono::steady_clock::now();
    // A request within a second of the last logged one is dropped without a log line.
    if (logged_ && now - lastLog_ < std::chrono::seconds(1)) return;
    logged_ = true;
    lastLog_ = now;
    if (log_) log_("shutdown requested by the program; not performed (TAVO_NO_SHUTDOWN=1)");
    return;
  }
  if (RequestUnderWay()) return;
  // posix_spawn takes non-const char* arguments, so they live in writable arrays.
  char arg0[] = "systemctl";
  char arg1[] = "poweroff";
  char* argv[] = {arg0, arg1, nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, kSystemctl, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    if (log_) log_(std::string("shutdown request failed: ") + std::strerror(rc));
    return;
  }
  child_ = pid;
  if (log_) log_("shutdown requested: systemctl poweroff");
}

}  // namespace tavo
