/*
 * CycleRecorder turns each scan's lateness into a histogram of one-microsecond buckets sized once
 * from the period, keeps sums, maxima and the first and last start beside it, and works out
 * percentiles and means only in Summary. LiveCycleRecorder puts a mutex in front of it: the scan
 * thread parks scans in a 64-slot array and hands them over when the mutex is free, or once the
 * array is full, and Summary locks and sees only handed-over scans.
 */
#include "runtime/CycleStatistics.h"

#include <algorithm>

namespace tavo {

using std::chrono::duration;

// A 20 ms period gives 20001 buckets: 0 to 19999 us, and bucket 20000 for every lateness of a
// whole period or more.
CycleRecorder::CycleRecorder(Duration period)
    : period_(period),
      latenessHistogram_(static_cast<std::size_t>(std::chrono::duration_cast<std::chrono::microseconds>(period).count()) + 1) {}

void CycleRecorder::Reset() {
  std::fill(latenessHistogram_.begin(), latenessHistogram_.end(), 0u);
  scans_ = overruns_ = 0;
  latenessMax_ = scanTimeSum_ = scanTimeMax_ = Duration{0};
}

void CycleRecorder::Record(Duration lateness, std::chrono::steady_clock::time_point start, Duration scanTime) {
  // An early start counts as on time, so the bucket index is never negative.
  if (lateness < Duration{0}) lateness = Duration{0};
  auto us = static_cast<std::size_t>(std::chrono::duration_cast<std::chrono::microseconds>(lateness).count());
  ++latenessHistogram_[std::min(us, latenessHistogram_.size() - 1)];
  if (lateness >= period_) ++overruns_;
  latenessMax_ = std::max(latenessMax_, lateness);
  scanTimeSum_ += scanTime;
  scanTimeMax_ = std::max(scanTimeMax_, scanTime);
  if (scans_ == 0) firstStart_ = start;
  lastStart_ = start;
  ++scans_;
}

double CycleRecorder::LatenessPercentileUs(double fraction) const {
  if (scans_ == 0) return 0;
  // Floor rank: with 100 scans, 0.99 gives rank 98, so the result is the first bucket whose
  // running count passes 98, the bucket of the 99th smallest lateness.
  auto rank = static_cast<std::uint64_t>(fraction * static_cast<double>(scans_ - 1));
  std::uint64_t seen = 0;
  for (std::size_t us = 0; us < latenessHistogram_.size(); ++us) {
    seen += latenessHistogram_[us];
    if (seen > rank) return static_cast<double>(us);
  }
  return static_cast<double>(latenessHistogram_.size() - 1);
}

CycleStatistics CycleRecorder::Summary() const {
  CycleStatistics s;
  s.scans = scans_;
  s.overruns = overruns_;
  if (scans_ == 0) return s;
  if (scans_ > 1)
    s.periodMeanMs = duration<double, std::milli>(lastStart_ - firstStart_).count() / static_cast<double>(scans_ - 1);
  s.latenessP50Us = LatenessPercentileUs(0.50);
  s.latenessP99Us = LatenessPercentileUs(0.99);
  s.latenessMaxUs = duration<double, std::micro>(latenessMax_).count();
  s.scanTimeMeanUs = duration<double, std::micro>(scanTimeSum_).count() / static_cast<double>(scans_);
  s.scanTimeMaxUs = duration<double, std::micro>(scanTimeMax_).count();
  return s;
}

void LiveCycleRecorder::Reset() {
  std::lock_guard lock(mutex_);
  recorder_.Reset();
  waitingCount_ = 0;
}

void LiveCycleRecorder::Record(Duration lateness, std::chrono::steady_clock::time_point start, Duration scanTime) {
  // A slot is always free here, because whenever the count reaches 64 the batch is handed over
  // below and the count drops to 0.
  waiting_[waitingCount_++] = Scan{lateness, start, scanTime};
  if (waitingCount_ < waiting_.size()) {
    // A reader inside Summary holds the mutex; try_to_lock leaves this scan waiting in the array
    // instead of blocking the scan thread.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (lock.owns_lock()) HandOver();
    return;
  }
  // Only a reader stalled for 64 scans in a row gets here: waiting for it beats losing scans.
  std::lock_guard lock(mutex_);
  HandOver();
}

void LiveCycleRecorder::Flush() {
  std::lock_guard lock(mutex_);
  HandOver();
}

void LiveCycleRecorder::HandOver() {
  for (std::size_t i = 0; i < waitingCount_; ++i) recorder_.Record(waiting_[i].lateness, waiting_[i].start, waiting_[i].scanTime);
  waitingCount_ = 0;
}

CycleStatistics LiveCycleRecorder::Summary() const {
  std::lock_guard lock(mutex_);
  return recorder_.Summary();
}

}  // namespace tavo
