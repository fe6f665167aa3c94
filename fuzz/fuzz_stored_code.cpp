// The compiled program as stored at the end of a project file, from arbitrary
// bytes: read it, verify it, and for code the verifier passes check what the
// executor relies on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "archive/Archive.h"
#include "runtime/CCompSeq.h"
#include "instructions/CodeLayout.h"

namespace {

// The executor's walk, asserting what the scan loop takes for granted: every
// operand word present, every register inside the memory, every taken jump going
// on at the start of an instruction.
void CheckAsTheExecutorWalks(const tavo::CCompSeq& seq) {
  const std::vector<std::uint32_t>& code = seq.code;
  std::vector<bool> starts(code.size() + 1, false);
  std::vector<std::uint32_t> jumps;  // targets of jumps the executor takes
  std::size_t i = 0;
  while (i < code.size()) {
    starts[i] = true;
    const tavo::CodeLayout* layout = tavo::LayoutOf(code[i]);
    std::size_t at = i + 1;
    for (tavo::OperandForm f : layout ? layout->operands : tavo::CodeLayout{}.operands) {
      if (f == tavo::OperandForm::None) break;
      if (at + tavo::FormWords(f) > code.size()) __builtin_trap();
      std::uint32_t address = code[at];
      if (f == tavo::OperandForm::Value) {
        if (address != tavo::kRegisterOperandTag) address = 0;
        else address = code[at + 1];
      }
      if (f == tavo::OperandForm::JumpTarget) {
        if (code[at] > at) jumps.push_back(code[at]);
      } else if (f != tavo::OperandForm::LabelIndex) {
        if (address >= tavo::kRegisterCount) __builtin_trap();
        (void)seq.memory.Get(address);
      }
      at += tavo::FormWords(f);
    }
    i = at;
  }
  starts[code.size()] = true;
  for (std::uint32_t target : jumps)
    if (target >= code.size() || !starts[target + 1]) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto seq = std::make_unique<tavo::CCompSeq>();
  tavo::ArchiveReader reader(bytes);
  try {
    seq->Load(reader);
  } catch (const tavo::ArchiveFormatError&) {
    return 0;
  }
  if (seq->code.size() > size / 4) __builtin_trap();
  if (!seq->VerifyCode()) CheckAsTheExecutorWalks(*seq);
  tavo::ArchiveWriter writer;
  seq->Store(writer);
  return 0;
}
