#pragma once
// Where listings go: the mnemonic views of a project in the GUI, stdout in tavo-cli,
// a string in tests. Text is Shift-JIS, lines end with CR LF as the views show them.
#include <string>
#include <string_view>

namespace tavo {

class IMnemonicSink {
 public:
  virtual ~IMnemonicSink() = default;
  // Empties every mnemonic view of the document.
  virtual void Clear() = 0;
  virtual void Append(std::string_view text) = 0;
};

class StringMnemonicSink final : public IMnemonicSink {
 public:
  std::string text;
  void Clear() override { text.clear(); }
  void Append(std::string_view t) override { text.append(t); }
};

}  // namespace tavo
