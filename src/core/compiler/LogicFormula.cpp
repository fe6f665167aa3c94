/*
 * Holds formulas as nodes in a growing vector, each addressed by its index; Reset creates False,
 * True and Hole first so their ids are 0, 1 and 2, as the accessors return. And and Or fold
 * constants and take in the members of an operand of the same kind unless it is marked closed, so
 * an open chain becomes one flat node. Every call appends a new node; equal formulas are not
 * merged and are compared only through Key. Key builds a canonical string per node and caches it
 * in keys_, which runs parallel to nodes_.
 */
#include "compiler/LogicFormula.h"

#include <algorithm>
#include <utility>

namespace tavo::logic {
namespace {

// The length prefix keeps a name from running into the text after it: "X0" gives "2:X0".
void AppendSized(std::string& out, const std::string& text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

// Column 3, row 5 gives "@3.5".
void AppendCell(std::string& out, CellPos c) {
  out += '@';
  out += std::to_string(c.column);
  out += '.';
  out += std::to_string(c.row);
}

}  // namespace

Arena::Arena() { Reset(); }

// The three nodes must be added in this order for False(), True() and Hole() to name them.
void Arena::Reset() {
  nodes_.clear();
  keys_.clear();
  Add({Op::False, false, {}, {}, {}});
  Add({Op::True, false, {}, {}, {}});
  Add({Op::Hole, false, {}, {}, {}});
}

int Arena::Add(Node n) {
  nodes_.push_back(std::move(n));
  // keys_ grows with nodes_; an empty entry means not yet computed, which works because every
  // computed key starts with at least one character.
  keys_.emplace_back();
  return static_cast<int>(nodes_.size()) - 1;
}

int Arena::Unknown(const std::string& tag) { return Add({Op::Unknown, false, {}, tag, {}}); }

int Arena::Lit(CellPos cell, const std::string& name, bool negated) { return Add({Op::Lit, negated, cell, name, {}}); }

int Arena::Edge(CellPos cell, bool negated, int watched) { return Add({Op::Edge, negated, cell, {}, {watched}}); }

int Arena::And(int a, int b) {
  // False absorbs and True drops out: And(True, f) is f and And(False, f) is False.
  if (a == False() || b == False()) return False();
  if (a == True()) return b;
  if (b == True()) return a;
  return Join(Op::And, a, false, b, false);
}

int Arena::Or(int a, int b) { return Or(a, false, b, false); }

int Arena::Or(int a, bool aClosed, int b, bool bClosed) {
  // True absorbs and False drops out, mirroring And.
  if (a == True() || b == True()) return True();
  if (a == False()) return b;
  if (b == False()) return a;
  return Join(Op::Or, a, aClosed, b, bClosed);
}

int Arena::Join(Op op, int a, bool aClosed, int b, bool bClosed) {
  Node n{op, false, {}, {}, {}};
  // Example: Or(Or(a, b), c) gives one node with members a, b, c; with the first operand closed it
  // gives two members, the group and c.
  for (auto [x, closed] : {std::pair(a, aClosed), std::pair(b, bClosed)}) {
    if (At(x).op == op && !closed) {
      const auto& k = At(x).kids;
      n.kids.insert(n.kids.end(), k.begin(), k.end());
    } else {
      n.kids.push_back(x);
    }
  }
  return Add(std::move(n));
}

int Arena::Substitute(int f, int value) {
  // A copy, not a reference, because building new nodes below appends to nodes_ and may move its
  // storage.
  const Node n = At(f);
  switch (n.op) {
    case Op::Hole: return value;
    case Op::Edge: {
      const int w = Substitute(n.kids[0], value);
      // When the watched condition held no hole, the same id comes back and no new node is made.
      return w == n.kids[0] ? f : Edge(n.cell, n.negated, w);
    }
    case Op::And:
    case Op::Or: {
      // A group without a hole is returned as is, so untouched parts are shared rather than
      // rebuilt.
      if (HoleCount(f) == 0) return f;
      // Rebuilding through And and Or starting from the identity lets constants fold: a hole
      // replaced by False inside an AND makes the whole AND False.
      int acc = n.op == Op::And ? True() : False();
      for (int k : n.kids) {
        const int s = Substitute(k, value);
        acc = n.op == Op::And ? And(acc, s) : Or(acc, s);
      }
      return acc;
    }
    default: return f;
  }
}

// Counts every Hole reached through kids, so a hole reachable twice is counted twice.
int Arena::HoleCount(int f) const {
  const Node& n = At(f);
  if (n.op == Op::Hole) return 1;
  int count = 0;
  for (int k : n.kids) count += HoleCount(k);
  return count;
}

// The keys of the members of f, closed groups of the same kind taken apart.
void Arena::KeyParts(int f, Op op, std::vector<std::string>& parts) {
  // Open groups of the same kind were already flattened by Join, so the same-kind members met here
  // are closed groups, and their members join this list directly.
  for (int k : At(f).kids) {
    if (At(k).op == op)
      KeyParts(k, op, parts);
    else
      parts.push_back(Key(k));
  }
}

const std::string& Arena::Key(int f) {
  // A cached key is returned without walking the formula again.
  if (!keys_[static_cast<size_t>(f)].empty()) return keys_[static_cast<size_t>(f)];
  const Node n = At(f);
  std::string key;
  switch (n.op) {
    case Op::False: key = "0"; break;
    case Op::True: key = "1"; break;
    case Op::Hole: key = "?"; break;
    case Op::Unknown: key = "U"; AppendSized(key, n.name); break;
    case Op::Lit:
      key = n.negated ? "L!" : "L";
      AppendSized(key, n.name);
      AppendCell(key, n.cell);
      break;
    case Op::Edge:
      key = n.negated ? "E!" : "E";
      AppendCell(key, n.cell);
      key += '(';
      key += Key(n.kids[0]);
      key += ')';
      break;
    case Op::And:
    case Op::Or: {
      std::vector<std::string> parts;
      KeyParts(f, n.op, parts);
      // Sorting makes member order irrelevant, so And(a, b) and And(b, a) share a key; duplicates
      // are kept, so And(a, a) differs from a.
      std::sort(parts.begin(), parts.end());
      key = n.op == Op::And ? "&(" : "|(";
      for (size_t i = 0; i < parts.size(); ++i) {
        if (i) key += ',';
        key += parts[i];
      }
      key += ')';
      break;
    }
  }
  keys_[static_cast<size_t>(f)] = std::move(key);
  return keys_[static_cast<size_t>(f)];
}

}  // namespace tavo::logic
