// The .seq reader on any bytes: it must end in success or in one of its error ids
// with a line, and the blocks it read must place without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "compiler/LadderRebuild.h"
#include "compiler/MnemonicReader.h"
#include "model/CRivo5Doc.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"

namespace {

constexpr const char* kRegisters =
    "P???,1,R/W,000,FFF\nPK??,1,R,00,FF\nHT??,1,R,00,FF\nHC??,1,R,00,FF\nPN??,32,R/W,00,FF\n"
    "PS??,1,R,00,FF\nPI??,1,R,00,FF\nPO??,1,R/W,00,FF\nCB??,1,R/W,00,FF\nCN??,32,R/W,00,FF\n"
    "N???,32,R/W,000,FFF\nL???,1,R/W,000,FFF\nG???,32,R/W,000,FFF\nR???,1,R/W,000,FFF\nM???,32,R/W,000,FFF\n";
constexpr const char* kInstructions =
    "ADD,3,ALL,ALL,REG\nMOV,2,ALL,REG\nCEQ,3,ALL,ALL,BIT\nNOT,2,ALL,REG\nJMP,1,LBL\nSDN,1,ALL\n"
    "BEP,1,ALL\nASR,2,REG,ALL\n";

struct Tables {
  tavo::CRivo5Doc doc;
  Tables() {
    doc.ladderColumnCount = 12;
    doc.RegisterTable().LoadRegisterTableText(kRegisters);
    doc.InstructionTable().LoadInstructionTableText(kInstructions);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Tables tables;
  tavo::CRivo5Doc& doc = tables.doc;
  tavo::MnemonicReader reader(doc.RegisterTable(), doc.InstructionTable());
  tavo::MnemonicReadResult r = reader.ReadMnemonicText(std::string(reinterpret_cast<const char*>(data), size));
  if (!r.Ok() && (r.errorId < 22001 || r.errorId > 22027 || r.errorLine < 1)) std::abort();
  doc.DeleteContents();
  tavo::PlaceBlocks(doc, r.blocks);
  return 0;
}
