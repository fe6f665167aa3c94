/*
 * Turns Shift-JIS text into printed pages. CutPrintLines splits the text at line ends, and CutLine
 * cuts each line at whole characters to the usable byte width. PaginateListing then groups the
 * print lines into pages of a fixed line count, and PageLines hands out one page as a span into
 * the stored lines. The width and height helpers turn the caller's measured font and printable
 * area into the counts these take.
 */
#include "app/ListingPages.h"

#include <algorithm>

#include "text/Messages.h"

namespace tavo {
namespace {

bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the character at `pos`; a lead byte at the end of the line stands alone.
size_t CharacterBytes(std::string_view line, size_t pos) {
  const bool pair = IsSjisLeadByte(static_cast<unsigned char>(line[pos])) && pos + 1 < line.size();
  return pair ? 2 : 1;
}

void CutLine(std::string_view line, size_t usable, std::vector<std::string>& out) {
  // A line that fits, the empty one included, is kept as one print line.
  if (line.size() <= usable) {
    out.emplace_back(line);
    return;
  }
  size_t start = 0;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t n = CharacterBytes(line, pos);
    // A piece is cut before any character that would pass the width, so a double-byte character
    // moves whole to the next piece: with usable 4, the bytes a b c followed by a pair give "abc"
    // and then the pair.
    if (pos + n - start > usable) {
      out.emplace_back(line.substr(start, pos - start));
      start = pos;
    }
    pos += n;
  }
  out.emplace_back(line.substr(start));
}

}  // namespace

int ListingCharactersPerLine(int printableWidth, int characterWidth) {
  if (characterWidth <= 0) return 1;
  return std::max(1, printableWidth / characterWidth);
}

int ListingUsableColumns(int charactersPerLine) { return std::max(2, charactersPerLine - kListingMarginColumns); }

int ListingLinesPerPage(int printableHeight, int lineHeight) {
  if (lineHeight <= 0) return 1;
  // For example, 3000 pixels at 50 a line gives (3000 - 6 * 50) / 50 = 54 lines.
  return std::max(1, (printableHeight - kListingReservedLines * lineHeight) / lineHeight);
}

std::vector<std::string> CutPrintLines(std::string_view sjisText, int usableColumns) {
  const size_t usable = static_cast<size_t>(std::max(2, usableColumns));
  std::vector<std::string> lines;
  size_t start = 0;
  // Looping only while bytes remain is why a final LF yields no empty line; an empty line between
  // two LFs still yields one.
  while (start < sjisText.size()) {
    size_t end = sjisText.find('\n', start);
    if (end == std::string_view::npos) end = sjisText.size();
    std::string_view line = sjisText.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    CutLine(line, usable, lines);
    start = end + 1;
  }
  return lines;
}

std::span<const std::string> ListingPages::PageLines(int page) const {
  if (page < 1 || page > PageCount()) return {};
  const size_t first = static_cast<size_t>(pageStarts[static_cast<size_t>(page - 1)]);
  // The last page may be short, and an empty listing's one page gives an empty span.
  const size_t count = std::min(lines.size() - first, static_cast<size_t>(linesPerPage));
  return std::span<const std::string>(lines).subspan(first, count);
}

ListingPages PaginateListing(std::string_view sjisText, int charactersPerLine, int linesPerPage) {
  ListingPages pages;
  pages.linesPerPage = std::max(1, linesPerPage);
  pages.lines = CutPrintLines(sjisText, ListingUsableColumns(charactersPerLine));
  const size_t perPage = static_cast<size_t>(pages.linesPerPage);
  // 120 lines at 54 a page give 3 pages starting at 0, 54 and 108; no lines still give one page
  // starting at 0.
  const size_t count = std::max<size_t>(1, (pages.lines.size() + perPage - 1) / perPage);
  for (size_t page = 0; page < count; ++page) pages.pageStarts.push_back(static_cast<int>(page * perPage));
  return pages;
}

std::string ListingPageHeader(const PrintTime& t, int page, int pageCount) {
  return FormatText("%d/%02d/%02d %02d:%02d:%02d   Page %d/%d",
                    {std::int64_t{t.year}, std::int64_t{t.month}, std::int64_t{t.day}, std::int64_t{t.hour},
                     std::int64_t{t.minute}, std::int64_t{t.second}, std::int64_t{page}, std::int64_t{pageCount}});
}

}  // namespace tavo
