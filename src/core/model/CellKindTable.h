#pragma once
// What each cell kind is: its roles in the compile, the rebuild and the editor, and the
// parts its symbol is drawn with. The one place these facts are written; everything
// else reads them from here.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace tavo {

// Cell kind codes, as stored in the project file. Codes 2 to 27; a file may still hold
// any other number, which every reader below treats as a plain wire drawn as nothing.
enum CellKind : std::int32_t {
  kHorizontal = 2,
  kHorizontalDown = 3,
  kVertical = 4,
  kContactBOr = 5,
  kContactADown = 6,
  kContactA = 7,
  kContactBDown = 8,
  kOutCoil = 9,
  kOrConnection = 10,
  kContactAOr = 11,
  kFunctionBox = 12,
  kContactB = 13,
  kEmpty = 14,
  kBoxTop = 15,
  kBoxMiddle = 16,
  kBoxBottom = 17,
  kEdgeCell = 18,
  kEdgeNotCell = 19,
  kOutNotCoil = 20,
  kKeepCoil = 21,
  kKeepNotCoil = 22,
  kEndBox = 23,
  kNoElement = 24,
  kLabel = 25,
  kEdgeOr = 26,
  kEdgeNotOr = 27,
};

inline constexpr std::int32_t kFirstCellKind = kHorizontal;
inline constexpr std::int32_t kLastCellKind = kEdgeNotOr;

constexpr std::optional<CellKind> ToCellKind(std::int32_t value) {
  if (value < kFirstCellKind || value > kLastCellKind) return std::nullopt;
  return static_cast<CellKind>(value);
}

// Roles of a kind, as flags.
enum CellRole : std::uint16_t {
  kRoleConditionContact = 1u << 0,  // gives the compile a contact element: A, B or an edge
  kRoleNamedContact = 1u << 1,      // takes a contact name and comment (the contact dialog's kinds)
  kRoleOutput = 1u << 2,            // stands in the output column: a coil or a function box
  kRoleFunctionBox = 1u << 3,
  kRoleJoining = 1u << 4,           // an up-line on a cell that also carries its own row
  kRoleUpLine = 1u << 5,            // joins its right edge to the rung of the row above
  kRoleDownLine = 1u << 6,          // drawn with a line down from its rung
  kRolePassesLikeWire = 1u << 7,    // power passes left to right unconditionally
  kRoleEdge = 1u << 8,
  kRolePlaceable = 1u << 9,         // an editing command or an element dialog places it
  kRoleLabel = 1u << 10,
};

// Normally open or closed, for contacts and edges (rising, falling) alike.
enum class ContactSense : std::uint8_t { kNone, kOpen, kClosed };

// What an output kind writes.
enum class OutputElement : std::uint8_t { kNone, kOut, kOutNot, kKeep, kKeepNot, kBox };

// The building blocks a symbol is drawn with. Rectangles of each are the painter's.
enum DrawPart : std::uint16_t {
  kDrawWire = 1u << 0,
  kDrawUpLine = 1u << 1,
  kDrawDownLine = 1u << 2,
  kDrawContact = 1u << 3,
  kDrawCoil = 1u << 4,
  kDrawSmallBox = 1u << 5,
  kDrawLargeBox = 1u << 6,
  kDrawBoxTop = 1u << 7,     // the parts of a box drawn over several rows
  kDrawBoxMiddle = 1u << 8,
  kDrawBoxBottom = 1u << 9,
  kDrawSlash = 1u << 10,
  kDrawOnFill = 1u << 11,    // filled in the ON colour while its name is on, before the rest
  kDrawLettersOn = 1u << 12, // the letters take the ON colour while its name is on
  kDrawLabelName = 1u << 13, // "-" and the name under the letters, in the small font
};

// Where the name, comment and operands are written.
enum class CellTexts : std::uint8_t {
  kNameAndComment,  // name centred near the top, comment below the symbol
  kKeepCoil,        // the same, moved to clear the letter inside the coil
  kBox,             // instruction name and operands, left-aligned, one a line
  kNone,
};

struct CellKindInfo {
  std::int32_t kind = 0;
  std::uint16_t roles = 0;
  ContactSense sense = ContactSense::kNone;
  OutputElement output = OutputElement::kNone;
  // The other kind of its plain / negated pair, 0 for none. The OR-connected edges have
  // none: no dialog switches them.
  std::int32_t negatedPartner = 0;
  std::int32_t upLinePartner = 0;   // the same element with / without an up-line, 0 for none
  std::int32_t placeCommand = 0;    // the command id that places it, 0 for none
  std::uint16_t draw = 0;
  std::string_view letters = {};  // written in the bold symbol font at (letterX, letterY)
  std::int8_t letterX = 0;
  std::int8_t letterY = 0;
  CellTexts texts = CellTexts::kNameAndComment;

  constexpr bool Has(CellRole role) const { return (roles & role) != 0; }
  constexpr bool Draws(DrawPart part) const { return (draw & part) != 0; }
};

namespace cellkind_detail {

constexpr std::uint16_t R(std::initializer_list<CellRole> roles) {
  std::uint16_t r = 0;
  for (CellRole x : roles) r = static_cast<std::uint16_t>(r | x);
  return r;
}
constexpr std::uint16_t D(std::initializer_list<DrawPart> parts) {
  std::uint16_t d = 0;
  for (DrawPart x : parts) d = static_cast<std::uint16_t>(d | x);
  return d;
}

using S = ContactSense;
using O = OutputElement;
using T = CellTexts;

// A number that is no kind passes power, as the compile has always let it.
constexpr CellKindInfo kUnknown{.roles = kRolePassesLikeWire};

// clang-format off
constexpr std::array<CellKindInfo, kLastCellKind + 1> kTable = {{
  kUnknown,
  kUnknown,
  {.kind = kHorizontal, .roles = R({kRolePassesLikeWire, kRolePlaceable}),
   .upLinePartner = kOrConnection, .placeCommand = 32834, .draw = D({kDrawWire})},
  {.kind = kHorizontalDown, .roles = R({kRolePassesLikeWire, kRoleDownLine}),
   .draw = D({kDrawWire, kDrawDownLine})},
  {.kind = kVertical, .roles = R({kRoleUpLine, kRolePlaceable}), .placeCommand = 32835, .draw = D({kDrawUpLine})},
  {.kind = kContactBOr, .roles = R({kRoleConditionContact, kRoleNamedContact, kRoleUpLine, kRoleJoining, kRolePlaceable}),
   .sense = S::kClosed, .negatedPartner = kContactAOr, .upLinePartner = kContactB, .placeCommand = 32845,
   .draw = D({kDrawContact, kDrawUpLine, kDrawSlash})},
  {.kind = kContactADown, .roles = R({kRoleNamedContact, kRoleDownLine}), .sense = S::kOpen,
   .negatedPartner = kContactBDown, .draw = D({kDrawOnFill, kDrawContact, kDrawDownLine})},
  {.kind = kContactA, .roles = R({kRoleConditionContact, kRoleNamedContact, kRolePlaceable}), .sense = S::kOpen,
   .negatedPartner = kContactB, .upLinePartner = kContactAOr, .placeCommand = 32839,
   .draw = D({kDrawOnFill, kDrawContact})},
  {.kind = kContactBDown, .roles = R({kRoleNamedContact, kRoleDownLine}), .sense = S::kClosed,
   .negatedPartner = kContactADown, .draw = D({kDrawOnFill, kDrawContact, kDrawDownLine, kDrawSlash})},
  {.kind = kOutCoil, .roles = R({kRoleOutput, kRolePlaceable}), .output = O::kOut, .negatedPartner = kOutNotCoil,
   .placeCommand = 32837, .draw = D({kDrawOnFill, kDrawCoil})},
  {.kind = kOrConnection, .roles = R({kRolePassesLikeWire, kRoleUpLine, kRoleJoining, kRolePlaceable}),
   .upLinePartner = kHorizontal, .placeCommand = 32836, .draw = D({kDrawWire, kDrawUpLine})},
  {.kind = kContactAOr, .roles = R({kRoleConditionContact, kRoleNamedContact, kRoleUpLine, kRoleJoining, kRolePlaceable}),
   .sense = S::kOpen, .negatedPartner = kContactBOr, .upLinePartner = kContactA, .placeCommand = 32840,
   .draw = D({kDrawOnFill, kDrawContact, kDrawUpLine})},
  {.kind = kFunctionBox, .roles = R({kRoleOutput, kRoleFunctionBox, kRolePlaceable}), .output = O::kBox,
   .placeCommand = 32838, .draw = D({kDrawLargeBox}), .texts = T::kBox},
  {.kind = kContactB, .roles = R({kRoleConditionContact, kRoleNamedContact, kRolePlaceable}), .sense = S::kClosed,
   .negatedPartner = kContactA, .upLinePartner = kContactBOr, .placeCommand = 32844,
   .draw = D({kDrawOnFill, kDrawContact, kDrawSlash})},
  {.kind = kEmpty},
  {.kind = kBoxTop, .roles = R({kRolePassesLikeWire}), .draw = D({kDrawBoxTop})},
  {.kind = kBoxMiddle, .roles = R({kRolePassesLikeWire}), .draw = D({kDrawBoxMiddle})},
  {.kind = kBoxBottom, .roles = R({kRolePassesLikeWire}), .draw = D({kDrawBoxBottom})},
  {.kind = kEdgeCell, .roles = R({kRoleConditionContact, kRoleEdge, kRolePlaceable}), .sense = S::kOpen,
   .negatedPartner = kEdgeNotCell, .upLinePartner = kEdgeOr, .placeCommand = 32833, .draw = D({kDrawSmallBox}),
   .letters = "E", .letterX = 37, .letterY = 18},
  {.kind = kEdgeNotCell, .roles = R({kRoleConditionContact, kRoleEdge, kRolePlaceable}), .sense = S::kClosed,
   .negatedPartner = kEdgeCell, .upLinePartner = kEdgeNotOr, .placeCommand = 32820,
   .draw = D({kDrawSmallBox, kDrawSlash}), .letters = "E", .letterX = 37, .letterY = 18},
  {.kind = kOutNotCoil, .roles = R({kRoleOutput, kRolePlaceable}), .output = O::kOutNot, .negatedPartner = kOutCoil,
   .placeCommand = 32824, .draw = D({kDrawOnFill, kDrawCoil, kDrawSlash})},
  {.kind = kKeepCoil, .roles = R({kRoleOutput, kRolePlaceable}), .output = O::kKeep, .negatedPartner = kKeepNotCoil,
   .draw = D({kDrawCoil, kDrawLettersOn}), .letters = "K", .letterX = 37, .letterY = 18, .texts = T::kKeepCoil},
  {.kind = kKeepNotCoil, .roles = R({kRoleOutput, kRolePlaceable}), .output = O::kKeepNot, .negatedPartner = kKeepCoil,
   .draw = D({kDrawCoil, kDrawSlash, kDrawLettersOn}), .letters = "K", .letterX = 37, .letterY = 18,
   .texts = T::kKeepCoil},
  {.kind = kEndBox, .roles = R({kRolePassesLikeWire}), .draw = D({kDrawLargeBox}), .letters = "END", .letterX = 28,
   .letterY = 25},
  {.kind = kNoElement, .roles = R({kRolePassesLikeWire})},
  {.kind = kLabel, .roles = R({kRoleLabel, kRolePlaceable}), .placeCommand = 32829, .draw = D({kDrawLabelName}),
   .letters = "LABEL", .letterX = 2, .letterY = 5, .texts = T::kNone},
  {.kind = kEdgeOr, .roles = R({kRoleConditionContact, kRoleEdge, kRoleUpLine, kRoleJoining, kRolePlaceable}),
   .sense = S::kOpen, .upLinePartner = kEdgeCell, .placeCommand = 32881,
   .draw = D({kDrawSmallBox, kDrawUpLine}), .letters = "E", .letterX = 37, .letterY = 18},
  {.kind = kEdgeNotOr, .roles = R({kRoleConditionContact, kRoleEdge, kRoleUpLine, kRoleJoining, kRolePlaceable}),
   .sense = S::kClosed, .upLinePartner = kEdgeNotCell, .placeCommand = 32882,
   .draw = D({kDrawSmallBox, kDrawUpLine, kDrawSlash}), .letters = "E", .letterX = 37, .letterY = 18},
}};
// clang-format on

constexpr bool RowsInKindOrder() {
  for (std::int32_t k = kFirstCellKind; k <= kLastCellKind; ++k)
    if (kTable[static_cast<std::size_t>(k)].kind != k) return false;
  return true;
}
static_assert(RowsInKindOrder(), "the table's rows stand at their kind's code");

}  // namespace cellkind_detail

// The row of a kind; a number that is no kind gives a row with no role but passing power.
constexpr const CellKindInfo& KindInfo(std::int32_t kind) {
  if (!ToCellKind(kind)) return cellkind_detail::kUnknown;
  return cellkind_detail::kTable[static_cast<std::size_t>(kind)];
}

constexpr bool KindHas(std::int32_t kind, CellRole role) { return KindInfo(kind).Has(role); }

// Every kind code, in order.
constexpr std::array<CellKind, kLastCellKind - kFirstCellKind + 1> AllCellKinds() {
  std::array<CellKind, kLastCellKind - kFirstCellKind + 1> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<CellKind>(kFirstCellKind + static_cast<int>(i));
  return all;
}

// The two meanings of "contact": the contact dialog's kinds, which carry a name and a
// comment (5 6 7 8 11 13), and the kinds the compile reads a condition from (5 7 11 13
// and the edges 18 19 26 27). Kinds 6 and 8 are named contacts the walk passes as wires.
constexpr bool TakesContactName(std::int32_t kind) { return KindHas(kind, kRoleNamedContact); }
constexpr bool IsConditionContact(std::int32_t kind) { return KindHas(kind, kRoleConditionContact); }

constexpr bool IsUpLineKind(std::int32_t kind) { return KindHas(kind, kRoleUpLine); }
constexpr bool IsJoiningKind(std::int32_t kind) { return KindHas(kind, kRoleJoining); }
constexpr bool IsOutputKind(std::int32_t kind) { return KindHas(kind, kRoleOutput); }
constexpr bool IsEdgeKind(std::int32_t kind) { return KindHas(kind, kRoleEdge); }
constexpr bool PassesLikeWire(std::int32_t kind) { return KindHas(kind, kRolePassesLikeWire); }

// The other kind of a plain/negated pair, or the kind itself when it has none.
constexpr std::int32_t ToggledKind(std::int32_t kind) {
  const std::int32_t other = KindInfo(kind).negatedPartner;
  return other != 0 ? other : kind;
}
// The kind with an up-line (OR-connected) for a kind that has such a partner, else the kind.
constexpr std::int32_t OrConnectedKind(std::int32_t kind) {
  const std::int32_t other = KindInfo(kind).upLinePartner;
  return other != 0 && !IsUpLineKind(kind) ? other : kind;
}
// The kind without its up-line for an OR-connected kind, else the kind.
constexpr std::int32_t PlainKind(std::int32_t kind) {
  const std::int32_t other = KindInfo(kind).upLinePartner;
  return other != 0 && IsUpLineKind(kind) ? other : kind;
}

}  // namespace tavo
