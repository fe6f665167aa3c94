/*
 * Gives the listing text of walked rung elements. ElementTypeName turns a type into its short
 * name, and PathName::Text shows a mark or a name. DescribeElements writes one "link->element
 * (type, branch)" line per element.
 */
#include "compiler/RungBlock.h"

namespace tavo {

std::string_view ElementTypeName(std::int32_t type) {
  // Indexed by ElementType value, so the order must match the enum.
  static constexpr std::string_view kNames[] = {"N", "A", "B", "OA", "OB", "KA", "KB", "F", "E", "L", "EA", "EB"};
  // Values outside 0..11 show as "?"; for example, type 12 or -1 gives "?".
  if (type < 0 || type >= static_cast<std::int32_t>(std::size(kNames))) return "?";
  return kNames[type];
}

std::string PathName::Text() const {
  switch (mark_) {
    case Mark::kStart: return "SP";
    case Mark::kJunction: return "IP";
    case Mark::kEnd: return "EP";
    case Mark::kEdge: return "EDGE";
    case Mark::kNone: break;
  }
  // Only a plain name (no mark) reaches here; for a mark the switch has already returned.
  return name_;
}

std::string DescribeElements(const std::vector<CRungElement>& elements) {
  std::string out;
  for (const auto& e : elements) {
    out += e.linkName.Text();
    out += "->";
    out += e.elementName.Text();
    out += " (";
    out += ElementTypeName(e.elementType);
    out += ", ";
    out += std::to_string(e.branch);
    out += ")\n";
  }
  return out;
}

}  // namespace tavo
