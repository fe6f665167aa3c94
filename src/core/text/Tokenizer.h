#pragma once
// Splitting a line the way the file formats of this program do: tokens end at any
// of a set of delimiters, a run of delimiters counts as one, and delimiters before
// the first token are skipped.
#include <optional>
#include <string_view>

namespace tavo {

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : rest_(text) {}

  // The next token ended by one of `delimiters`, or nullopt when only delimiters are left.
  std::optional<std::string_view> Next(std::string_view delimiters) {
    size_t start = rest_.find_first_not_of(delimiters);
    if (start == std::string_view::npos) {
      rest_ = {};
      return std::nullopt;
    }
    size_t end = rest_.find_first_of(delimiters, start);
    std::string_view token = rest_.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // The delimiter that ended the token is consumed with it.
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    return token;
  }

 private:
  std::string_view rest_;
};

}  // namespace tavo
