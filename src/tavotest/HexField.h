#pragma once
// A number typed into one of the dialog's fields: its leading hexadecimal digits.
#include <QString>
#include <cstdint>

namespace tavotest {

struct HexField {
  std::uint32_t value = 0;
  int digits = 0;  // how many leading digits there were: what the limits look at
};

// Characters after the digits are ignored; no digits gives 0. Digits past what
// 32 bits hold are counted but no longer change the value.
HexField ParseHexField(const QString& text);

}  // namespace tavotest
