#pragma once
// The document's line comments, in list order (a file's order is kept as it is),
// with a row index so that finding a row's comment is not a scan. Of several
// comments on one row the first in the list is the row's comment.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/CLineCom.h"

namespace tavo {

class LineCommentList {
 public:
  using Items = std::vector<std::unique_ptr<CLineCom>>;

  const Items& All() const { return items_; }
  CLineCom* Find(std::int32_t row) const;

  // The list position of the row's comment, or -1.
  std::ptrdiff_t IndexOf(std::int32_t row) const;
  // Where a new comment of the row goes: before the first comment with a greater row.
  size_t InsertPosition(std::int32_t row) const;
  // True when some comment lies at `row` or below it.
  bool HasRowFrom(std::int64_t row) const { return !index_.empty() && index_.back().first >= row; }

  // The changes the edit history makes and takes back; each returns whether it
  // changed anything.
  // Inserts `held` at `index`, or takes the comment there out into `held` when it is
  // null; with `inPlace` the comment at `index` and `held` change places.
  bool Exchange(size_t index, std::unique_ptr<CLineCom>& held, bool inPlace);
  // Comments at rows from `from` on move by `delta` rows.
  bool ShiftRows(std::int64_t from, std::int32_t delta);
  void Assign(Items items);
  void Clear();

 private:
  void Reindex();

  Items items_;
  std::vector<std::pair<std::int32_t, CLineCom*>> index_;  // by row, first of a row only
};

}  // namespace tavo
