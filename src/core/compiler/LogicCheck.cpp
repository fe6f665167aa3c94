/*
 * Runs a block's records on formulas in an Arena instead of on bit values, to find the condition
 * that reaches each output. A logic value (acc) and a block stack of formula ids follow the
 * executor's rules: LD pushes acc and starts a new value, AND and OR combine acc with a literal of
 * the record's cell, and AND LD and OR LD pop and combine. Each output-like record emits an event
 * holding the current acc. After an output sets the output flag, the next LD starts a new rung
 * with an empty stack.
 */
#include "compiler/LogicCheck.h"

#include <array>

namespace tavo {
namespace {

// LD pushes only while depth is below this, so at most 255 of the 256 slots are ever written.
constexpr int kStackCells = 255;

// Application codes that end a rung's condition (they set the executor's output flag).
bool SetsOutputFlag(int appCode) { return (appCode >= kAdd && appCode <= kAbs) || (appCode >= kNeg && appCode <= kSqr); }

}  // namespace

std::vector<OutputEvent> TraceOutputs(const std::vector<CMnemonic>& records, const std::vector<CellPos>& sources,
                                      bool fresh, logic::Arena& arena) {
  std::vector<OutputEvent> events;
  std::array<int, 256> stack{};
  // Every slot starts as the same Unknown, so a join that pops below what this block pushed gets
  // an unknown condition rather than False.
  stack.fill(arena.Unknown("stack"));
  // Starting in someone else's rung, depth 3 lets two joins pop the unknown slots 2 and 1 before
  // the depth > 1 test stops them.
  int depth = fresh ? 0 : 3;
  bool outputFlag = fresh;
  int acc = fresh ? arena.False() : arena.Unknown("acc");
  for (size_t i = 0; i < records.size(); ++i) {
    const CMnemonic& m = records[i];
    // A record with no matching source gets a default CellPos.
    const CellPos src = i < sources.size() ? sources[i] : CellPos{};
    auto literal = [&](bool negated) { return arena.Lit(src, m.operands[0], negated); };
    switch (m.code) {
      case kLd:
      case kLdNot:
        // The first LD after an output opens a new rung, so it pushes False into slot 0 instead of
        // the finished condition.
        if (outputFlag) {
          outputFlag = false;
          depth = 0;
          acc = arena.False();
        }
        // Example: LD X0, LD X1, OR LD pushes False (depth 1), then pushes X0 (depth 2), and OR LD
        // pops X0, giving Or(X0, X1) at depth 1.
        if (depth < kStackCells) stack[static_cast<size_t>(depth++)] = acc;
        acc = literal(m.code == kLdNot);
        break;
      case kAnd: acc = arena.And(acc, literal(false)); break;
      case kAndNot: acc = arena.And(acc, literal(true)); break;
      case kOr: acc = arena.Or(acc, literal(false)); break;
      case kOrNot: acc = arena.Or(acc, literal(true)); break;
      case kAndLd:
        // Slot 0 holds the value from before the rung's first LD, so it is never joined; a join
        // with only one load open leaves acc unchanged.
        if (depth > 1) acc = arena.And(stack[static_cast<size_t>(--depth)], acc);
        break;
      case kOrLd:
        if (depth > 1) acc = arena.Or(stack[static_cast<size_t>(--depth)], acc);
        break;
      case kEdge:
      case kEdgeNot: acc = arena.Edge(src, m.code == kEdgeNot, acc); break;
      // acc is left as it is, so several outputs in one group all report the same condition.
      case kOut: case kOutNot: case kKeep: case kKeepNot: case kTim:
        events.push_back({src, m.code, acc, std::nullopt});
        outputFlag = true;
        break;
      case kCnt: {
        OutputEvent e{src, m.code, acc, std::nullopt};
        // The count condition is the value pushed below the current one; acc itself is what
        // reaches the CNT.
        if (depth > 1) e.counted = stack[static_cast<size_t>(--depth)];
        events.push_back(e);
        outputFlag = true;
        break;
      }
      // RESET reports its condition without setting the flag, so a following LD keeps building on
      // the same stack.
      case kReset: events.push_back({src, m.code, acc, std::nullopt}); break;
      case kFunc: {
        const int app = FindApplicationCode(m.name);
        if (app < 0) break;  // not executable (an END box): no effect at all
        events.push_back({src, m.code, acc, std::nullopt});
        // Only the listed application codes end the condition; other executable functions leave
        // the next LD continuing the rung.
        if (SetsOutputFlag(app)) outputFlag = true;
        break;
      }
      default: break;
    }
  }
  return events;
}

}  // namespace tavo
