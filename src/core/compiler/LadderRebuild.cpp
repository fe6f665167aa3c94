// Placing element paths as cells, top to bottom, and the rebuild command around it.
#include "compiler/LadderRebuild.h"

#include <algorithm>
#include <array>
#include <optional>

#include "comments/CCmt.h"
#include "compiler/MnemonicReader.h"
#include "compiler/MnemonicSink.h"
#include "compiler/PlacementCheck.h"
#include "model/CRivo5Doc.h"
#include "platform/UserPrompt.h"
#include "text/Messages.h"
#include "text/Sjis.h"

namespace tavo {
namespace {

constexpr int kMsgRebuilt = 23106;
constexpr int kMsgRebuildFailed = 23107;
constexpr int kErrSheetFull = 22028;
constexpr int kSlotCount = 256;

struct Slot {
  int column = 0;
  int row = 0;
  int count = 0;
  int filledTo = 0;  // rows row+1 .. filledTo of the slot's column are known to hold cells
  int openedBefore = 0;      // junctions opened before this one or its last join
  bool groupJoined = false;  // the last alternative joined here held a junction of its own
  bool joinsLeft = false;    // earlier alternatives joined it further left, on its row
  bool onInnerJoin = false;  // opened in the column where an inner junction had just closed
  bool Empty() const { return column == 0 && row == 0; }
};

class BlockPlacer {
 public:
  explicit BlockPlacer(CRivo5Doc& doc) : doc_(doc), last_(doc.ladderColumnCount) {}

  // Places the blocks in order; the index of the first block that does not fit the
  // sheet's rows, or nothing when all fit. Blocks after it are not placed.
  std::optional<size_t> PlaceAll(const std::vector<ReadBlock>& blocks) {
    searchCells_ = kSearchCells;
    column_ = 0;
    row_ = 1;
    lowest_ = 1;
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (row_ > doc_.rowLimit) return i;
      PlaceChecked(blocks[i]);
      if (lowest_ > doc_.rowLimit) return i;
      row_ = lowest_ + 1;
    }
    return std::nullopt;
  }

 private:
  // Ways of placing a block, as flags; the plain way (none) is tried first. Where the
  // walk would read the placed cells as other records, the next is tried, and the
  // plain way is kept when none reads back.
  enum Style : unsigned {
    kShareInnerColumn = 1,  // an outer join may share the column of an inner one
    kKeepEarlierJoins = 2,  // a join right of its junction leaves the earlier joins in place
    kSameColumnAfterGroup = 4,  // an alternative after one holding a junction joins in the same column
    kShareRows = 8,             // a branch from a junction may take a row used further left
    kJoinOnAWire = 16,          // a branch ending on a contact in its junction's column joins a column right
    kStepOffInnerJoin = 32,     // a junction opened where an inner one closed takes its joins a column right
    kJunctionAfterJoin = 64,    // the element path with a junction of its own for an OR after an AND LD
    kStyleCount = 128,
  };
  // Placements with one choice flipped tried for a block at most, and cells placed by
  // placements other than the plain one for a whole file at most: a file no way fits
  // costs a bounded amount over a plain rebuild.
  static constexpr int kFlipTries = 256;
  static constexpr long kSearchCells = 100000;

  void PlaceChecked(const ReadBlock& block) {
    const int firstIndex = doc_.GetCellCount();
    const int firstRow = row_, lowest = lowest_;
    std::vector<CRungElement> otherPath;
    bool first = true;
    auto tryPlacing = [&](unsigned style, int flip) {
      style_ = style;
      flip_ = flip;
      decisions_ = 0;
      if ((style & kJunctionAfterJoin) && otherPath.empty())
        BuildElements(block.mnemonics, otherPath, {.junctionAfterJoin = true});
      if (!PlaceBlock((style & kJunctionAfterJoin) ? otherPath : block.elements)) return true;  // label, END
      if (!first) searchCells_ -= doc_.GetCellCount() - firstIndex;
      first = false;
      if (CompilesBack(doc_, firstIndex, firstRow, block.mnemonics)) return true;
      Erase(firstIndex);
      row_ = firstRow;
      lowest_ = lowest;
      return false;
    };
    std::array<int, kStyleCount> decisions{};
    for (unsigned style = 0; style < kStyleCount && (style == 0 || searchCells_ > 0); ++style) {
      if (tryPlacing(style, -1)) return;
      decisions[style] = decisions_;
    }
    // Then each way with one of its choices the other way round.
    int tries = kFlipTries;
    for (unsigned style = 0; style < kStyleCount; ++style)
      for (int flip = 0; flip < decisions[style] && tries > 0 && searchCells_ > 0; ++flip, --tries)
        if (tryPlacing(style, flip)) return;
    style_ = 0;
    flip_ = -1;
    PlaceBlock(block.elements);
  }

  // A choice between two placements of a join: the style's own choice, or the other
  // one for the choice being flipped.
  bool Choose(bool usual) { return (decisions_++ == flip_) ? !usual : usual; }

  void Erase(int firstIndex) {
    while (doc_.GetCellCount() > firstIndex) {
      const CCell* last = doc_.GetCellAt(doc_.GetCellCount() - 1);
      doc_.ClearCell(last->column, last->row);
    }
  }

  // Places one block from row_; false for a label or END, which stand alone.
  bool PlaceBlock(const std::vector<CRungElement>& elements) {
    slots_.fill(Slot{});
    current_ = 0;
    largest_ = 0;
    outputs_ = 0;
    lastJoined_ = 0;
    branchColumn_ = branchRow_ = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
      const CRungElement& e = elements[i];
      const CRungElement* n = i + 1 < elements.size() ? &elements[i + 1] : nullptr;
      if (e.elementType == kElemJunction) {
        if (e.elementName.IsJunction()) Junction(e, n);
        continue;
      }
      if (e.elementType == kElemLabel) {
        column_ = 1;
        Write(kLabel, 1, row_, e.elementName.Name(), "");
        lowest_ = row_;
        return false;
      }
      if (e.elementName.IsEnd()) continue;  // the end of an output path places nothing
      if (e.linkName.IsStart() && e.elementName == PathName::Named("END")) {
        PlaceEnd();
        lowest_ = std::max(lowest_, row_);
        return false;
      }
      if (e.linkName.IsStart()) {
        StartBranchRow();
        column_ = 1;
        WriteContact(e);
      } else {
        if (e.linkName.IsJunction()) MoveToJunction(e.branch);
        if (n) {
          if (!n->elementName.IsEnd()) {
            ++column_;
            WriteContact(e);
          } else {
            PlaceOutput(e);
          }
        }
      }
      lowest_ = std::max(lowest_, row_);
    }
    return true;
  }

  // A branch from the left rail starts on the row below the rows its junction holds,
  // and below every row an inner branch of the junction took; the junction then
  // holds the rows down to it.
  void StartBranchRow() {
    if (current_ == 0) return;
    Slot& s = slots_[static_cast<size_t>(current_)];
    row_ = s.row + s.count;
    if (row_ <= lowest_) {
      row_ = lowest_ + 1;
      s.count = row_ - s.row;
    }
  }

  void Junction(const CRungElement& e, const CRungElement* n) {
    int m = e.branch;
    Slot& slot = slots_[static_cast<size_t>(m)];
    int nextBranch = n ? n->branch : -1;
    if (e.linkName.IsJunction() && !slot.Empty()) StepPastInnerJunction(m);
    if (m == nextBranch) {
      if (slot.Empty()) {
        Open(slot, m);
      } else {
        JoinAlternative(m);
        slot.count = 0;
      }
      current_ = 0;
      return;
    }
    if (!slot.Empty()) {
      JoinAlternative(m);
      ++slot.count;
      current_ = m;  // a further alternative of this junction starts below its rows
      return;
    }
    if (e.linkName.IsJunction() && lastJoined_ != 0) {  // a junction right after a join opens where that join stands
      column_ = slots_[static_cast<size_t>(lastJoined_)].column;
      row_ = slots_[static_cast<size_t>(lastJoined_)].row;
    }
    if (CCell* here = doc_.FindCell(column_, row_)) here->connectedBelow = true;
    if (current_ != m) {
      Open(slot, m);
      current_ = m;
    }
    ++slot.count;
    if (m > 1 && slots_[static_cast<size_t>(m - 1)].row == row_ && n) {
      if (n->linkName.IsStart()) {
        slot.count = lowest_ - row_ + 1;
      } else if (n->linkName.IsJunction() && m - n->branch > 1) {
        if (largest_ + 1 >= 1)
          slot.count = largest_ + 1;
        else
          largest_ = 0;
      }
    }
  }

  // An alternative that joins after one holding a junction of its own joins one column
  // further right: in the same column the walk takes both joins for one junction, and
  // the compile nests their OR LDs the other way round.
  void Open(Slot& slot, int m) {
    slot.column = column_;
    slot.row = row_;
    slot.filledTo = 0;
    slot.openedBefore = ++opened_;
    slot.onInnerJoin = lastJoined_ != 0 && lastJoined_ != m && slots_[static_cast<size_t>(lastJoined_)].column == column_;
  }

  void JoinAlternative(int m) {
    Slot& slot = slots_[static_cast<size_t>(m)];
    const bool step = (slot.groupJoined && Choose(!(style_ & kSameColumnAfterGroup))) ||
                      (slot.onInnerJoin && Choose(style_ & kStepOffInnerJoin));
    if (step && slot.column < last_ - 1) {
      ++slot.column;
      slot.filledTo = 0;
      slot.onInnerJoin = false;
      WriteWireIfEmpty(slot.column, slot.row);
    }
    Join(m);
    slot.groupJoined = opened_ > slot.openedBefore;
    slot.openedBefore = opened_;
  }

  // A junction that closes right where an inner one closed: the path walk can only
  // tell them apart when the outer join stands one column further right, on the row
  // of the inner junction.
  // Not needed where the walk of the inner junction's row passes another junction
  // first: the walk then takes a join in the outer junction's column for a junction
  // of its own.
  void StepPastInnerJunction(int outer) {
    if (lastJoined_ == 0) return;
    const Slot& inner = slots_[static_cast<size_t>(lastJoined_)];
    const bool share = (style_ & kShareInnerColumn) && inner.row > slots_[static_cast<size_t>(outer)].row &&
                       (inner.joinsLeft || JunctionLeftOf(inner, outer));
    if (Choose(share)) {
      column_ = inner.column;
      row_ = inner.row;
      return;
    }
    column_ = inner.column;
    row_ = inner.row;
    WriteWires(1);
  }

  bool JunctionLeftOf(const Slot& inner, int outer) const {
    for (int s = 1; s < kSlotCount; ++s) {
      const Slot& x = slots_[static_cast<size_t>(s)];
      if (s != outer && !x.Empty() && &x != &inner && x.row == inner.row && x.column < inner.column) return true;
    }
    return false;
  }

  void Join(int m) {
    lastJoined_ = m;
    Slot& slot = slots_[static_cast<size_t>(m)];
    int x = slot.column, y = slot.row;
    if (x > column_) {
      WriteWires(x - column_ - 1);
      column_ = x;
      Write(kOrConnection, x, row_, "", "");
      FillColumnBelow(slot, y + 1, row_ - 1);
      return;
    }
    if (x == column_ && (style_ & kJoinOnAWire) && column_ < last_ - 1 && IsContactAt(x, row_)) WriteWires(1);
    if (x == column_) {
      if (CCell* cell = doc_.FindCell(x, row_)) cell->kind = OrConnectedKind(cell->kind);
      FillColumnBelow(slot, y + 1, row_ - 1);
      return;
    }
    if (Choose(style_ & kKeepEarlierJoins))
      JoinFurtherRight(slot);
    else
      CarryJunctionRight(slot);
  }

  // The branch ends right of its junction: it joins in the column where it ends, and
  // the junction stands there for what follows. The alternatives joined before keep
  // their join; the branch's own cell in the old column loses its up-line.
  void JoinFurtherRight(Slot& slot) {
    const int c = std::min(column_, last_);
    if (CCell* passed = doc_.FindCell(slot.column, row_)) {
      passed->kind = PlainKind(passed->kind);
      passed->connectedBelow = false;
    }
    for (int col = slot.column + 1; col <= c; ++col) WriteWireIfEmpty(col, slot.row);
    for (int r = slot.row + 1; r < std::min(row_, doc_.rowLimit + 1); ++r) WriteVerticalIfEmpty(c, r);
    if (CCell* here = doc_.FindCell(c, row_)) here->kind = OrConnectedKind(here->kind);
    slot.column = c;
    slot.filledTo = row_ - 1;
    slot.joinsLeft = true;
  }

  // The branch ends right of its junction: the junction moves to the branch's end.
  // The rows it held keep their cells; those that ended at the old junction are
  // lengthened with wires and joined again in the new column.
  void CarryJunctionRight(Slot& slot) {
    // Nothing lies past the last column or row: the loops stop there.
    int x = slot.column, y = slot.row, c = column_;
    int lastRow = std::min(row_, doc_.rowLimit), lastColumn = std::min(c, last_);
    for (int r = y; r <= lastRow; ++r) {
      if (CCell* cell = doc_.FindCell(x, r)) {
        cell->kind = PlainKind(cell->kind);
        cell->connectedBelow = false;
      }
    }
    for (int col = x + 1; col <= lastColumn; ++col) WriteWireIfEmpty(col, y);
    for (int r = y + 1; r < lastRow; ++r) {
      const CCell* ended = doc_.FindCell(x, r);
      if (ended && ended->kind != kVertical) {
        for (int col = x + 1; col < lastColumn; ++col) WriteWireIfEmpty(col, r);
        if (CCell* end = doc_.FindCell(c, r))
          end->kind = OrConnectedKind(end->kind);
        else
          Write(kOrConnection, c, r, "", "");
      } else {
        WriteVerticalIfEmpty(c, r);
      }
    }
    if (CCell* here = doc_.FindCell(c, row_)) here->kind = OrConnectedKind(here->kind);
    slot.column = c;
    slot.filledTo = 0;
  }

  // Vertical connections on the empty positions of rows first..last in the slot's
  // column. Joins of one junction cover the same rows again and again; rows already
  // filled are remembered so that a long run of alternatives stays linear.
  void FillColumnBelow(Slot& slot, int first, int last) {
    last = std::min(last, doc_.rowLimit);
    int covered = std::max(slot.filledTo, slot.row);
    bool extends = first >= slot.row + 1 && first <= covered + 1;
    if (extends) first = covered + 1;
    for (int r = first; r <= last; ++r) WriteVerticalIfEmpty(slot.column, r);
    if (extends) slot.filledTo = std::max(covered, last);
  }

  void MoveToJunction(int b) {
    const Slot& target = slots_[static_cast<size_t>(b)];
    const Slot& s = slots_[static_cast<size_t>(current_)];
    if (s.Empty()) {
      column_ = target.column;
      row_ = target.row;
      return;
    }
    int r = s.row + std::max(s.count, 0);
    if (r <= lowest_) r = (style_ & kShareRows) ? SharedRow(target.column, s.row, r) : lowest_ + 1;
    for (int v = s.row + 1; v <= std::min(r, doc_.rowLimit); ++v) WriteVerticalIfEmpty(target.column, v);
    largest_ = std::max(largest_, s.count);
    column_ = target.column;
    row_ = r;
  }

  bool IsContactAt(int column, int row) const {
    const CCell* x = doc_.FindCell(column, row);
    return x && TakesContactName(PlainKind(x->kind));
  }

  // The first row from `from` on whose way right of `column` is free to the output
  // column and which a line down `column` from below `top` reaches through up-lines
  // or free places; below the rows used when there is none. A drawing starts a group
  // so on the row of an earlier group's alternative, right of its join.
  int SharedRow(int column, int top, int from) const {
    for (int r = top + 1; r <= lowest_; ++r) {
      const CCell* x = doc_.FindCell(column, r);
      const bool passes = x ? IsUpLineKind(x->kind) : true;
      if (r >= from && passes && RowFree(r, column + 1)) return r;
      if (!passes || (!x && doc_.FindCell(column + 1, r))) return lowest_ + 1;
    }
    return lowest_ + 1;
  }

  void PlaceOutput(const CRungElement& e) {
    if (outputs_ == 0) {
      column_ = std::max(column_, 0);
    } else {
      SplitBelowBranchPoint();
    }
    branchColumn_ = column_;
    branchRow_ = row_;
    lowest_ = std::max(lowest_, row_);
    WriteWires(last_ - column_ - 1);
    ++outputs_;
    ++column_;
    if (e.elementType == kElemF) {
      doc_.WriteCell(kFunctionBox, column_, row_, e.elementName.Name(), "", static_cast<std::int16_t>(e.operandCount),
                     e.operands[0], e.operands[1], e.operands[2]);
      return;
    }
    static constexpr std::int32_t kCoil[] = {0, kOutCoil, kOutNotCoil, 0, 0, kKeepCoil, kKeepNotCoil};
    int type = e.elementType;
    std::int32_t kind = (type >= 1 && type <= 6 && kCoil[type] != 0) ? kCoil[type] : kOutCoil;
    Write(kind, column_, row_, e.elementName.Name(), Comment(e.elementName.Name()));
  }

  // A further output hangs from the branch point: on the row below it, from the first
  // column whose way to the output is free (below the branch point may stand the end
  // of an alternative joining upward, which the walk would take for the split); when
  // that row has no free way, below the block, its line passing only cells that hang
  // from the branch point already.
  void SplitBelowBranchPoint() {
    const int below = branchRow_ + 1;
    for (int c = branchColumn_; c < last_; ++c) {
      if (RowFree(below, c)) {
        column_ = c;
        row_ = below;
        WriteVerticalIfEmpty(column_, row_);
        return;
      }
    }
    for (int c = last_ - 1; c >= branchColumn_; --c) {
      if (HangsFromBranchPoint(c, below)) {
        column_ = c;
        row_ = lowest_ + 1;
        for (int r = below; r <= std::min(row_, doc_.rowLimit); ++r) WriteVerticalIfEmpty(c, r);
        return;
      }
    }
    column_ = branchColumn_;
    row_ = below;
  }

  bool RowFree(int row, int fromColumn) const {
    for (int c = fromColumn; c <= last_; ++c)
      if (doc_.FindCell(c, row)) return false;
    return true;
  }

  // Whether a line down column c from `first` to the block's lowest row would only pass
  // up-lines or free places with nothing to their right.
  bool HangsFromBranchPoint(int c, int first) const {
    for (int r = first; r <= lowest_; ++r) {
      const CCell* x = doc_.FindCell(c, r);
      if (x ? !IsUpLineKind(x->kind) : doc_.FindCell(c + 1, r) != nullptr) return false;
    }
    return true;
  }

  void PlaceEnd() {
    column_ = 0;
    WriteWires(last_);
    doc_.WriteCell(kFunctionBox, last_, row_, "END", "", 0, "", "", "");
  }

  void WriteContact(const CRungElement& e) {
    const CCell* above = doc_.FindCell(column_, row_ - 1);
    bool joined = above && above->connectedBelow;
    std::int32_t kind;
    switch (e.elementType) {
      case kElemB: kind = kContactB; break;
      case kElemEA: kind = kEdgeCell; break;
      case kElemEB: kind = kEdgeNotCell; break;
      default: kind = kContactA; break;
    }
    if (joined) kind = OrConnectedKind(kind);
    if (IsEdgeKind(kind))
      Write(kind, column_, row_, "", "");
    else
      Write(kind, column_, row_, e.elementName.Name(), Comment(e.elementName.Name()));
  }

  std::string Comment(const std::string& name) { return doc_.Comments().Lookup(name); }

  void Write(std::int32_t kind, int column, int row, const std::string& name, const std::string& comment) {
    doc_.WriteCell(kind, column, row, name, comment, 0, "", "", "");
  }
  void WriteWires(int n) {
    int end = column_ + std::max(n, 0);
    while (column_ < std::min(end, last_)) Write(kHorizontal, ++column_, row_, "", "");
    column_ = std::max(column_, end);
  }
  void WriteWireIfEmpty(int column, int row) {
    if (!doc_.FindCell(column, row)) Write(kHorizontal, column, row, "", "");
  }
  void WriteVerticalIfEmpty(int column, int row) {
    if (!doc_.FindCell(column, row)) Write(kVertical, column, row, "", "");
  }

  CRivo5Doc& doc_;
  int last_;
  int column_ = 0;
  int row_ = 1;
  int lowest_ = 1;

  std::array<Slot, kSlotCount> slots_{};
  int current_ = 0;
  int opened_ = 0;
  int lastJoined_ = 0;  // the slot of the last join, 0 for none
  int largest_ = 0;
  int outputs_ = 0;
  int branchColumn_ = 0;
  int branchRow_ = 0;
  unsigned style_ = 0;
  int flip_ = -1;      // the choice made the other way round, -1 for none
  long searchCells_ = 0;
  int decisions_ = 0;  // choices made so far in the block
};

}  // namespace

std::optional<size_t> PlaceBlocks(CRivo5Doc& doc, const std::vector<ReadBlock>& blocks) {
  BlockPlacer placer(doc);
  return placer.PlaceAll(blocks);
}

bool RebuildLadder(CRivo5Doc& doc, const std::string& path, IUserPrompt& prompt, IMnemonicSink& sink) {
  if (!doc.IsRunIdle()) {
    prompt.Show(kMsgRunNotStopped, {}, PromptIcon::Exclamation);
    return false;
  }
  MnemonicReader reader(doc.RegisterTable(), doc.InstructionTable());
  MnemonicReadResult read = reader.ReadMnemonicFile(path);
  // A file that cannot be read leaves the sheet as it was: nothing would replace it.
  if (read.errorId != 22000) {
    // One undo step: the sheet before the rebuild comes back whole.
    EditStep step(doc);
    doc.ClearSheet();
    doc.compiledProgram.ClearProgram();
    doc.RecomputeGridSize();
    doc.SetModified(1);
    // A program longer than the sheet is an error at the first block that does not
    // fit: rungs silently left out would compile into another program.
    if (const auto overflow = PlaceBlocks(doc, read.blocks)) {
      const ReadBlock& block = read.blocks[*overflow];
      read.errorId = kErrSheetFull;
      read.errorLine = block.lines.empty() ? read.errorLine : block.lines.front();
    }
  }
  if (read.Ok()) {
    prompt.Show(kMsgRebuilt, {}, PromptIcon::Information);
  } else {
    prompt.Show(kMsgRebuildFailed, {}, PromptIcon::Exclamation);
    std::string text(MessageText(read.errorId));
    std::string line = FormatText("%04d行の%s\r\n", {static_cast<std::int64_t>(read.errorLine), text});
    sink.Append(Utf8ToSjis(line));
  }
  doc.UpdateAllViews(UpdateHint::Full);
  return read.Ok();
}

}  // namespace tavo
