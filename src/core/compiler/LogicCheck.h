#pragma once
// Running a block's records on conditions instead of values, exactly as the executor
// runs them, to learn which condition reaches each output.
#include <optional>
#include <string>
#include <vector>

#include "compiler/LogicFormula.h"
#include "compiler/RungBlock.h"

namespace tavo {

struct OutputEvent {
  CellPos cell;                // the output's cell
  int code = 0;                // the record's code
  int condition = 0;           // the logic value at the output
  std::optional<int> counted;  // CNT: the count condition taken from the block stack
};

// `fresh`: start as after an output (a new rung); otherwise start in the middle of
// someone else's rung, with unknown values on the stack and in the logic value.
std::vector<OutputEvent> TraceOutputs(const std::vector<CMnemonic>& records, const std::vector<CellPos>& sources,
                                      bool fresh, logic::Arena& arena);

}  // namespace tavo
