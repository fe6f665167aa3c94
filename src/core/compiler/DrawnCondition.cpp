#include "compiler/DrawnCondition.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "compiler/CellRoles.h"

namespace tavo {
namespace {

using logic::Arena;
using logic::Op;

enum class Pass { None, Wire, Contact, Edge };

// How power crosses a cell from its left edge to its right: every contact with a name
// is read, the down-line kinds 6 and 8 included, although the walk passes them as wires.
Pass HowCellPasses(std::int32_t kind) {
  if (IsEdgeKind(kind)) return Pass::Edge;
  if (TakesContactName(kind)) return Pass::Contact;
  if (PassesLikeWire(kind)) return Pass::Wire;
  return Pass::None;
}

bool IsNegated(std::int32_t kind) { return KindInfo(kind).sense == ContactSense::kClosed; }

class UnionFind {
 public:
  explicit UnionFind(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), size_t{0}); }
  size_t Find(size_t x) {
    while (parent_[x] != x) x = parent_[x] = parent_[parent_[x]];
    return x;
  }
  void Join(size_t a, size_t b) { parent_[Find(a)] = Find(b); }

 private:
  std::vector<size_t> parent_;
};

struct GraphEdge {
  size_t from;
  size_t to;
  int label;  // formula of the power leaving, with Hole for the power entering
  // The label's alternatives were joined at a node left of this edge's end and carried
  // here by wire: a group of its own, not more alternatives of the node it reaches.
  bool closed = false;
};

// Reduces the edges between source and sink by series and parallel steps. Gives the
// condition at the sink, or nothing when the shape does not reduce.
class Reducer {
 public:
  Reducer(Arena& arena, size_t source) : a_(arena), source_(source) {}

  // After a Run without a result: the edge that had nothing in front of it, if that was why.
  std::optional<CellPos> LonelyEdge() const { return lonelyEdge_; }

  std::optional<int> Run(std::vector<GraphEdge> edges, size_t sink) {
    // Number the nodes in use from 0, so that the work per output follows its own edges.
    std::vector<size_t> nodes{source_, sink};
    for (const auto& e : edges) {
      nodes.push_back(e.from);
      nodes.push_back(e.to);
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    auto compact = [&](size_t n) {
      return static_cast<size_t>(std::lower_bound(nodes.begin(), nodes.end(), n) - nodes.begin());
    };
    for (auto& e : edges) {
      e.from = compact(e.from);
      e.to = compact(e.to);
    }
    source_ = compact(source_);
    sink = compact(sink);
    edges_ = std::move(edges);
    alive_.assign(edges_.size(), true);
    for (auto& e : edges_)
      if (e.from == source_) e.label = a_.Substitute(e.label, a_.True());
    for (bool changed = true; changed;) {
      changed = false;
      if (!Parallel(changed)) return std::nullopt;
      Series(sink, changed);
    }
    std::optional<int> result;
    for (size_t i = 0; i < edges_.size(); ++i) {
      if (!alive_[i]) continue;
      if (result || edges_[i].from != source_ || edges_[i].to != sink) return std::nullopt;
      result = edges_[i].label;
    }
    return result ? result : std::optional<int>(a_.False());
  }

 private:
  // Edges with the same ends become one.
  bool Parallel(bool& changed) {
    std::vector<size_t> order;
    for (size_t i = 0; i < edges_.size(); ++i)
      if (alive_[i]) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
      return std::pair(edges_[x].from, edges_[x].to) < std::pair(edges_[y].from, edges_[y].to);
    });
    for (size_t k = 1; k < order.size(); ++k) {
      auto& keep = edges_[order[k - 1]];
      auto& drop = edges_[order[k]];
      if (keep.from != drop.from || keep.to != drop.to) continue;
      const auto joined = ParallelLabel(keep, drop);
      if (!joined) return false;
      drop.label = *joined;
      drop.closed = false;
      alive_[order[k - 1]] = false;
      changed = true;
    }
    return true;
  }

  std::optional<int> ParallelLabel(const GraphEdge& x, const GraphEdge& y) {
    if (x.from == source_) return a_.Or(x.label, x.closed, y.label, y.closed);
    const auto bx = BranchLabel(x.label);
    const auto by = BranchLabel(y.label);
    if (!bx || !by) return std::nullopt;
    const auto gx = Guard(*bx);
    const auto gy = Guard(*by);
    if (!gx || !gy) return std::nullopt;
    return a_.And(a_.Hole(), a_.Or(*gx, x.closed, *gy, y.closed));
  }

  // The node where two alternatives split starts their branches: an edge on a branch
  // watches the branch's own series from there, not the power entering the split, so
  // "edge of (power entering AND g)" becomes "power entering AND edge of g". An edge
  // with nothing in front of it on its branch watches no condition at all.
  std::optional<int> BranchLabel(int label) {
    if (!HasEdgeOfHole(label)) return label;
    const int own = a_.Substitute(label, a_.True());
    if (const auto edge = EdgeWatchingNothing(own)) {
      lonelyEdge_ = edge;
      return std::nullopt;
    }
    return a_.And(a_.Hole(), own);
  }

  bool HasEdgeOfHole(int f) const {
    const auto& n = a_.At(f);
    if (n.op == Op::Edge) return a_.HoleCount(n.kids[0]) != 0;
    return std::any_of(n.kids.begin(), n.kids.end(), [&](int k) { return HasEdgeOfHole(k); });
  }

  std::optional<CellPos> EdgeWatchingNothing(int f) const {
    const auto& n = a_.At(f);
    if (n.op == Op::Edge && (n.kids[0] == a_.True() || n.kids[0] == a_.False())) return n.cell;
    for (int k : n.kids)
      if (const auto edge = EdgeWatchingNothing(k)) return edge;
    return std::nullopt;
  }

  // An OR of alternatives: on the rail's side the label itself, inside a rung the
  // guard of "power entering AND (alternatives)".
  bool IsGroup(int label) {
    if (a_.At(label).op == Op::Or) return true;
    const auto g = label == a_.Hole() ? std::nullopt : Guard(label);
    return g && a_.At(*g).op == Op::Or;
  }

  // A label "power entering AND g" gives g; a label that does anything else with the
  // entering power (an edge of it) gives nothing.
  std::optional<int> Guard(int label) {
    if (label == a_.Hole()) return a_.True();
    const auto& n = a_.At(label);
    if (n.op != Op::And) return std::nullopt;
    int g = a_.True();
    bool holeSeen = false;
    for (int k : n.kids) {
      if (k == a_.Hole() && !holeSeen) {
        holeSeen = true;
        continue;
      }
      if (a_.HoleCount(k) != 0) return std::nullopt;
      g = a_.And(g, k);
    }
    if (!holeSeen) return std::nullopt;
    return g;
  }

  // A node other than source and sink with one edge in and one out is bridged.
  void Series(size_t sink, bool& changed) {
    std::vector<int> inCount, outCount;
    std::vector<size_t> inEdge, outEdge;
    size_t maxNode = 0;
    for (size_t i = 0; i < edges_.size(); ++i)
      if (alive_[i]) maxNode = std::max({maxNode, edges_[i].from, edges_[i].to});
    inCount.assign(maxNode + 1, 0);
    outCount.assign(maxNode + 1, 0);
    inEdge.assign(maxNode + 1, 0);
    outEdge.assign(maxNode + 1, 0);
    for (size_t i = 0; i < edges_.size(); ++i) {
      if (!alive_[i]) continue;
      ++outCount[edges_[i].from];
      outEdge[edges_[i].from] = i;
      ++inCount[edges_[i].to];
      inEdge[edges_[i].to] = i;
    }
    for (size_t node = 0; node <= maxNode; ++node) {
      if (node == source_ || node == sink || inCount[node] != 1 || outCount[node] != 1) continue;
      auto& first = edges_[inEdge[node]];
      auto& second = edges_[outEdge[node]];
      if (!alive_[inEdge[node]] || !alive_[outEdge[node]] || first.to != node || second.from != node) continue;
      const bool wire = second.label == a_.Hole();
      second.label = a_.Substitute(second.label, first.label);
      second.closed = wire && (first.closed || IsGroup(first.label));
      second.from = first.from;
      alive_[inEdge[node]] = false;
      changed = true;
      // The counts of the neighbours are stale now; the next pass sees them afresh.
      if (second.from < inCount.size()) outCount[second.from] = -1;
      if (second.to < inCount.size()) inCount[second.to] = -1;
    }
  }

  Arena& a_;
  size_t source_;
  std::vector<GraphEdge> edges_;
  std::vector<bool> alive_;
  std::optional<CellPos> lonelyEdge_;
};

// The edges that lie on some path from the source to a sink. Reachability from the
// source is worked out once per block; each sink then collects its ancestors only, so
// a block with many outputs costs what its outputs' own paths cost.
class RelevantEdges {
 public:
  RelevantEdges(const std::vector<GraphEdge>& all, size_t nodeCount, size_t source)
      : all_(all), incoming_(nodeCount), fromSource_(nodeCount, 0), seen_(nodeCount, 0) {
    fromSource_[source] = 1;
    // Edges lead one column boundary to the right and are given in column order, so
    // one pass reaches every node the source reaches.
    for (size_t i = 0; i < all.size(); ++i) {
      if (fromSource_[all[i].from]) fromSource_[all[i].to] = 1;
      incoming_[all[i].to].push_back(i);
    }
  }

  std::vector<GraphEdge> For(size_t sink) {
    std::vector<GraphEdge> kept;
    std::vector<size_t> stack{sink};
    std::vector<size_t> visited{sink};
    seen_[sink] = 1;
    while (!stack.empty()) {
      const size_t node = stack.back();
      stack.pop_back();
      for (size_t i : incoming_[node]) {
        const GraphEdge& e = all_[i];
        if (!fromSource_[e.from]) continue;
        kept.push_back(e);
        if (!seen_[e.from]) {
          seen_[e.from] = 1;
          visited.push_back(e.from);
          stack.push_back(e.from);
        }
      }
    }
    for (size_t v : visited) seen_[v] = 0;
    return kept;
  }

 private:
  const std::vector<GraphEdge>& all_;
  std::vector<std::vector<size_t>> incoming_;
  std::vector<char> fromSource_;
  std::vector<char> seen_;
};

}  // namespace

std::vector<DrawnOutput> DrawnConditions(const ILadderSheet& sheet, int firstRow, int lastRow, Arena& arena,
                                         CellRange range) {
  std::vector<DrawnOutput> outputs;
  const int outCol = sheet.OutputColumn();
  if (lastRow < firstRow) return outputs;
  const size_t height = static_cast<size_t>(lastRow - firstRow + 1);

  // The block's cells, looked up once: columns 1 to the output column.
  const int width = std::max(outCol, 1);
  std::vector<const CCell*> grid(static_cast<size_t>(width) * height, nullptr);
  auto at = [&](int c, int r) -> const CCell* {
    return grid[static_cast<size_t>(r - firstRow) * static_cast<size_t>(width) + static_cast<size_t>(c - 1)];
  };
  // Columns that can carry power: up to the one left of the output column, and no
  // further than the last column that holds a cell.
  int maxColumn = 0;
  auto keep = [&](const CCell* x) {
    if (!x || x->row < firstRow || x->row > lastRow || x->column < 1 || x->column > width) return;
    grid[static_cast<size_t>(x->row - firstRow) * static_cast<size_t>(width) + static_cast<size_t>(x->column - 1)] = x;
    maxColumn = std::max(maxColumn, x->column);
  };
  if (range.complete) {
    for (int i = range.begin; i < range.end; ++i) keep(sheet.CellAt(i));
  } else {
    for (int r = firstRow; r <= lastRow; ++r)
      for (int c = 1; c <= width; ++c) keep(sheet.FindCell(c, r));
  }
  const int lastInner = std::min(outCol - 1, maxColumn);
  const size_t columns = static_cast<size_t>(std::max(lastInner, 0)) + 1;  // boundaries 0..lastInner
  auto nodeOf = [&](int boundary, int row) {
    return static_cast<size_t>(boundary) * height + static_cast<size_t>(row - firstRow);
  };
  UnionFind uf(columns * height);
  for (int r = firstRow + 1; r <= lastRow; ++r) uf.Join(nodeOf(0, r), nodeOf(0, firstRow));
  for (int c = 1; c <= lastInner; ++c)
    for (int r = firstRow + 1; r <= lastRow; ++r)
      if (const CCell* x = at(c, r); x && roles::IsVertical(x->kind)) uf.Join(nodeOf(c, r), nodeOf(c, r - 1));

  std::vector<GraphEdge> edges;
  for (int c = 1; c <= lastInner; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      const CCell* x = at(c, r);
      if (!x) continue;
      int label = 0;
      const CellPos pos{c, r};
      switch (HowCellPasses(x->kind)) {
        case Pass::None: continue;
        case Pass::Wire: label = arena.Hole(); break;
        case Pass::Contact: label = arena.And(arena.Hole(), arena.Lit(pos, x->name, IsNegated(x->kind))); break;
        case Pass::Edge: label = arena.Edge(pos, IsNegated(x->kind), arena.Hole()); break;
      }
      edges.push_back({uf.Find(nodeOf(c - 1, r)), uf.Find(nodeOf(c, r)), label});
    }
  }
  const size_t source = uf.Find(nodeOf(0, firstRow));
  RelevantEdges relevant(edges, columns * height, source);
  for (int r = firstRow; r <= lastRow; ++r) {
    const CCell* x = outCol >= 1 ? at(outCol, r) : nullptr;
    if (!x || roles::OutputType(x->kind) < 0) continue;
    DrawnOutput out;
    out.cell = {outCol, r};
    const int leftBoundary = std::min(outCol - 1, lastInner);
    if (leftBoundary < outCol - 1) {
      out.condition = arena.False();  // the cells left of the output never reach it
    } else {
      const size_t sink = uf.Find(nodeOf(leftBoundary, r));
      if (sink == source) {
        out.condition = arena.True();
      } else {
        Reducer reducer(arena, source);
        const auto cond = reducer.Run(relevant.For(sink), sink);
        out.reducible = cond.has_value();
        out.condition = cond.value_or(arena.False());
        if (!cond) out.edgeWithoutCondition = reducer.LonelyEdge();
      }
    }
    outputs.push_back(out);
  }
  return outputs;
}

}  // namespace tavo
