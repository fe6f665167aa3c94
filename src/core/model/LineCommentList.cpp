#include "model/LineCommentList.h"

#include <algorithm>

namespace tavo {

CLineCom* LineCommentList::Find(std::int32_t row) const {
  auto it = std::lower_bound(index_.begin(), index_.end(), row,
                             [](const auto& entry, std::int32_t r) { return entry.first < r; });
  return it != index_.end() && it->first == row ? it->second : nullptr;
}

void LineCommentList::Set(std::int32_t row, std::string text) {
  if (CLineCom* existing = Find(row)) {
    existing->SetText(std::move(text));
    return;
  }
  auto pos = std::find_if(items_.begin(), items_.end(), [&](const auto& c) { return c->row > row; });
  items_.insert(pos, std::make_unique<CLineCom>(row, std::move(text)));
  Reindex();
}

bool LineCommentList::Remove(std::int32_t row) {
  auto n = std::erase_if(items_, [&](const auto& c) { return c->row == row; });
  if (n) Reindex();
  return n != 0;
}

void LineCommentList::DeleteRow(std::int32_t row) {
  std::erase_if(items_, [&](const auto& c) { return c->row == row; });
  for (auto& c : items_)
    if (c->row > row) --c->row;
  Reindex();
}

void LineCommentList::InsertRow(std::int32_t row) {
  for (auto& c : items_)
    if (c->row >= row) ++c->row;
  Reindex();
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
  std::stable_sort(index_.begin(), index_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  index_.erase(std::unique(index_.begin(), index_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
               index_.end());
}

}  // namespace tavo
