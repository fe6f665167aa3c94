// Arbitrary sheets through the compiler: every cell kind at every place, any column
// count. The compile must end with blocks and errors, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "compiler/LadderCompiler.h"

namespace {

using namespace tavo;

class FuzzSheet final : public ILadderSheet {
 public:
  FuzzSheet(const std::uint8_t* data, size_t size) {
    if (size < 1) return;
    columns_ = 1 + data[0] % 20;  // also counts no project has
    static const char* kNames[] = {"P000", "P001", "CNT", "RESET", "END", "JMP", "L1", "TIM", "EDGE", "IP", "EP", ""};
    std::map<std::pair<int, int>, CCell> cells;
    // Each 3 bytes: column, row (small, so that cells meet), kind and name.
    for (size_t i = 1; i + 2 < size; i += 3) {
      const int column = 1 + data[i] % 18;
      const int row = 1 + data[i + 1] % 40;
      const int kind = 2 + (data[i + 2] & 0x1F) % 26;
      const char* name = kNames[(data[i + 2] >> 5) % std::size(kNames)];
      cells[{row, column}] = CCell(kind, column, row, name, "", 2, "HC01", "1", "");
    }
    for (auto& [pos, cell] : cells) cells_.push_back(cell);
    for (size_t i = 0; i < cells_.size(); ++i) index_[{cells_[i].column, cells_[i].row}] = i;
  }
  int CellCount() const override { return static_cast<int>(cells_.size()); }
  const CCell* CellAt(int i) const override { return i >= 0 && i < CellCount() ? &cells_[static_cast<size_t>(i)] : nullptr; }
  const CCell* FindCell(int column, int row) const override {
    auto it = index_.find({column, row});
    return it == index_.end() ? nullptr : &cells_[it->second];
  }
  const std::string* LineComment(int row) const override { return row % 3 == 0 ? &comment_ : nullptr; }
  int OutputColumn() const override { return columns_; }

 private:
  int columns_ = 8;
  std::vector<CCell> cells_;
  std::map<std::pair<int, int>, size_t> index_;
  std::string comment_ = "C";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzSheet sheet(data, size);
  CLadderCompiler compiler(sheet);
  compiler.CompileLadder();
  for (const auto& block : compiler.blocks)
    for (const auto& m : block.mnemonics) (void)m.Text();
  return 0;
}
