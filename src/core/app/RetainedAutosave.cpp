/*
 * Keeps a copy of the retained cells as last written, and writes the document's retained file only
 * when the live memory differs from that copy.
 */
#include "app/RetainedAutosave.h"

#include "model/CRivo5Doc.h"

namespace tavo {

RetainedAutosave::RetainedAutosave(const CRivo5Doc& doc) : doc_(doc), lastWrite_(std::chrono::steady_clock::now()) {
  Remember();
}

bool RetainedAutosave::Tick(std::chrono::steady_clock::time_point now) {
  // The clock restarts at each check, whether or not anything changed.
  if (now - lastWrite_ < kRetainedAutosaveInterval) return false;
  lastWrite_ = now;
  return SaveIfChanged();
}

bool RetainedAutosave::SaveIfChanged() {
  if (!Changed()) return false;
  const auto before = written_;
  Remember();
  // A true result from WriteRetainedFile counts as a failed write; the copy is then restored so
  // that Changed stays true.
  if (!doc_.WriteRetainedFile()) return false;
  written_ = before;  // not written: try again at the next tick
  return true;
}

bool RetainedAutosave::Changed() const {
  const RegisterMemory& memory = doc_.compiledProgram.memory;
  for (std::uint32_t i = 0; i < kRetainedCells; ++i)
    if (memory.Get(kRetainedFirst + i) != written_[i]) return true;
  return false;
}

void RetainedAutosave::Remember() {
  const RegisterMemory& memory = doc_.compiledProgram.memory;
  for (std::uint32_t i = 0; i < kRetainedCells; ++i) written_[i] = memory.Get(kRetainedFirst + i);
}

}  // namespace tavo
