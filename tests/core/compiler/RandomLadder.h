#pragma once
// Random ladders of nested series and parallel branches, drawn cell by cell: alternatives
// joining at different columns, contacts after a join, a second output from a split
// point, and now and then a cell changed at random. A generator made for edges also puts
// rising and falling edges after the first element of any branch (and changes no cell
// at random then). Shared by the compiler's property test and the rebuild's round trip.
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "LadderText.h"
#include "model/CCell.h"

namespace tavo::test::random_ladder {

inline constexpr int kInputs = 6;  // contacts P000..P005: few enough that names repeat

using Grid = std::map<std::pair<int, int>, CCell>;  // (column, row)

struct Sheet {
  Grid cells;
  int columns = 8;
  int rows = 0;
  // For each edge cell, where its branch starts: (column, row) of the cell whose right
  // edge the branch leaves from, column 0 for the left rail.
  std::map<std::pair<int, int>, std::pair<int, int>> edgeBranchStarts;
};

inline std::int32_t UpVariant(std::int32_t kind) {
  switch (kind) {
    case kHorizontal: return kOrConnection;
    case kContactA: return kContactAOr;
    case kContactB: return kContactBOr;
    case kEdgeCell: return kEdgeOr;
    case kEdgeNotCell: return kEdgeNotOr;
    default: return kind;
  }
}

class Generator {
 public:
  explicit Generator(std::uint32_t seed, bool edges = false) : rng_(seed), edges_(edges) {}

  Sheet Make() {
    Sheet s;
    s.columns = Pick({8, 8, 12, 16});
    int row = 1;
    const int rungs = Between(1, 3);
    int outputs = 0;
    for (int k = 0; k < rungs; ++k) {
      Grid g;
      int w = 0, h = 0;
      for (int attempt = 0; attempt < 20; ++attempt) {
        g.clear();
        grid_ = &g;
        starts_.clear();
        auto size = Place(Between(1, 4), 1, row, {false, {0, row}});
        if (size.first <= s.columns - 1) {
          w = size.first;
          h = size.second;
          break;
        }
        w = 0;
      }
      if (w == 0) continue;
      for (int c = w + 1; c <= s.columns - 1; ++c) Set(g, c, row, kHorizontal);
      g[{s.columns, row}] = Coil(s.columns, row, outputs++);
      int last = row + h - 1;
      if (Chance(0.35)) {  // a second output from a split point after the contacts
        const int split = Between(w, s.columns - 1);
        const int outRow = row + h + (Chance(0.3) ? 1 : 0);
        for (int r = row + 1; r <= outRow; ++r) {
          auto it = g.find({split, r});
          if (it == g.end())
            Set(g, split, r, kVertical);
          else
            it->second.kind = UpVariant(it->second.kind);
        }
        for (int c = split + 1; c <= s.columns - 1; ++c)
          if (!g.count({c, outRow})) Set(g, c, outRow, Chance(0.1) ? kContactA : kHorizontal, Name());
        g[{s.columns, outRow}] = Coil(s.columns, outRow, outputs++);
        last = std::max(last, outRow);
      }
      s.cells.insert(g.begin(), g.end());
      s.edgeBranchStarts.insert(starts_.begin(), starts_.end());
      row = last + 1 + (Chance(0.5) ? 1 : 0);
    }
    s.rows = row;
    if (Chance(0.3) && s.edgeBranchStarts.empty()) Mutate(s);
    return s;
  }

  // A counter rung and its reset rung, each a random condition.
  Sheet MakeCounterPair() {
    Sheet s;
    s.columns = Pick({8, 12});
    int row = 1;
    for (const char* box : {"CNT", "RESET"}) {
      Grid g;
      int w = 0, h = 0;
      for (int attempt = 0; attempt < 20 && w == 0; ++attempt) {
        g.clear();
        grid_ = &g;
        auto size = Place(Between(1, 3), 1, row, {false, {0, row}});
        if (size.first <= s.columns - 1) std::tie(w, h) = size;
      }
      if (w == 0) return s;
      for (int c = w + 1; c <= s.columns - 1; ++c) Set(g, c, row, kHorizontal);
      g[{s.columns, row}] = std::string(box) == "CNT" ? CCell(kFunctionBox, s.columns, row, "CNT", "", 2, "HC00", "1", "")
                                                     : CCell(kFunctionBox, s.columns, row, "RESET", "");
      s.cells.insert(g.begin(), g.end());
      row += h;
    }
    s.rows = row;
    return s;
  }

 private:
  // Where a condition stands in its branch.
  struct InBranch {
    bool afterElement;             // some element of the branch stands left of it
    std::pair<int, int> start;     // where the branch starts (see Sheet)
  };

  // Lays out a random condition with its top-left cell at (col, row); gives its width and height.
  std::pair<int, int> Place(int depth, int col, int row, InBranch in) {
    const int shape = depth == 0 ? 0 : Between(0, 2);
    if (shape == 0) {
      if (edges_ && in.afterElement && Chance(0.45)) {
        Set(*grid_, col, row, Chance(0.6) ? kEdgeCell : kEdgeNotCell);
        starts_[{col, row}] = in.start;
        return {1, 1};
      }
      Set(*grid_, col, row, Chance(0.7) ? kContactA : kContactB, Name());
      // A branch that splits off after the rail: a contact and its edge, often.
      if (edges_ && !in.afterElement && in.start.first > 0 && Chance(0.4)) {
        Set(*grid_, col + 1, row, Chance(0.6) ? kEdgeCell : kEdgeNotCell);
        starts_[{col + 1, row}] = in.start;
        return {2, 1};
      }
      return {1, 1};
    }
    if (shape == 1) {
      int c = col, h = 1;
      for (int k = Between(2, 3); k > 0; --k) {
        auto [w, hh] = Place(depth - 1, c, row, in);
        in.afterElement = true;
        c += w;
        h = std::max(h, hh);
      }
      return {c - col, h};
    }
    return Parallel(depth, col, row);
  }

  std::pair<int, int> Parallel(int depth, int col, int row) {
    const int branches = Between(2, 3);
    // Branch heights are known only after placing; place into a scratch grid first.
    const bool compactSplit = col > 1 && Chance(0.5);
    const bool dedicatedSplit = col > 1 && !compactSplit;
    const int start = col + (dedicatedSplit ? 1 : 0);
    std::vector<int> tops, widths;
    int r = row, width = 0;
    for (int b = 0; b < branches; ++b) {
      auto [w, h] = Place(depth - 1, start, r, {false, {start - 1, r}});
      tops.push_back(r);
      widths.push_back(w);
      width = std::max(width, w);
      r += h;
    }
    const int bottom = r - 1;
    const bool dedicatedJoin = Chance(0.5);
    const int join = dedicatedJoin ? start + width : start + width - 1;
    for (size_t b = 0; b < tops.size(); ++b)
      for (int c = start + widths[b]; c <= join; ++c)
        if (!grid_->count({c, tops[b]})) Set(*grid_, c, tops[b], kHorizontal);
    for (int rr = row + 1; rr <= tops.back(); ++rr) {
      auto it = grid_->find({join, rr});
      if (it == grid_->end())
        Set(*grid_, join, rr, kVertical);
      else
        it->second.kind = UpVariant(it->second.kind);
    }
    if (dedicatedSplit) {
      Set(*grid_, col, row, kHorizontal);
      for (int rr = row + 1; rr <= tops.back(); ++rr) Set(*grid_, col, rr, kVertical);
    } else if (compactSplit) {
      for (int rr = row + 1; rr <= tops.back(); ++rr)
        if (!grid_->count({col - 1, rr})) Set(*grid_, col - 1, rr, kVertical);
    }
    return {join - col + 1, bottom - row + 1};
  }

  void Mutate(Sheet& s) {
    static constexpr std::int32_t kKinds[] = {0,          kHorizontal, kVertical,     kOrConnection, kContactA,
                                              kContactB,  kContactAOr, kContactBOr,   kContactADown, kContactBDown,
                                              kHorizontalDown};
    for (int k = Between(1, 2); k > 0; --k) {
      const int c = Between(1, s.columns - 1);
      const int r = Between(1, std::max(1, s.rows - 1));
      const std::int32_t kind = kKinds[Between(0, static_cast<int>(std::size(kKinds)) - 1)];
      if (kind == 0)
        s.cells.erase({c, r});
      else
        Set(s.cells, c, r, kind, Name());
    }
  }

  void Set(Grid& g, int c, int r, std::int32_t kind, std::string name = {}) {
    if (kind != kContactA && kind != kContactB && kind != kContactAOr && kind != kContactBOr &&
        kind != kContactADown && kind != kContactBDown)
      name.clear();
    g[{c, r}] = CCell(kind, c, r, name, "");
  }
  CCell Coil(int c, int r, int n) {
    char name[16];
    std::snprintf(name, sizeof name, "PO%02X", static_cast<unsigned>(n) & 0xFFu);
    return CCell(Chance(0.7) ? kOutCoil : kOutNotCoil, c, r, name, "");
  }
  std::string Name() {
    char name[16];
    std::snprintf(name, sizeof name, "P%03X", static_cast<unsigned>(Between(0, kInputs - 1)));
    return name;
  }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  int Pick(std::initializer_list<int> v) { return *(v.begin() + Between(0, static_cast<int>(v.size()) - 1)); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  std::mt19937 rng_;
  bool edges_ = false;
  Grid* grid_ = nullptr;
  std::map<std::pair<int, int>, std::pair<int, int>> starts_;  // edges of the rung being placed
};

inline std::string SheetText(const Sheet& s) {
  std::ostringstream out;
  out << "columns " << s.columns << "\n";
  for (int r = 1; r < s.rows; ++r) {
    for (int c = 1; c <= s.columns; ++c) {
      auto it = s.cells.find({c, r});
      if (it == s.cells.end()) {
        out << ". ";
        continue;
      }
      const CCell& x = it->second;
      switch (x.kind) {
        case kHorizontal: out << "- "; break;
        case kVertical: out << "| "; break;
        case kOrConnection: out << "-| "; break;
        case kContactA: out << "A:" << x.name << ' '; break;
        case kContactB: out << "B:" << x.name << ' '; break;
        case kContactAOr: out << "A|" << x.name << ' '; break;
        case kContactBOr: out << "B|" << x.name << ' '; break;
        case kOutCoil: out << "O:" << x.name << ' '; break;
        case kOutNotCoil: out << "ON:" << x.name << ' '; break;
        case kEdgeCell: out << "/ "; break;
        case kEdgeNotCell: out << "\\ "; break;
        case kEdgeOr: out << "/| "; break;
        case kEdgeNotOr: out << "\\| "; break;
        default: out << '#' << x.kind << (x.name.empty() ? "" : ":" + x.name) << ' '; break;
      }
    }
    out << "\n";
  }
  return out.str();
}

inline LadderText ToLadder(const Sheet& s) {
  LadderText l;
  l.columns = s.columns;
  for (int r = 1; r <= s.rows; ++r)
    for (int c = 1; c <= s.columns; ++c)
      if (auto it = s.cells.find({c, r}); it != s.cells.end()) l.cells.push_back(it->second);
  return l;
}

}  // namespace tavo::test::random_ladder
