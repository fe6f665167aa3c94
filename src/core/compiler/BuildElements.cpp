// Records of one block -> its element path, linked the way the path walk links them,
// so that the path can be placed as cells that compile back to the same records.
#include <array>

#include "compiler/LadderRebuild.h"

namespace tavo {
namespace {

constexpr int kErrOutput = 22019;
constexpr int kErrAndLd = 22020;
constexpr int kErrOrLd = 22021;
constexpr int kErrStack = 22023;

constexpr int kMaxDepth = 32;
// Junction slots are numbered 1..255 when the path is placed.
constexpr int kMaxBranch = 255;

class ElementBuilder {
 public:
  ElementBuilder(std::vector<CRungElement>& out, ElementOptions options) : out_(out), options_(options) {}

  int Add(const CMnemonic& rec) {
    switch (rec.code) {
      case kLd:
      case kLdNot:
        return Load(rec);
      case kAnd:
      case kAndNot:
        Push(PreviousName(), PathName::Named(rec.operands[0]), rec.code == kAnd ? kElemA : kElemB, PreviousBranch());
        return 0;
      case kOr:
      case kOrNot:
        return Or(rec);
      case kAndLd:
        return AndLd();
      case kOrLd:
        return OrLd();
      case kEdge:
      case kEdgeNot:
        Push(PreviousName(), PathName::Edge(), rec.code == kEdge ? kElemEA : kElemEB, PreviousBranch());
        return 0;
      case kOut:
      case kOutNot:
      case kKeep:
      case kKeepNot:
        return Coil(rec);
      case kTim:
      case kCnt:
      case kReset:
      case kFunc:
        Box(rec);
        return 0;
      case kEnd:
        Append(PathName::Start(), PathName::Named("END"), kElemF, 0, 0);
        Append(PathName::Named("END"), PathName::End(), kElemEnd, 0, 0);
        return 0;
      case kLbl:
        Append(PathName::Start(), PathName::Named(rec.operands[0]), kElemLabel, 0, 0);
        return 0;
      default:
        return 0;
    }
  }

 private:
  CRungElement& Append(PathName link, PathName name, int type, int state, int branch) {
    CRungElement e;
    e.linkName = std::move(link);
    e.elementName = std::move(name);
    e.elementType = type;
    e.state = state;
    e.branch = branch;
    out_.push_back(std::move(e));
    return out_.back();
  }
  // Appends and makes the element the previous one.
  void Push(PathName link, PathName name, int type, int branch) {
    Append(std::move(link), std::move(name), type, depth_, branch);
    previous_ = static_cast<long>(out_.size()) - 1;
  }

  PathName PreviousName() const { return previous_ < 0 ? PathName() : out_[Prev()].elementName; }
  size_t Prev() const { return static_cast<size_t>(previous_); }
  bool PreviousIsJunction() const { return previous_ >= 0 && out_[Prev()].elementName.IsJunction(); }
  int PreviousBranch() const { return PreviousIsJunction() ? current_ : 0; }

  bool NextBranch() {
    if (highest_ >= kMaxBranch) return false;
    current_ = ++highest_;
    return true;
  }

  int Load(const CMnemonic& rec) {
    ++depth_;
    int type = rec.code == kLd ? kElemA : kElemB;
    if (!firstLoad_) {
      firstLoad_ = true;
      Push(PathName::Start(), PathName::Named(rec.operands[0]), type, 0);
      return 0;
    }
    if (!PreviousIsJunction()) {
      if (!NextBranch()) return kErrStack;
      Push(PreviousName(), PathName::Junction(), kElemJunction, current_);
    }
    int e = current_;
    Push(PathName::Start(), PathName::Named(rec.operands[0]), type, 0);
    if (depth_ > kMaxDepth) return kErrStack;
    branchStack_[static_cast<size_t>(depth_)] = e;
    return 0;
  }

  int Or(const CMnemonic& rec) {
    const bool afterJoin = joinedSince_ && options_.junctionAfterJoin;
    joinedSince_ = false;
    if (!PreviousIsJunction() || afterJoin) {
      if (!NextBranch()) return kErrStack;
      Push(PreviousName(), PathName::Junction(), kElemJunction, current_);
    }
    int type = rec.code == kOr ? kElemA : kElemB;
    Push(PathName::Start(), PathName::Named(rec.operands[0]), type, 0);
    Push(PathName::Named(rec.operands[0]), PathName::Junction(), kElemJunction, current_);
    return 0;
  }

  int AndLd() {
    joinedSince_ = true;
    if (depth_ < 2) return kErrAndLd;
    int b = branchStack_[static_cast<size_t>(depth_)];
    --depth_;
    // The elements of the joined value now follow the junction instead of the rail.
    // Their state drops to the new depth: they have been relinked, so a later walk
    // would find nothing more to do in them, and the walk stays linear.
    for (size_t i = out_.size(); i-- > 0 && out_[i].state > depth_;) {
      if (out_[i].linkName.IsStart()) {
        out_[i].linkName = PathName::Junction();
        out_[i].branch = b;
      }
      out_[i].state = depth_;
    }
    return 0;
  }

  int OrLd() {
    if (depth_ < 2) return kErrOrLd;
    int b = branchStack_[static_cast<size_t>(depth_)];
    --depth_;
    Push(PreviousName(), PathName::Junction(), kElemJunction, b);
    // What follows belongs to the outer junction, as the path walk numbers it.
    current_ = b;
    return 0;
  }

  int Coil(const CMnemonic& rec) {
    ++outputs_;
    static constexpr int kTypes[] = {kElemA, kElemB, kElemKA, kElemKB};
    int type = kTypes[rec.code - kOut];
    Push(PreviousName(), PathName::Named(rec.operands[0]), type, PreviousBranch());
    Push(PathName::Named(rec.operands[0]), PathName::End(), kElemJunction, 0);
    if (outputs_ == 1) {
      if (depth_ != 1) return kErrOutput;
      depth_ = 0;
    }
    return 0;
  }

  void Box(const CMnemonic& rec) {
    ++outputs_;
    CRungElement& box = Append(PreviousName(), PathName::Named(rec.name), kElemF, depth_, PreviousBranch());
    box.operandCount = rec.operandCount;
    box.operands = rec.operands;
    long boxIndex = static_cast<long>(out_.size()) - 1;
    Append(PathName::Named(rec.name), PathName::End(), kElemEnd, depth_, 0);
    previous_ = boxIndex;
  }

  std::vector<CRungElement>& out_;
  long previous_ = -1;
  int depth_ = 0;
  std::array<int, kMaxDepth + 1> branchStack_{};
  int current_ = 0;
  int highest_ = 0;
  bool firstLoad_ = false;
  int outputs_ = 0;
  ElementOptions options_;
  bool joinedSince_ = false;  // an AND LD came after the last OR
};

}  // namespace

BuildResult BuildElements(const std::vector<CMnemonic>& mnemonics, std::vector<CRungElement>& elements,
                          ElementOptions options) {
  elements.clear();
  ElementBuilder builder(elements, options);
  for (size_t i = 0; i < mnemonics.size(); ++i) {
    int error = builder.Add(mnemonics[i]);
    if (error != 0) return {error, i};
  }
  return {};
}

}  // namespace tavo
