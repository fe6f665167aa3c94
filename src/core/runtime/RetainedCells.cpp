// The retained registers R000..RFFF (bits) and M000..MFFF (data). A number outside
// 0..FFF names no cell: writes are ignored and reads give 0.
#include "runtime/CCompSeq.h"

namespace tavo {
namespace {

constexpr std::uint32_t kRetainedNumbers = 0x1000;

}  // namespace

void CCompSeq::ClearRetainedBits() { memory.Clear(Family(RegisterFamily::R).firstAddress, kRetainedNumbers); }

void CCompSeq::ClearRetainedData() { memory.Clear(Family(RegisterFamily::M).firstAddress, kRetainedNumbers); }

std::int32_t CCompSeq::GetRetainedBit(std::uint32_t n) const {
  return n < kRetainedNumbers ? memory.Get(Family(RegisterFamily::R).firstAddress + n) : 0;
}

void CCompSeq::SetRetainedBit(std::uint32_t n, std::int32_t v) {
  if (n < kRetainedNumbers) memory.Set(Family(RegisterFamily::R).firstAddress + n, v);
}

std::int32_t CCompSeq::GetRetainedData(std::uint32_t n) const {
  return n < kRetainedNumbers ? memory.Get(Family(RegisterFamily::M).firstAddress + n) : 0;
}

void CCompSeq::SetRetainedData(std::uint32_t n, std::int32_t v) {
  if (n < kRetainedNumbers) memory.Set(Family(RegisterFamily::M).firstAddress + n, v);
}

}  // namespace tavo
