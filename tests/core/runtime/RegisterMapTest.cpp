/*
 * Checks the fixed mapping between register names and addresses. ParseRegisterName wants an
 * upper-case family prefix followed by exactly three hex digits after one letter, or two after two
 * letters. ParseRegisterOperand accepts any digit count as long as the address stays inside the
 * family. RegisterName and RegisterAtAddress map back from family and address; an address in no
 * family, such as 0x1900, gives nothing.
 */
#include <gtest/gtest.h>

#include "runtime/RegisterMap.h"

namespace tavo {
namespace {

TEST(RegisterMap, NamesAsTheMonitorKnowsThem) {
  struct {
    const char* name;
    bool found;
    std::uint32_t address;
  } cases[] = {
      {"R000", true, 0x5000}, {"PO1F", true, 0x161F}, {"G0A0", true, 0x40A0}, {"R0a5", true, 0x50A5},
      {"PK1F", true, 0x101F}, {"PC00", true, 0x0C00},  // P followed by the hex digit C
      {"P12", false, 0},      {"P0000", false, 0},     {"r000", false, 0},   {"PO1", false, 0},
      {"X000", false, 0},     {"", false, 0},          {"PS05", true, 0x1405},
  };
  for (const auto& c : cases) {
    auto r = ParseRegisterName(c.name);
    EXPECT_EQ(r.has_value(), c.found) << c.name;
    if (r && c.found) {
      EXPECT_EQ(r->address, c.address) << c.name;
    }
  }
}

TEST(RegisterMap, OperandsTakeAnyDigitCountInsideTheFamily) {
  EXPECT_EQ(ParseRegisterOperand("N0")->address, 0x2000u);
  EXPECT_EQ(ParseRegisterOperand("PO0FF")->address, 0x16FFu);
  EXPECT_FALSE(ParseRegisterOperand("PO100"));   // outside the family
  EXPECT_FALSE(ParseRegisterOperand("P1000"));   // would land in PK
  EXPECT_FALSE(ParseRegisterOperand("N010(N001)"));
  EXPECT_FALSE(ParseRegisterOperand("HT"));
}

TEST(RegisterMap, CanonicalNamesAndAddresses) {
  EXPECT_EQ(RegisterName(RegisterFamily::PO, 0x1F), "PO1F");
  EXPECT_EQ(RegisterName(RegisterFamily::M, 0xA), "M00A");
  EXPECT_FALSE(RegisterAtAddress(0x1900));
  EXPECT_EQ(RegisterAtAddress(0x6FFF)->family, RegisterFamily::M);
}

}  // namespace
}  // namespace tavo
