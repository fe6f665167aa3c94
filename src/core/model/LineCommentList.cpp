/*
 * Keeps line comments as owned pointers in list order beside an index of raw pointers sorted by
 * row; Assign and each change that returns true end in Reindex, so the index never points at a
 * removed comment. Find searches the index; IndexOf maps the found pointer back to a list position
 * by scanning.
 */
#include "model/LineCommentList.h"

#include <algorithm>

namespace tavo {

CLineCom* LineCommentList::Find(std::int32_t row) const {
  // A binary search, valid because Reindex keeps the index sorted by row.
  auto it = std::lower_bound(index_.begin(), index_.end(), row,
                             [](const auto& entry, std::int32_t r) { return entry.first < r; });
  return it != index_.end() && it->first == row ? it->second : nullptr;
}

std::ptrdiff_t LineCommentList::IndexOf(std::int32_t row) const {
  const CLineCom* found = Find(row);
  if (!found) return -1;
  auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& c) { return c.get() == found; });
  return it - items_.begin();
}

size_t LineCommentList::InsertPosition(std::int32_t row) const {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& c) { return c->row > row; });
  return static_cast<size_t>(it - items_.begin());
}

bool LineCommentList::Exchange(size_t index, std::unique_ptr<CLineCom>& held, bool inPlace) {
  // An index past the end is clamped, so an insert there appends.
  const auto at = items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size()));
  if (inPlace) {
    if (index >= items_.size() || !held) return false;
    std::swap(items_[index], held);
  } else if (held) {
    items_.insert(at, std::move(held));
  } else {
    if (index >= items_.size()) return false;
    held = std::move(items_[index]);
    items_.erase(at);
  }
  Reindex();
  return true;
}

bool LineCommentList::ShiftRows(std::int64_t from, std::int32_t delta) {
  bool moved = false;
  for (auto& c : items_) {
    if (c->row < from) continue;
    c->row += delta;
    moved = true;
  }
  if (moved) Reindex();
  return moved;
}

void LineCommentList::Assign(Items items) {
  items_ = std::move(items);
  Reindex();
}

void LineCommentList::Clear() {
  items_.clear();
  index_.clear();
}

void LineCommentList::Reindex() {
  index_.clear();
  index_.reserve(items_.size());
  for (const auto& c : items_) index_.emplace_back(c->row, c.get());
  // A stable sort keeps list order within a row, so unique keeps the first comment of each row.
  std::stable_sort(index_.begin(), index_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  index_.erase(std::unique(index_.begin(), index_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
               index_.end());
}

}  // namespace tavo
