#pragma once
// Small sheets written as text for the compiler tests. One line per row (the first line
// is row 1, "~" an empty row), one token per column:
//   .  nothing     -  wire     |  vertical line     -|  wire with up-line
//   A:X / B:X   normally open / closed contact X      A|X / B|X   the same with up-line
//   /  rising edge    \  falling edge    /| and \|  the same with up-line
//   O:X ON:X K:X KN:X   OUT, OUT NOT, KEEP, KEEP NOT coil X
//   F:NAME[:op1[:op2[:op3]]]   function box      L:X  label      #K[:X]  any kind K
// Text after " ;; " is the row's line comment.
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/LadderSheet.h"
#include "model/CCell.h"
#include "model/CRivo5Doc.h"

namespace tavo::test {

struct LadderText {
  std::vector<CCell> cells;  // in row, then column order
  std::map<int, std::string> comments;
  int columns = 8;
};

inline CCell ParseCellToken(const std::string& token, int column, int row) {
  auto cell = [&](std::int32_t kind, std::string name = {}) { return CCell(kind, column, row, std::move(name), ""); };
  auto after = [&](size_t n) { return token.substr(n); };
  if (token == "-") return cell(kHorizontal);
  if (token == "|") return cell(kVertical);
  if (token == "-|") return cell(kOrConnection);
  if (token == "/") return cell(kEdgeCell);
  if (token == "\\") return cell(kEdgeNotCell);
  if (token == "/|") return cell(kEdgeOr);
  if (token == "\\|") return cell(kEdgeNotOr);
  if (token.starts_with("A:")) return cell(kContactA, after(2));
  if (token.starts_with("B:")) return cell(kContactB, after(2));
  if (token.starts_with("A|")) return cell(kContactAOr, after(2));
  if (token.starts_with("B|")) return cell(kContactBOr, after(2));
  if (token.starts_with("O:")) return cell(kOutCoil, after(2));
  if (token.starts_with("ON:")) return cell(kOutNotCoil, after(3));
  if (token.starts_with("K:")) return cell(kKeepCoil, after(2));
  if (token.starts_with("KN:")) return cell(kKeepNotCoil, after(3));
  if (token.starts_with("L:")) return cell(kLabel, after(2));
  if (token.starts_with("F:")) {
    std::vector<std::string> parts;
    std::stringstream ss(after(2));
    for (std::string p; std::getline(ss, p, ':');) parts.push_back(p);
    parts.resize(4);
    const auto count = static_cast<std::int16_t>(std::count_if(parts.begin() + 1, parts.end(), [](auto& p) { return !p.empty(); }));
    return CCell(kFunctionBox, column, row, parts[0], "", count, parts[1], parts[2], parts[3]);
  }
  if (token.starts_with("#")) {
    const auto colon = token.find(':');
    const int kind = std::stoi(token.substr(1, colon == std::string::npos ? std::string::npos : colon - 1));
    return cell(kind, colon == std::string::npos ? std::string() : token.substr(colon + 1));
  }
  throw std::invalid_argument("bad cell token: " + token);
}

inline LadderText ParseLadder(const std::string& text, int columns) {
  LadderText out;
  out.columns = columns;
  std::istringstream lines(text);
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    ++row;
    if (auto c = line.find(" ;; "); c != std::string::npos) {
      out.comments[row] = line.substr(c + 4);
      line = line.substr(0, c);
    }
    std::istringstream tokens(line);
    int column = 0;
    for (std::string token; tokens >> token;) {
      ++column;
      if (token == "." || token == "~") continue;
      out.cells.push_back(ParseCellToken(token, column, row));
    }
  }
  return out;
}

// The compiler's view of a parsed sheet, without a document.
class TextSheet final : public ILadderSheet {
 public:
  explicit TextSheet(LadderText ladder) : l_(std::move(ladder)) {
    for (size_t i = 0; i < l_.cells.size(); ++i) index_[{l_.cells[i].column, l_.cells[i].row}] = i;
  }
  int CellCount() const override { return static_cast<int>(l_.cells.size()); }
  const CCell* CellAt(int i) const override {
    return i >= 0 && i < CellCount() ? &l_.cells[static_cast<size_t>(i)] : nullptr;
  }
  const CCell* FindCell(int column, int row) const override {
    auto it = index_.find({column, row});
    return it == index_.end() ? nullptr : &l_.cells[it->second];
  }
  const std::string* LineComment(int row) const override {
    auto it = l_.comments.find(row);
    return it == l_.comments.end() ? nullptr : &it->second;
  }
  int OutputColumn() const override { return l_.columns; }

 private:
  LadderText l_;
  std::map<std::pair<int, int>, size_t> index_;
};

// Puts a parsed sheet into a document, exactly as written (no automatic wires).
inline void FillDocument(CRivo5Doc& doc, const LadderText& ladder) {
  doc.ladderColumnCount = ladder.columns;
  for (const auto& c : ladder.cells)
    doc.WriteCell(c.kind, c.column, c.row, c.name, c.comment, c.operandCount, c.operands[0], c.operands[1],
                  c.operands[2], true);
  for (const auto& [row, text] : ladder.comments) doc.SetLineComment(row, text);
}

}  // namespace tavo::test
