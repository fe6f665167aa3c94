#pragma once
// The mnemonic views of one document, as the listing's destination: the compile, the
// opened mnemonic file and the rebuild print into every one of them. The main frame
// keeps one per document; each CMneView adds itself on construction and removes itself
// when it is destroyed.
#include <string_view>
#include <vector>

#include "compiler/MnemonicSink.h"

namespace tavo::gui {

class CMneView;

class MnemonicViews final : public IMnemonicSink {
 public:
  MnemonicViews() = default;
  // Views still open forget this list, so neither outlives the other by accident.
  ~MnemonicViews() override;
  MnemonicViews(const MnemonicViews&) = delete;
  MnemonicViews& operator=(const MnemonicViews&) = delete;

  void Add(CMneView* view);
  void Remove(CMneView* view);
  const std::vector<CMneView*>& Views() const { return views_; }

  void Clear() override;
  void Append(std::string_view sjis) override;

 private:
  std::vector<CMneView*> views_;
};

}  // namespace tavo::gui
