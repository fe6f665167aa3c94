// The element path of a block becomes instruction records: contacts become LD, AND or
// OR, junctions decide where AND LD and OR LD join the branches, outputs follow their
// conditions. A counter block is then joined with the reset block after it.
#include <algorithm>
#include <array>

#include "compiler/LadderCompiler.h"

namespace tavo {
namespace {

// Walks the block's elements once, in order, building each element's record in `current`. The
// previous element's record waits in `held` and is written only once the next element shows it is
// final, so a junction can still change it.
struct Converter {
  CRungBlock& block;
  CMnemonic current;
  CellPos currentSource;
  // Copied from `current` after every element. Clearing both at a junction keeps the same record
  // from being written twice.
  CMnemonic held;
  CellPos heldSource;
  CRungElement previous;
  int seriesCount = 0;
  // Branch values opened with LD whose AND LD is still to be written; all of them are paid once an
  // output has been seen.
  int owedAndLd = 0;
  // The number of later elements on a contact's branch; zero means the contact just continues the
  // series.
  int lookahead = 0;
  int currentJunction = 0;
  int previousJunction = 0;
  int savedBranch = 0;
  bool nested = false;
  // Junction visits per branch number. Branches outside 0..255 are not counted and read as zero
  // visits.
  std::array<int, 256> visits{};
  // Branches first met while nested; their later junction-to-junction steps write no AND LD.
  std::vector<int> deferred;
  bool outputSeen = false;
  // A failure of the edge rule: the cell of the edge.
  CellPos failedEdge;

  explicit Converter(CRungBlock& b) : block(b) {}

  // Records with the kNull code are dropped, so an empty held or current record writes nothing.
  void Append(const CMnemonic& m, CellPos src) {
    if (m.code != kNull) block.AppendMnemonic(m, src);
  }
  // AND LD and OR LD join values on the block stack and come from no cell, so their source is
  // empty.
  void AppendBlockOp(std::int32_t code) {
    CMnemonic m;
    m.SetCodeClearOperands(code);
    block.AppendMnemonic(m, {});
  }
  void EmitHeld() { Append(held, heldSource); }
  void ClearCurrentAndHeld() {
    current.Clear();
    currentSource = {};
    held.Clear();
    heldSource = {};
  }
  int VisitsOf(int branch) const {
    return branch >= 0 && branch < static_cast<int>(visits.size()) ? visits[static_cast<size_t>(branch)] : 0;
  }

  // The next-element test: AND LD is due unless the next element starts another
  // junction after an element.
  void MaybeAndLd(size_t i) {
    // When the next element is a junction reached from an element, the AND LD stays owed for that
    // junction to write.
    const auto& els = block.elements;
    if (i + 1 < els.size()) {
      const auto& next = els[i + 1];
      if (next.elementName.IsJunction() && !next.linkName.IsJunction()) return;
    }
    AppendBlockOp(kAndLd);
    --owedAndLd;
  }

  void Load(const CRungElement& e) {
    current.SetLoad(e.elementType);
    seriesCount = 1;
  }

  // Returns false when the block cannot be converted (an edge that would start a value).
  bool Contact(size_t i, const CRungElement& e) {
    const auto& els = block.elements;
    const bool isEdge = e.elementName.IsEdge();
    current.SetOperand(e.elementName.Text());
    currentSource = e.cell;
    // The block's first element opens the value with LD. A later start link begins a new value: if
    // any AND LD is owed, exactly one is written, and the count is set to zero.
    if (e.linkName.IsStart() && i == 0) {
      Load(e);
    } else if (e.linkName.IsStart()) {
      if (owedAndLd > 0) AppendBlockOp(kAndLd);
      owedAndLd = 0;
      Load(e);
    } else if (!e.linkName.IsJunction() && e.linkName == previous.elementName) {
      Series(e);
    } else if (e.linkName.IsJunction() && (e.branch == previous.branch || previous.elementName.IsEnd())) {
      // If no later element shares this branch, the contact continues the series. Otherwise it
      // opens a branch value with LD, which a later AND LD must join.
      lookahead = static_cast<int>(std::count_if(els.begin() + static_cast<long>(i) + 1, els.end(),
                                                 [&](const CRungElement& x) { return x.branch == e.branch; }));
      if (lookahead == 0) {
        Series(e);
      } else {
        // An edge acts on the condition before it, so it cannot open a value; the block fails at
        // the edge's cell.
        if (isEdge) return FailEdge(e);
        Load(e);
        ++owedAndLd;
      }
    } else if (e.linkName.IsJunction()) {
      if (isEdge) return FailEdge(e);
      Load(e);
      if (lookahead > 0) --lookahead;
      // A jump back of more than one branch number marks nesting, unless the previous element lay
      // on the branch right after the saved one. `lookahead` then only says whether this branch or
      // the saved one appears again.
      if (currentJunction - e.branch > 1) {
        if (previous.branch - savedBranch != 1) nested = true;
        const bool later = std::any_of(els.begin() + static_cast<long>(i) + 1, els.end(), [&](const CRungElement& x) {
          return x.branch != 0 && (x.branch == e.branch || x.branch == savedBranch);
        });
        lookahead = later ? 1 : 0;
      }
    }
    return true;
  }

  // A contact in series: AND, or the edge of the condition so far.
  void Series(const CRungElement& e) {
    const bool isEdge = e.elementName.IsEdge();
    // kElemA gives the plain code and the other contact type the negated one. An edge becomes
    // kEdge or kEdgeNot on the condition so far, in place of AND.
    if (e.elementType == kElemA)
      current.SetCode(isEdge ? kEdge : kAnd);
    else
      current.SetCode(isEdge ? kEdgeNot : kAndNot);
    ++seriesCount;
  }

  bool FailEdge(const CRungElement& e) {
    failedEdge = e.cell;
    return false;
  }

  void Junction(size_t i, const CRungElement& e) {
    currentJunction = e.branch;
    if (e.branch >= 0 && e.branch < static_cast<int>(visits.size())) ++visits[static_cast<size_t>(e.branch)];
    if (e.linkName.IsJunction()) {
      const bool isDeferred = std::find(deferred.begin(), deferred.end(), e.branch) != deferred.end();
      savedBranch = previous.branch;
      // Stepping to a lower-numbered junction closes a parallel branch, so OR LD joins the two
      // values.
      if (e.branch < previous.branch) AppendBlockOp(kOrLd);
      if (owedAndLd > 0 && !isDeferred) MaybeAndLd(i);
    } else if (seriesCount == 1 && VisitsOf(e.branch) > 1) {
      // A lone contact coming back to the junction it left turns from LD into OR, so it needs no
      // OR LD. For example, LD a followed by a returning LD b is written as LD a, OR b.
      if (e.branch == previousJunction) {
        if (held.code == kLd) held.SetCode(kOr);
        else if (held.code == kLdNot) held.SetCode(kOrNot);
      }
      EmitHeld();
      ClearCurrentAndHeld();
      if (owedAndLd > 0 && lookahead == 0 && !nested) MaybeAndLd(i);
    } else if (seriesCount > 1 && VisitsOf(e.branch) > 1) {
      // A branch of several contacts was loaded as its own value and needs OR LD after its last
      // record.
      EmitHeld();
      ClearCurrentAndHeld();
      AppendBlockOp(kOrLd);
      nested = false;
      if (owedAndLd > 0 && lookahead == 0) MaybeAndLd(i);
      seriesCount = 1;
    }
    previousJunction = e.branch;
    if (nested && VisitsOf(e.branch) == 1) deferred.push_back(e.branch);
    nested = false;
  }

  void Output(const CRungElement& e) {
    static constexpr std::int32_t kCodes[] = {kOut, kOutNot, kKeep, kKeepNot};
    // The four codes are indexed by the type's distance from kElemOA; only types from kElemOA to
    // kElemKB reach here.
    current.SetCodeOperand(kCodes[e.elementType - kElemOA], e.elementName.Name());
    currentSource = e.cell;
    outputSeen = true;
    // The output's own record stays in `current` until the next end element writes it.
    EmitHeld();
  }

  void Box(const CRungElement& e) {
    current.SetBox(e.elementName.Name(), e.operandCount, e.operands[0], e.operands[1], e.operands[2]);
    currentSource = e.cell;
    outputSeen = true;
    EmitHeld();
  }

  bool Run() {
    const auto& els = block.elements;
    for (size_t i = 0; i < els.size(); ++i) {
      const CRungElement e = els[i];
      // A label writes LBL only when it starts the block; anywhere else it writes nothing.
      if (!e.elementName.IsJunction() && e.elementType == kElemLabel) {
        current.SetOperand(e.elementName.Name());
        if (e.linkName.IsStart() && i == 0) {
          current.SetCode(kLbl);
          Append(current, e.cell);
        }
        continue;
      }
      bool emitHeld = false;
      if (e.elementName.IsJunction() && e.elementType == kElemJunction) {
        Junction(i, e);
      } else if (!e.elementName.IsJunction() && (e.elementType == kElemA || e.elementType == kElemB)) {
        if (!Contact(i, e)) return false;
        emitHeld = true;
      } else if (e.elementName.IsEnd() && (e.elementType == kElemEnd || e.elementType == kElemJunction)) {
        Append(current, currentSource);
        current.Clear();
        currentSource = {};
      } else if (e.elementType >= kElemOA && e.elementType <= kElemKB) {
        Output(e);
      } else if (e.elementType == kElemF) {
        Box(e);
      }  // any other element adds nothing
      if (emitHeld) EmitHeld();
      // Owed AND LDs are written as soon as an output has been seen, so they come before the
      // output record that the end element writes later.
      if (outputSeen && owedAndLd > 0) {
        for (; owedAndLd > 0; --owedAndLd) AppendBlockOp(kAndLd);
      }
      previous = e;
      held = current;
      heldSource = currentSource;
    }
    return true;
  }
};

}  // namespace

void CLadderCompiler::ConvertBlock() {
  currentBlock.mnemonics.clear();
  currentBlock.sources.clear();
  Converter converter(currentBlock);
  // On failure the partial records are cleared and the edge cell is kept in unplacedEdge_. This
  // makes the block check compile the block again from its drawing.
  if (converter.Run()) return;
  currentBlock.mnemonics.clear();
  currentBlock.sources.clear();
  unplacedEdge_ = converter.failedEdge;
}

// The held block must end with CNT. That record takes the place of the first reset record of the
// current block. For example, held "LD a, CNT c" and current "LD b, RESET c, OUT y" become "LD a,
// LD b, CNT c, OUT y": the count stays on the stack and the reset is the logic value.
bool CLadderCompiler::MergeCounter() {
  auto& held = heldBlock_.mnemonics;
  if (held.empty() || held.back().code != kCnt) return false;
  const CMnemonic counter = held.back();
  const CellPos counterSource = heldBlock_.sources.empty() ? CellPos{} : heldBlock_.sources.back();
  held.pop_back();
  if (!heldBlock_.sources.empty()) heldBlock_.sources.pop_back();
  const auto& reset = currentBlock.mnemonics;
  for (size_t i = 0; i < reset.size(); ++i) {
    const CellPos src = i < currentBlock.sources.size() ? currentBlock.sources[i] : CellPos{};
    // Records before the reset are copied with their source cells; a missing source stays empty.
    if (reset[i].code != kReset) {
      heldBlock_.AppendMnemonic(reset[i], src);
      continue;
    }
    heldBlock_.AppendMnemonic(counter, counterSource);
    // Outputs drawn after the reset box share its condition; keep them.
    for (size_t j = i + 1; j < reset.size(); ++j)
      heldBlock_.AppendMnemonic(reset[j], j < currentBlock.sources.size() ? currentBlock.sources[j] : CellPos{});
    return true;
  }
  return false;
}

}  // namespace tavo
