/*
 * Turns cycle statistics into the 32-bit words the input registers show, rounding each value and
 * holding it within the unsigned 32-bit range.
 */
#include "modbus/RegisterMap.h"

#include <cmath>
#include <limits>

namespace tavo::modbus {
namespace {

std::uint32_t Saturated(double v) {
  // Negative values, zero and NaN all give 0, since every comparison with NaN is false.
  if (!(v > 0)) return 0;  // also NaN
  if (v >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  // Rounds half away from zero: 2.5 becomes 3.
  return static_cast<std::uint32_t>(std::lround(v));
}

std::uint32_t Saturated(std::uint64_t v) {
  return v > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                      : static_cast<std::uint32_t>(v);
}

}  // namespace

void StatisticsWords(const CycleStatistics& s, std::uint32_t (&words)[static_cast<std::size_t>(StatisticsWord::Count)]) {
  auto set = [&](StatisticsWord w, std::uint32_t v) { words[static_cast<std::size_t>(w)] = v; };
  set(StatisticsWord::Scans, Saturated(s.scans));
  set(StatisticsWord::PeriodMeanUs, Saturated(s.periodMeanMs * 1000.0));
  set(StatisticsWord::LatenessP99Us, Saturated(s.latenessP99Us));
  set(StatisticsWord::LatenessMaxUs, Saturated(s.latenessMaxUs));
  set(StatisticsWord::ScanTimeMeanUs, Saturated(s.scanTimeMeanUs));
  set(StatisticsWord::ScanTimeMaxUs, Saturated(s.scanTimeMaxUs));
  set(StatisticsWord::Overruns, Saturated(s.overruns));
}

}  // namespace tavo::modbus
