/*
 * Copies, cuts and pastes a block of cells as text. The text is a header line with the block's row
 * count (or -1 when the block is not whole-width), then, for whole-width blocks, one quoted line
 * comment per row, then one line per cell with its offset from the top-left corner, kind, operand
 * count and five quoted texts. BlockText writes this text for both copy and cut, and a visitor
 * decides what happens to what was written. Keep does nothing. Remove records the comments and
 * cells so that CutBlockText deletes them once the text is built. Paste walks the lines with
 * NextLine and LineReader and counts the lines it refuses.
 */
#include "model/ClipboardText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "model/CRivo5Doc.h"
#include "text/Messages.h"

namespace tavo {
namespace {

constexpr std::string_view kNoComment = "_nc_";
constexpr std::string_view kEmptyField = "NULL";

// Example: with 10 ladder columns, left 1 and right 10 is whole-width, and left 2 and right 10 is
// not.
bool WholeWidth(const CRivo5Doc& doc, const CellBlock& b) { return b.right - b.left + 1 == doc.ladderColumnCount; }

// Shift-JIS "”": stands for a double quote, which would end the field.
constexpr std::string_view kQuoteStandIn = "\x81\x68";

std::string Quotable(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '"') {
      out += kQuoteStandIn;
    } else {
      out += c;
    }
  }
  return out;
}

// An empty text becomes the marker because LineReader::Quoted refuses an empty quoted field.
std::string Field(const std::string& s) { return s.empty() ? std::string(kEmptyField) : Quotable(s); }

void AppendQuoted(std::string& text, const std::string& field) {
  text += '"';
  text += field;
  text += '"';
}

template <typename Visit>
std::string BlockText(const CRivo5Doc& doc, const CellBlock& b, Visit&& visit) {
  const bool whole = WholeWidth(doc, b);
  // Example: a whole-width block over rows 3..7 starts with "5", and a narrower block starts with
  // "-1", so paste reads no comment lines.
  std::string text = FormatText("%d\r\n", {std::int64_t{whole ? b.bottom - b.top + 1 : -1}});
  if (whole) {
    for (int row = b.top; row <= b.bottom; ++row) {
      const CLineCom* comment = doc.FindLineComment(row);
      // A row without a comment still takes a line, holding the marker, so the paste can count off
      // exactly one line per row.
      AppendQuoted(text, comment ? Quotable(comment->text) : std::string(kNoComment));
      text += "\r\n";
      if (comment) visit.LineComment(row);
    }
  }
  // Cells are written column by column, top to bottom within each column; a missing cell writes no
  // line.
  for (int column = b.left; column <= b.right; ++column) {
    for (int row = b.top; row <= b.bottom; ++row) {
      const CCell* cell = doc.FindCell(column, row);
      if (!cell) continue;
      text += FormatText("%d,%d, %d,%d,", {std::int64_t{column - b.left}, std::int64_t{row - b.top},
                                           std::int64_t{cell->kind}, std::int64_t{cell->operandCount}});
      const std::string* fields[] = {&cell->name, &cell->comment, &cell->operands[0], &cell->operands[1],
                                     &cell->operands[2]};
      for (const std::string* field : fields) {
        // Fields are told apart by address, so a comma comes before every field but the first.
        if (field != fields[0]) text += ',';
        AppendQuoted(text, Field(*field));
      }
      text += "\r\n";
      visit.Cell(column, row);
    }
  }
  return text;
}

struct Keep {
  void LineComment(int) {}
  void Cell(int, int) {}
};

// What the copy wrote, removed once the text is built (the text reads the document).
struct Remove {
  std::vector<int> rows;
  std::vector<std::pair<int, int>> cells;
  void LineComment(int row) { rows.push_back(row); }
  void Cell(int column, int row) { cells.emplace_back(column, row); }
};

// A scanf-like reader over one line: "%d", a literal, a blank (any run of white
// space), and a quoted field of 1 .. `limit` bytes without quotes.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : s_(line) {}

  // The optional sign is only stepped over. At least one digit must follow, so "+" or "-" alone
  // yields nothing.
  std::optional<int> Int() {
    Blanks();
    size_t start = pos_;
    if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
    const size_t digits = pos_;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    if (pos_ == digits) return std::nullopt;
    // from_chars takes a leading minus but no plus, so the plus is skipped. pos_ lies past at
    // least one digit, so s_[start] is in range.
    if (s_[start] == '+') ++start;
    int value = 0;
    const auto [end, error] = std::from_chars(s_.data() + start, s_.data() + pos_, value);
    // A number beyond the range of int makes from_chars report an error, and no value is returned.
    if (error != std::errc() || end != s_.data() + pos_) return std::nullopt;
    return value;
  }
  bool Literal(char c) {
    if (pos_ >= s_.size() || s_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void Blanks() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  std::optional<std::string> Quoted(size_t limit) {
    if (!Literal('"')) return std::nullopt;
    // There is no escape: the field ends at the next quote. An empty field or one longer than
    // `limit` is refused.
    const size_t end = s_.find('"', pos_);
    if (end == std::string_view::npos || end == pos_ || end - pos_ > limit) return std::nullopt;
    std::string field(s_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return field;
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

// The next line of `rest` (without its line end), or nothing when no line end
// follows. A lone LF ends a line as CR LF does.
std::optional<std::string_view> NextLine(std::string_view& rest) {
  // Text after the last line feed yields nothing, so an unterminated final line is never read.
  const size_t end = rest.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

struct PastedCell {
  int column = 0;
  int row = 0;
  int kind = 0;
  int count = 0;
  std::array<std::string, 5> texts;  // name, comment, operands 1-3
};

std::optional<PastedCell> ReadCell(std::string_view line) {
  LineReader r(line);
  PastedCell cell;
  const auto column = r.Int();
  if (!column || !r.Literal(',')) return std::nullopt;
  const auto row = r.Int();
  if (!row || !r.Literal(',')) return std::nullopt;
  const auto kind = r.Int();
  if (!kind || !r.Literal(',')) return std::nullopt;
  const auto count = r.Int();
  if (!count || !r.Literal(',')) return std::nullopt;
  // Int skips blanks before each number, but Quoted does not, so blanks are allowed only before
  // the first quoted field, such as the space the copy writes.
  r.Blanks();
  // "NULL" stands for an empty text and must fit, whatever the field.
  constexpr size_t kLimits[] = {kPastedNameBytes, kPastedCommentBytes, kPastedOperandBytes, kPastedOperandBytes,
                                kPastedOperandBytes};
  for (size_t i = 0; i < cell.texts.size(); ++i) {
    if (i > 0 && !r.Literal(',')) return std::nullopt;
    auto text = r.Quoted(std::max(kLimits[i], kEmptyField.size()));
    if (!text) return std::nullopt;
    // The empty-text marker reads back as an empty string.
    cell.texts[i] = *text == kEmptyField ? std::string() : std::move(*text);
  }
  cell.column = *column;
  cell.row = *row;
  cell.kind = *kind;
  cell.count = *count;
  return cell;
}

}  // namespace

// Every position of the block is looked up, so the cost grows with the block's area, not with its
// number of cells.
bool BlockHasCells(const CRivo5Doc& doc, const CellBlock& b) {
  for (int column = b.left; column <= b.right; ++column) {
    for (int row = b.top; row <= b.bottom; ++row) {
      if (doc.FindCell(column, row)) return true;
    }
  }
  return false;
}

std::string CopyBlockText(const CRivo5Doc& doc, const CellBlock& block) { return BlockText(doc, block, Keep{}); }

std::string CutBlockText(CRivo5Doc& doc, const CellBlock& block) {
  Remove removed;
  // Deleting while BlockText runs would change the document the text is read from, so the
  // deletions wait until the text is built.
  std::string text = BlockText(doc, block, removed);
  for (int row : removed.rows) doc.DeleteLineComment(row);
  for (auto [column, row] : removed.cells) doc.ClearCell(column, row);
  return text;
}

int PasteBlockText(CRivo5Doc& doc, std::string_view text, int column, int row) {
  std::string_view rest = text;
  const auto header = NextLine(rest);
  if (!header) return 0;
  int refused = 0;
  // An unreadable header count becomes 0, and a negative count such as -1 runs the loop zero
  // times, so no comment lines are read.
  const int comments = LineReader(*header).Int().value_or(0);
  for (int i = 0; i < comments; ++i) {
    const auto line = NextLine(rest);
    if (!line) return refused;
    LineReader r(*line);
    const auto comment = r.Quoted(kPastedLineCommentBytes);
    // A line that begins with an empty quoted field is skipped without being counted as refused.
    // Any other unreadable line, such as a comment over 80 bytes, is counted.
    if (!comment && !line->starts_with("\"\"")) ++refused;
    // The marker stands for a row without a comment, so it writes nothing.
    if (comment && *comment != kNoComment && row + i > 0) doc.SetLineComment(row + i, *comment);
  }
  while (true) {
    const auto line = NextLine(rest);
    // The end of the text or a blank line ends the paste.
    if (!line || line->empty()) return refused;
    const auto cell = ReadCell(*line);
    if (!cell) {
      ++refused;
      continue;
    }
    const auto at = [](int base, int offset) {
      const std::int64_t v = std::int64_t{base} + offset;
      // The sum is taken in 64 bits so that base plus offset cannot overflow. Example: column 3
      // with offset -5 gives -2, which maps to 0, and the cell is skipped without being counted as
      // refused.
      return v < 1 || v > INT32_MAX ? 0 : static_cast<int>(v);
    };
    const int c = at(column, cell->column);
    const int r = at(row, cell->row);
    if (c == 0 || r == 0) continue;
    // The final true is WriteCell's noFill, so a pasted output cell adds no horizontal cells to
    // its left. The operand count is narrowed to 16 bits.
    doc.WriteCell(cell->kind, c, r, cell->texts[0], cell->texts[1], static_cast<std::int16_t>(cell->count),
                  cell->texts[2], cell->texts[3], cell->texts[4], true);
  }
}

}  // namespace tavo
