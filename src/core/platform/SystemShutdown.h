#pragma once
// The machine's shutdown as a running program requests it (SDN 1): `systemctl
// poweroff`, which lets the system decide whether this user may power off. With
// TAVO_NO_SHUTDOWN=1 the request is only logged.
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

namespace tavo {

class SystemShutdown {
 public:
  using Log = std::function<void(const std::string&)>;
  explicit SystemShutdown(Log log) : log_(std::move(log)) {}
  ~SystemShutdown();
  SystemShutdown(const SystemShutdown&) = delete;
  SystemShutdown& operator=(const SystemShutdown&) = delete;

  // A program may request every scan while its condition is on: one request is
  // under way at a time, and a logged request is logged at most once a second.
  void Request();

 private:
  bool RequestUnderWay();

  Log log_;
  pid_t child_ = -1;
  std::chrono::steady_clock::time_point lastLog_{};
  bool logged_ = false;
};

}  // namespace tavo
