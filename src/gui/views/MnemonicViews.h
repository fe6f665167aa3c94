#pragma once
// The mnemonic views of one document, as the listing's destination: the compile, the
// opened mnemonic file and the rebuild print into every one of them. The main frame
// keeps one per document and adds each CMneView it creates; a view leaves the list
// when it is destroyed.
#include <QObject>
#include <string_view>
#include <vector>

#include "compiler/MnemonicSink.h"

namespace tavo::gui {

class CMneView;

class MnemonicViews final : public IMnemonicSink {
 public:
  MnemonicViews() = default;
  MnemonicViews(const MnemonicViews&) = delete;
  MnemonicViews& operator=(const MnemonicViews&) = delete;

  void Add(CMneView* view);
  void Remove(CMneView* view);
  const std::vector<CMneView*>& Views() const { return views_; }

  void Clear() override;
  void Append(std::string_view sjis) override;

 private:
  std::vector<CMneView*> views_;
  // Owns the connections to the views' destruction, so none outlives the list.
  QObject connections_;
};

}  // namespace tavo::gui
