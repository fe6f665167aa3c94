#pragma once
// A text listing laid out on paper: the text's lines cut to the usable width of the
// page, grouped into pages, and the page header. The caller measures the print font
// (character width, line height) and the printable area; everything else is here.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Columns left free beside the text: it starts at column 5 and the header's date
// ends two columns before the right edge.
inline constexpr int kListingMarginColumns = 10;
// Lines of the page that hold no text: two above the header, the header, the rule.
inline constexpr int kListingReservedLines = 6;

// Printable width in characters of the print font. At least 1.
int ListingCharactersPerLine(int printableWidth, int characterWidth);
// Text columns a print line may take: characters per line less the margins. At least
// 2, so that a double-byte character always fits and a narrow page still progresses.
int ListingUsableColumns(int charactersPerLine);
// Print lines below the header. At least 1.
int ListingLinesPerPage(int printableHeight, int lineHeight);

// Cuts Shift-JIS text into print lines of at most `usableColumns` bytes. A byte is one
// column of the fixed-pitch font (a double-byte character takes two), so this cuts at
// the width the line has on paper; a double-byte character is never split, the piece
// before it ends one column short instead. Lines end at LF or CR LF; the empty line
// after a final line end holds nothing and is not printed. A line of any length is
// printed whole, in as many pieces as it needs: nothing of the listing is dropped.
std::vector<std::string> CutPrintLines(std::string_view sjisText, int usableColumns);

struct ListingPages {
  std::vector<std::string> lines;  // the print lines, Shift-JIS
  std::vector<int> pageStarts;     // index of each page's first print line; never empty
  int linesPerPage = 1;

  int PageCount() const { return static_cast<int>(pageStarts.size()); }
  // The print lines of page `page` (from 1); empty for a page out of range.
  std::span<const std::string> PageLines(int page) const;
};

// The print lines of the text and its pages: as many pages of `linesPerPage` lines as
// the lines need, at least one (an empty listing prints its header and rule).
ListingPages PaginateListing(std::string_view sjisText, int charactersPerLine, int linesPerPage);

struct PrintTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The right-hand part of a page's header: the time of printing and "Page p/n".
std::string ListingPageHeader(const PrintTime& time, int page, int pageCount);

}  // namespace tavo
