#pragma once
// Where the project's compiled program stands. The values are the stored ones: the
// project file keeps only "compiled" (board 1's mark 1) and every other state as 0.
#include <cstdint>

namespace tavo {

enum class CompiledState : std::int32_t {
  OutOfDate = 0,   // not compiled, or edited since
  Compiled = 1,    // compiled without errors and current
  WithErrors = 2,  // the last compile failed
};

// The compiled state that board 1's mark stands for, and the mark for a state.
inline CompiledState CompiledStateFromMark(std::int32_t mark) {
  return mark == 1 ? CompiledState::Compiled : CompiledState::OutOfDate;
}
inline std::int32_t CompiledMarkFromState(CompiledState state) { return state == CompiledState::Compiled ? 1 : 0; }

}  // namespace tavo
