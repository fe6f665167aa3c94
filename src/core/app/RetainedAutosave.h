#pragma once
// Retained memory written while a program runs, so that a crash or a power loss loses
// at most the last few seconds of R and M instead of everything since the run began.
// Called from the user-interface thread, never from the scan: a file write has no
// place inside the scan's deadline.
#include <array>
#include <chrono>
#include <cstdint>

#include "runtime/RegisterMap.h"

namespace tavo {

class CRivo5Doc;

inline constexpr std::chrono::seconds kRetainedAutosaveInterval{5};

class RetainedAutosave {
 public:
  explicit RetainedAutosave(const CRivo5Doc& doc);

  // Writes R and M atomically when they changed since the last write (or the start)
  // and at least kRetainedAutosaveInterval has passed; true when a write failed.
  bool Tick(std::chrono::steady_clock::time_point now);
  // Writes at once when anything changed; true when a write failed.
  bool SaveIfChanged();

 private:
  bool Changed() const;
  void Remember();

  const CRivo5Doc& doc_;
  std::array<std::int32_t, kRetainedCells> written_{};
  std::chrono::steady_clock::time_point lastWrite_;
};

}  // namespace tavo
