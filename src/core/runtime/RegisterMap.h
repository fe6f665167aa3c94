#pragma once
// The controller's fixed register address space: 15 families in 28,672 cells.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavo {

inline constexpr std::uint32_t kRegisterCount = 0x7000;

enum class RegisterFamily : std::uint8_t { P, PK, HT, HC, PN, PS, PI, PO, CB, CN, N, L, G, R, M };

struct FamilyInfo {
  RegisterFamily family;
  std::string_view prefix;
  bool isBit;
  std::uint32_t firstAddress;
  std::uint32_t count;  // 0x1000 for one-letter prefixes, 0x100 for two-letter ones
};

inline constexpr std::array<FamilyInfo, 15> kFamilies = {{
    {RegisterFamily::P, "P", true, 0x0000, 0x1000},
    {RegisterFamily::PK, "PK", true, 0x1000, 0x100},
    {RegisterFamily::HT, "HT", true, 0x1100, 0x100},
    {RegisterFamily::HC, "HC", true, 0x1200, 0x100},
    {RegisterFamily::PN, "PN", false, 0x1300, 0x100},
    {RegisterFamily::PS, "PS", true, 0x1400, 0x100},
    {RegisterFamily::PI, "PI", true, 0x1500, 0x100},
    {RegisterFamily::PO, "PO", true, 0x1600, 0x100},
    {RegisterFamily::CB, "CB", true, 0x1700, 0x100},
    {RegisterFamily::CN, "CN", false, 0x1800, 0x100},
    {RegisterFamily::N, "N", false, 0x2000, 0x1000},
    {RegisterFamily::L, "L", true, 0x3000, 0x1000},
    {RegisterFamily::G, "G", false, 0x4000, 0x1000},
    {RegisterFamily::R, "R", true, 0x5000, 0x1000},
    {RegisterFamily::M, "M", false, 0x6000, 0x1000},
}};

inline const FamilyInfo& Family(RegisterFamily f) { return kFamilies[static_cast<size_t>(f)]; }

// Addresses of the special bits and the retained ranges.
inline constexpr std::uint32_t kPsAddress = 0x1400;
inline constexpr std::uint32_t kRetainedFirst = 0x5000;  // R000; M000 follows at 0x6000
inline constexpr std::uint32_t kRetainedCells = 0x2000;

struct RegisterRef {
  RegisterFamily family;
  std::uint32_t number;
  std::uint32_t address;
  bool isBit;
};

// The name as the monitor knows it: an upper-case prefix and exactly three hex
// digits after a one-letter prefix, two after a two-letter one (either case).
// Prefixes are tried as a one-letter prefix followed by a hex digit first
// (P R L N M G), then the two-letter ones.
std::optional<RegisterRef> ParseRegisterName(std::string_view name);

// An operand as the assembler accepts it: an upper-case prefix followed by one or
// more hex digits up to the end of the text, the number inside the family.
std::optional<RegisterRef> ParseRegisterOperand(std::string_view text);

// "P000", "PO1F": the canonical name of a register.
std::string RegisterName(RegisterFamily family, std::uint32_t number);

// The family that holds an address, if any (0x1900..0x1FFF hold none).
std::optional<RegisterRef> RegisterAtAddress(std::uint32_t address);

}  // namespace tavo
