#pragma once
// The document's line comments, in list order (a file's order is kept as it is),
// with a row index so that finding a row's comment is not a scan. Of several
// comments on one row the first in the list is the row's comment.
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

  // Sets the row's text, or inserts a comment before the first one with a greater row.
  void Set(std::int32_t row, std::string text);
  // Removes every comment of the row; false when there was none.
  bool Remove(std::int32_t row);
  // Removes the comments of `row` and moves those below it up by one.
  void DeleteRow(std::int32_t row);
  // Moves the comments at or below `row` down by one.
  void InsertRow(std::int32_t row);
  void Assign(Items items);
  void Clear();

 private:
  void Reindex();

  Items items_;
  std::vector<std::pair<std::int32_t, CLineCom*>> index_;  // by row, first of a row only
};

}  // namespace tavo
