#pragma once
// Conditions as formulas over the cells of a block: literals (a contact cell read plain or
// negated), AND, OR, and the edge of a condition. An OR may hold a closed group, an OR
// of its own, so that the nesting of a drawing can be written as drawn. Two formulas
// built here are compared through a canonical key in which AND and OR are flattened
// (closed groups too) and their members sorted;
// for formulas that read each cell once, equal keys mean equal conditions and
// different keys mean different conditions.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/RungBlock.h"

namespace tavo::logic {

enum class Op : std::uint8_t { False, True, Hole, Unknown, Lit, Edge, And, Or };

struct Node {
  Op op = Op::False;
  bool negated = false;  // Lit: normally closed; Edge: falling edge
  CellPos cell;          // Lit and Edge: the drawn cell
  std::string name;      // Lit: the contact name; Unknown: a tag
  std::vector<int> kids; // And, Or: members in order; Edge: the one condition it watches
};

class Arena {
 public:
  Arena();
  int False() const { return 0; }
  int True() const { return 1; }
  // The place where a label's input condition is put in (see DrawnCondition).
  int Hole() const { return 2; }
  int Unknown(const std::string& tag);
  int Lit(CellPos cell, const std::string& name, bool negated);
  int Edge(CellPos cell, bool negated, int watched);
  int And(int a, int b);
  int Or(int a, int b);
  // Or, keeping an operand that is a closed group (alternatives joined at a place of
  // their own) as one member instead of taking its members in.
  int Or(int a, bool aClosed, int b, bool bClosed);
  // f with every Hole replaced by value.
  int Substitute(int f, int value);
  int HoleCount(int f) const;
  const Node& At(int f) const { return nodes_[static_cast<size_t>(f)]; }
  const std::string& Key(int f);
  void Reset();

 private:
  int Add(Node n);
  int Join(Op op, int a, bool aClosed, int b, bool bClosed);
  void KeyParts(int f, Op op, std::vector<std::string>& parts);
  std::vector<Node> nodes_;
  std::vector<std::string> keys_;
};

}  // namespace tavo::logic
