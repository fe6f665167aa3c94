// Every converted block is run on conditions and compared with the conditions its
// drawing gives the outputs. Where the records compute something else, the block is
// compiled again straight from the drawing; a drawing that cannot be compiled so fails
// with an error at its output. No block leaves here with logic the drawing does not show.
#include <algorithm>
#include <climits>
#include <utility>
#include <map>
#include <optional>
#include <set>

#include "compiler/CellRoles.h"
#include "compiler/DrawnCondition.h"
#include "compiler/LadderCompiler.h"
#include "compiler/LogicCheck.h"

namespace tavo {
namespace {

using logic::Arena;
using logic::Op;

bool IsEndBox(const CCell& cell) { return cell.kind == kFunctionBox && cell.name == "END"; }

struct Check {
  const ILadderSheet& sheet;
  Arena& arena;
  const std::vector<DrawnOutput>& drawn;
  bool requireAll;
  std::map<CellPos, const DrawnOutput*> byCell;

  Check(const ILadderSheet& s, Arena& a, const std::vector<DrawnOutput>& d, bool all)
      : sheet(s), arena(a), drawn(d), requireAll(all) {
    for (const auto& x : drawn) byCell[x.cell] = &x;
  }

  const DrawnOutput* Find(CellPos cell) const {
    const auto it = byCell.find(cell);
    return it == byCell.end() ? nullptr : it->second;
  }

  bool Matches(const std::vector<CMnemonic>& records, const std::vector<CellPos>& sources) {
    for (bool fresh : {true, false}) {
      const auto events = TraceOutputs(records, sources, fresh, arena);
      std::set<CellPos> seen;
      for (const auto& e : events) {
        const DrawnOutput* d = Find(e.cell);
        if (!d || !d->reducible || !seen.insert(e.cell).second) return false;
        if (arena.Key(e.condition) != arena.Key(d->condition)) return false;
      }
      if (!requireAll) continue;
      for (const auto& d : drawn) {
        const CCell* cell = sheet.FindCell(d.cell.column, d.cell.row);
        if (cell && IsEndBox(*cell)) continue;  // an END box does nothing when the program runs
        if (!seen.count(d.cell)) return false;
      }
    }
    return true;
  }
};

// Writes the records that compute a condition, leaving it as the logic value.
class Emitter {
 public:
  Emitter(Arena& arena, CRungBlock& block) : a_(arena), block_(block) {}

  bool Condition(int f) {
    const auto& n = a_.At(f);
    switch (n.op) {
      case Op::Lit: return Contact(kLd, n);
      case Op::Edge: {
        if (!Condition(n.kids[0])) return false;
        CMnemonic m;
        m.SetCodeClearOperands(n.negated ? kEdgeNot : kEdge);
        block_.AppendMnemonic(m, n.cell);
        return true;
      }
      case Op::And:
      case Op::Or: {
        const bool isAnd = n.op == Op::And;
        std::vector<int> kids = n.kids;
        // Alternatives go top row first, as a rebuild of the records places them, so
        // that the list compiled again from its own rebuilt ladder stays the same.
        if (!isAnd)
          std::stable_sort(kids.begin(), kids.end(), [&](int x, int y) { return TopLeft(x) < TopLeft(y); });
        if (!Condition(kids[0])) return false;
        for (size_t i = 1; i < kids.size(); ++i) {
          const auto& k = a_.At(kids[i]);
          if (k.op == Op::Lit) {
            if (!Contact(isAnd ? kAnd : kOr, k)) return false;
            continue;
          }
          if (!Condition(kids[i])) return false;
          CMnemonic m;
          m.SetCodeClearOperands(isAnd ? kAndLd : kOrLd);
          block_.AppendMnemonic(m, {});
        }
        return true;
      }
      default: return false;  // constants cannot be loaded
    }
  }

 private:
  bool Contact(std::int32_t plainCode, const logic::Node& n) {
    CMnemonic m;
    m.SetCodeOperand(n.negated ? plainCode + 1 : plainCode, n.name);
    block_.AppendMnemonic(m, n.cell);
    return true;
  }

  // The topmost, then leftmost cell a condition reads.
  std::pair<int, int> TopLeft(int f) const {
    const auto& n = a_.At(f);
    std::pair<int, int> best{n.cell.row, n.cell.column};
    if (n.op == Op::Lit) return best;
    best = {INT_MAX, INT_MAX};
    if (n.op == Op::Edge) best = {n.cell.row, n.cell.column};
    for (int k : n.kids) best = std::min(best, TopLeft(k));
    return best;
  }

  Arena& a_;
  CRungBlock& block_;
};

void NamesIn(const Arena& a, int f, std::set<std::string>& out) {
  const auto& n = a.At(f);
  if (n.op == Op::Lit) out.insert(n.name);
  for (int k : n.kids) NamesIn(a, k, out);
}

CMnemonic OutputRecord(const CCell& cell) {
  CMnemonic m;
  switch (KindInfo(cell.kind).output) {
    case OutputElement::kOut: m.SetCodeOperand(kOut, cell.name); break;
    case OutputElement::kOutNot: m.SetCodeOperand(kOutNot, cell.name); break;
    case OutputElement::kKeep: m.SetCodeOperand(kKeep, cell.name); break;
    case OutputElement::kKeepNot: m.SetCodeOperand(kKeepNot, cell.name); break;
    default:
      m.SetBox(cell.name, cell.operandCount, cell.operands[0], cell.operands[1], cell.operands[2]);
      break;
  }
  return m;
}

// What an output writes, as names a contact could read.
void NamesWritten(const CCell& cell, std::set<std::string>& out) {
  if (cell.kind != kFunctionBox) {
    out.insert(cell.name);
    return;
  }
  for (int i = 0; i < std::clamp<int>(cell.operandCount, 0, 3); ++i) out.insert(cell.operands[static_cast<size_t>(i)]);
}

// Every cell the drawing reads a condition from: named contacts (6 and 8 among them) and edges.
bool ReadsContact(std::int32_t k) { return TakesContactName(k) || IsEdgeKind(k); }

// The cells the conditions read, each formula node visited once.
void CellsRead(const Arena& a, int f, std::set<int>& seen, std::set<CellPos>& out) {
  if (!seen.insert(f).second) return;
  const auto& n = a.At(f);
  if (n.op == Op::Lit || n.op == Op::Edge) out.insert(n.cell);
  for (int k : n.kids) CellsRead(a, k, seen, out);
}

// The cells the drawn conditions read; nothing when an output's condition is not known.
std::optional<std::set<CellPos>> CellsRead(const Arena& a, const std::vector<DrawnOutput>& drawn) {
  std::set<int> seen;
  std::set<CellPos> read;
  for (const auto& d : drawn) {
    if (!d.reducible) return std::nullopt;
    CellsRead(a, d.condition, seen, read);
  }
  return read;
}

}  // namespace

bool CLadderCompiler::CheckBlockLogic(int firstRow, int lastRow) {
  logic::Arena arena;
  // In an ordered list the block's cells are exactly the list positions it was cut from.
  const auto drawn = DrawnConditions(sheet_, firstRow, lastRow, arena, {blockBegin_, blockEnd_, listOrdered_});
  for (const auto& d : drawn)
    if (d.reducible) currentDrawn_[d.cell] = arena.Key(d.condition);
  // An up-line on the block's first row that reaches a rung of the rows above
  // (through the left end of the cell to its right) joins two blocks.
  for (int c = 1; c < outputColumn_; ++c) {
    const CCell* x = sheet_.FindCell(c, firstRow);
    if (x && roles::IsVertical(x->kind) && !sheet_.FindCell(c, firstRow - 1) && sheet_.FindCell(c + 1, firstRow - 1)) {
      SetBlockError(kErrBadConnection, c, firstRow);
      return false;
    }
  }
  // A contact that no power path from the rail to an output passes would vanish from
  // the program unseen: the drawing is broken there.
  if (const auto read = CellsRead(arena, drawn)) {
    for (int r = firstRow; r <= lastRow; ++r)
      for (int c = 1; c < outputColumn_; ++c)
        if (const CCell* x = Cell(c, r); x && ReadsContact(x->kind) && !read->count(CellPos{c, r})) {
          SetBlockError(kErrBroken, c, r);
          return false;
        }
  }
  const bool endHere = endFlag;
  Check check(sheet_, arena, drawn, !endHere);
  if (!unplacedEdge_ && check.Matches(currentBlock.mnemonics, currentBlock.sources)) return true;

  // Compile the block again from its drawing.
  CRungBlock redone;
  if (!currentBlock.mnemonics.empty() && currentBlock.mnemonics.front().code == kLbl)
    redone.AppendMnemonic(currentBlock.mnemonics.front(), currentBlock.sources.front());
  Emitter emit(arena, redone);
  std::set<std::string> written;
  int previous = -1;
  const bool counterBlock = std::any_of(drawn.begin(), drawn.end(), [&](const DrawnOutput& d) {
    const CCell* x = sheet_.FindCell(d.cell.column, d.cell.row);
    return x && x->kind == kFunctionBox && x->name == "CNT";
  });
  for (const auto& d : drawn) {
    const CCell* cell = sheet_.FindCell(d.cell.column, d.cell.row);
    if (!cell) continue;
    if (const std::string* comment = sheet_.LineComment(d.cell.row)) redone.comments.push_back(*comment);
    if (IsEndBox(*cell)) {
      redone.AppendMnemonic(OutputRecord(*cell), d.cell);
      break;
    }
    const auto fail = [&](int id) {
      SetBlockError(id, d.cell.column, d.cell.row);
      return false;
    };
    if (d.edgeWithoutCondition) {
      SetBlockError(kErrEdgeHere, d.edgeWithoutCondition->column, d.edgeWithoutCondition->row);
      return false;
    }
    if (!d.reducible || (counterBlock && drawn.size() > 1)) return fail(kErrBadConnection);
    if (d.condition == arena.False()) return fail(kErrBroken);
    if (d.condition == arena.True()) return fail(kErrNoContact);
    const std::string& key = arena.Key(d.condition);
    if (previous < 0 || key != arena.Key(previous)) {
      std::set<std::string> read;
      NamesIn(arena, d.condition, read);
      const bool readsOwnOutput = std::any_of(read.begin(), read.end(), [&](const std::string& n) { return written.count(n); });
      if (readsOwnOutput || !emit.Condition(d.condition)) return fail(kErrBadConnection);
    }
    previous = d.condition;
    redone.AppendMnemonic(OutputRecord(*cell), d.cell);
    NamesWritten(*cell, written);
  }
  if (!check.Matches(redone.mnemonics, redone.sources)) {
    const CellPos at = drawn.empty() ? CellPos{1, firstRow} : drawn.front().cell;
    SetBlockError(kErrBadConnection, at.column, at.row);
    return false;
  }
  currentBlock.mnemonics = std::move(redone.mnemonics);
  currentBlock.sources = std::move(redone.sources);
  currentBlock.comments = std::move(redone.comments);
  ++blocksRedrawn;
  return true;
}

// The joined counter block: the count condition must reach CNT on the block stack and
// the reset condition as the logic value; every other output keeps its own condition.
bool CLadderCompiler::CheckMergedCounter() {
  logic::Arena arena;
  for (bool fresh : {true, false}) {
    const auto events = TraceOutputs(heldBlock_.mnemonics, heldBlock_.sources, fresh, arena);
    int counters = 0;
    for (const auto& e : events) {
      if (e.code == kCnt) {
        ++counters;
        const auto count = heldDrawn_.find(e.cell);
        if (!e.counted || count == heldDrawn_.end() || arena.Key(*e.counted) != count->second) return false;
        // The reset condition is what the reset box of the second block received.
        CellPos resetCell;
        for (size_t i = 0; i < currentBlock.mnemonics.size() && i < currentBlock.sources.size(); ++i)
          if (currentBlock.mnemonics[i].code == kReset) {
            resetCell = currentBlock.sources[i];
            break;
          }
        const auto drawnReset = currentDrawn_.find(resetCell);
        if (drawnReset == currentDrawn_.end() || arena.Key(e.condition) != drawnReset->second) return false;
        continue;
      }
      const auto& map = heldDrawn_.count(e.cell) ? heldDrawn_ : currentDrawn_;
      const auto d = map.find(e.cell);
      if (d == map.end() || arena.Key(e.condition) != d->second) return false;
    }
    if (counters != 1) return false;
  }
  return true;
}

}  // namespace tavo
