// The bundled RegPC.def and FunPC.def must agree with the address map and with
// the code layouts, or the compile would accept operands the assembler refuses.
#include <gtest/gtest.h>

#include <memory>

#include "instructions/CMnemonic.h"
#include "runtime/CCompSeq.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "instructions/CodeLayout.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

// Loads both bundled files before every test and stops the test if either load reports a nonzero
// code.
class DefaultResources : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadResult r = registers.LoadRegisterTable(test::ResourcePath("RegPC.def"));
    ASSERT_EQ(r.code, 0) << r.Message();
    LoadResult f = instructions.LoadInstructionTable(test::ResourcePath("FunPC.def"));
    ASSERT_EQ(f.code, 0) << f.Message();
  }
  CRegisterTable registers;
  CInstructionTable instructions;
};

// Only PK, HT, HC, PS and PI are read-only; every other family must be read-write.
int ExpectedAccess(RegisterFamily f) {
  switch (f) {
    case RegisterFamily::PK:
    case RegisterFamily::HT:
    case RegisterFamily::HC:
    case RegisterFamily::PS:
    case RegisterFamily::PI:
      return kRegisterAccessRead;
    default:
      return kRegisterAccessReadWrite;
  }
}

// Every index below a family's count must be defined, 1 bit wide for bit families and 32 bits
// otherwise, and the index equal to the count must not exist.
TEST_F(DefaultResources, EveryRegisterOfTheAddressMapIsDefined) {
  for (const auto& f : kFamilies) {
    for (std::uint32_t n = 0; n < f.count; ++n) {
      std::string name = RegisterName(f.family, n);
      RegisterLookup r = registers.LookupRegister(name);
      ASSERT_TRUE(r.found) << name;
      EXPECT_EQ(r.width, f.isBit ? 1 : 32) << name;
      EXPECT_EQ(r.access, ExpectedAccess(f.family)) << name;
    }
    EXPECT_FALSE(registers.LookupRegister(RegisterName(f.family, f.count)).found) << f.prefix;
  }
}

// The last register of each family is assembled as LD when the table allows reading and as OUT
// when it allows writing, all into one sequence that is then verified once.
TEST_F(DefaultResources, ContactsReadAndCoilsWriteWhatTheAssemblerEncodes) {
  auto seq = std::make_unique<CCompSeq>();
  for (const auto& f : kFamilies) {
    std::string name = RegisterName(f.family, f.count - 1);
    RegisterLookup r = registers.LookupRegister(name);
    CMnemonic contact;
    contact.SetCodeOperand(kLd, name);
    CMnemonic coil;
    coil.SetCodeOperand(kOut, name);
    if (r.width == 1 && (r.access & kRegisterAccessRead)) {
      EXPECT_TRUE(seq->Assemble(contact)) << name;
    }
    if (r.width == 1 && (r.access & kRegisterAccessWrite)) {
      EXPECT_TRUE(seq->Assemble(coil)) << name;
    }
  }
  EXPECT_EQ(seq->VerifyCode(), std::nullopt);
}

// Maps each layout form to the argument type the definition must declare; any other form gives -1,
// so a mismatch fails.
std::int32_t TypeOf(OperandForm form) {
  switch (form) {
    case OperandForm::Value:
      return kArgAll;
    case OperandForm::Data:
      return kArgReg;
    case OperandForm::CompareResult:
      return kArgBit;
    case OperandForm::JumpTarget:
      return kArgLbl;
    default:
      return -1;
  }
}

// Every application code from first to last must have a definition whose argument count and types
// follow its layout, and the table must hold exactly 29 definitions.
TEST_F(DefaultResources, ApplicationInstructionsMatchTheirCodeLayouts) {
  for (int code = kFirstApplicationCode; code <= kLastApplicationCode; ++code) {
    std::string_view name = InstructionName(code);
    const CInstructionDef* def = instructions.FindInstruction(name);
    ASSERT_TRUE(def) << name;
    const CodeLayout& layout = *LayoutOf(static_cast<std::uint32_t>(code));
    int operands = 0;
    for (size_t i = 0; i < 3; ++i) {
      if (layout.operands[i] == OperandForm::None) break;
      ++operands;
      EXPECT_EQ(def->argumentTypes[i], TypeOf(layout.operands[i])) << name << " operand " << i + 1;
    }
    EXPECT_EQ(def->argumentCount, operands) << name;
  }
  EXPECT_EQ(instructions.Count(), 4u + 25u);
}

// Whatever the function box dialog accepts must assemble, with one deliberate
// exception: CBnn passes for a constant there but names a bit register here.
TEST_F(DefaultResources, CheckedOperandsAssemble) {
  // The samples mix valid registers and constants, empty text, bit, timer and counter registers,
  // an unknown prefix and out-of-range names, so CheckArguments both accepts and refuses.
  const char* samples[] = {"N000", "PN00", "CN0F", "GFFF", "M7FF", "100", "-5", "0FFH", "",  "P000",
                           "PO03", "R000", "L001", "HT00", "HC00", "PK00", "X000", "N1000", "L1"};
  auto seq = std::make_unique<CCompSeq>();
  for (size_t e = 0; e < instructions.Count(); ++e) {
    const CInstructionDef& def = instructions.At(e);
    for (const char* a : samples)
      for (const char* b : samples)
        for (const char* c : {"N001", "P001", "5"}) {
          // Only combinations the dialog check accepts must assemble. ClearProgram before each one
          // keeps VerifyCode judging that box alone.
          if (!instructions.CheckArguments(def, a, b, c, registers).ok) continue;
          CMnemonic m;
          m.SetBox(def.name, def.argumentCount, a, b, c);
          seq->ClearProgram();
          std::string error;
          EXPECT_TRUE(seq->Assemble(m, &error)) << m.Text() << ": " << error;
          EXPECT_EQ(seq->VerifyCode(), std::nullopt) << m.Text();
        }
  }
}

}  // namespace
}  // namespace tavo
