#include "compiler/RungBlock.h"

namespace tavo {

std::string_view ElementTypeName(std::int32_t type) {
  static constexpr std::string_view kNames[] = {"N", "A", "B", "OA", "OB", "KA", "KB", "F", "E", "L", "EA", "EB"};
  if (type < 0 || type >= static_cast<std::int32_t>(std::size(kNames))) return "?";
  return kNames[type];
}

std::string DescribeElements(const std::vector<CRungElement>& elements) {
  std::string out;
  for (const auto& e : elements) {
    out += e.linkName;
    out += "->";
    out += e.elementName;
    out += " (";
    out += ElementTypeName(e.elementType);
    out += ", ";
    out += std::to_string(e.branch);
    out += ")\n";
  }
  return out;
}

}  // namespace tavo
