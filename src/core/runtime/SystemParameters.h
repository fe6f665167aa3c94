#pragma once
// The machine's units, their axes and the axes' short names, as the system parameter
// dialog records them for an open project. Nothing is written to a file.
#include <array>
#include <cstdint>
#include <string>

namespace tavo {

struct SystemParameters {
  static constexpr int kUnits = 8;
  static constexpr int kAxesPerUnit = 8;
  static constexpr int kAxes = 32;

  std::int32_t unitCount = 0;
  std::array<std::int32_t, kUnits> axesPerUnit{};
  // In unit order; one or two characters each, empty beyond the last.
  std::array<std::string, kAxes> axisNames{};
};

}  // namespace tavo
