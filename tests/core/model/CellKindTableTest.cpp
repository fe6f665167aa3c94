// The kind table is the only place the kinds' groups are written: each group read from it
// must be exactly the group every reader relies on, and its columns must agree with each
// other (pairs, up-line partners, drawing parts).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "model/CCell.h"

namespace tavo {
namespace {

std::set<int> KindsWhere(const std::function<bool(std::int32_t)>& in) {
  std::set<int> out;
  for (CellKind k : AllCellKinds())
    if (in(k)) out.insert(k);
  return out;
}

TEST(CellKindTable, GroupsAreExactlyTheKnownOnes) {
  struct Group {
    const char* name;
    std::function<bool(std::int32_t)> in;
    std::set<int> kinds;
  } groups[] = {
      {"up-line", IsUpLineKind, {4, 5, 10, 11, 26, 27}},
      {"joining", IsJoiningKind, {5, 10, 11, 26, 27}},
      {"down-line", [](std::int32_t k) { return KindHas(k, kRoleDownLine); }, {3, 6, 8}},
      {"named contact", TakesContactName, {5, 6, 7, 8, 11, 13}},
      {"condition contact", IsConditionContact, {5, 7, 11, 13, 18, 19, 26, 27}},
      {"output", IsOutputKind, {9, 12, 20, 21, 22}},
      {"function box", [](std::int32_t k) { return KindHas(k, kRoleFunctionBox); }, {12}},
      {"edge", IsEdgeKind, {18, 19, 26, 27}},
      {"label", [](std::int32_t k) { return KindHas(k, kRoleLabel); }, {25}},
      {"passes like a wire", PassesLikeWire, {2, 3, 10, 15, 16, 17, 23, 24}},
      {"placeable", [](std::int32_t k) { return KindHas(k, kRolePlaceable); },
       {2, 4, 5, 7, 9, 10, 11, 12, 13, 18, 19, 20, 21, 22, 25, 26, 27}},
      {"normally closed",
       [](std::int32_t k) { return KindInfo(k).sense == ContactSense::kClosed; },
       {5, 8, 13, 19, 27}},
      {"normally open", [](std::int32_t k) { return KindInfo(k).sense == ContactSense::kOpen; }, {6, 7, 11, 18, 26}},
  };
  for (const auto& g : groups) EXPECT_EQ(KindsWhere(g.in), g.kinds) << g.name;
}

TEST(CellKindTable, PlainAndNegatedPairs) {
  const std::pair<int, int> pairs[] = {{7, 13}, {11, 5}, {6, 8}, {18, 19}, {9, 20}, {21, 22}};
  std::set<int> paired;
  for (auto [plain, negated] : pairs) {
    EXPECT_EQ(ToggledKind(plain), negated) << plain;
    EXPECT_EQ(ToggledKind(negated), plain) << negated;
    paired.insert({plain, negated});
    // The A/B choice changes the sense and nothing else the compile or the dialogs read.
    const CellKindInfo& a = KindInfo(plain);
    const CellKindInfo& b = KindInfo(negated);
    EXPECT_EQ(a.roles, b.roles) << plain;
    if (a.output != OutputElement::kNone) {
      EXPECT_NE(a.output, b.output) << plain;
    } else {
      EXPECT_NE(a.sense, b.sense) << plain;
    }
  }
  for (CellKind k : AllCellKinds()) {
    if (!paired.count(k)) {
      EXPECT_EQ(ToggledKind(k), k) << k;
    }
  }
}

TEST(CellKindTable, OrConnectedPartners) {
  const std::pair<int, int> partners[] = {{7, 11}, {13, 5}, {18, 26}, {19, 27}, {2, 10}};
  for (auto [plain, joined] : partners) {
    EXPECT_EQ(OrConnectedKind(plain), joined) << plain;
    EXPECT_EQ(PlainKind(joined), plain) << joined;
    EXPECT_EQ(OrConnectedKind(joined), joined) << joined;
    EXPECT_EQ(PlainKind(plain), plain) << plain;
    EXPECT_EQ(KindInfo(plain).sense, KindInfo(joined).sense) << plain;
    EXPECT_EQ(IsConditionContact(plain), IsConditionContact(joined)) << plain;
  }
  for (CellKind k : AllCellKinds()) {
    // For contacts, toggling and joining commute: an OR-connected B contact is the joined form of B.
    if (TakesContactName(k)) {
      EXPECT_EQ(OrConnectedKind(ToggledKind(k)), ToggledKind(OrConnectedKind(k))) << k;
    }
    if (!IsUpLineKind(k) && OrConnectedKind(k) != k) {
      EXPECT_TRUE(IsJoiningKind(OrConnectedKind(k))) << k;
    }
  }
}

// The parts a symbol is drawn with agree with the roles the compile and the editor read.
TEST(CellKindTable, DrawingAgreesWithRoles) {
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).Draws(kDrawUpLine); }),
            KindsWhere(IsUpLineKind));
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).Draws(kDrawDownLine); }),
            KindsWhere([](std::int32_t k) { return KindHas(k, kRoleDownLine); }));
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).Draws(kDrawContact); }),
            KindsWhere(TakesContactName));
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).Draws(kDrawSmallBox); }), KindsWhere(IsEdgeKind));
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).Draws(kDrawSlash); }),
            (std::set<int>{5, 8, 13, 19, 20, 22, 27}));
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).Draws(kDrawCoil); }),
            (std::set<int>{9, 20, 21, 22}));
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).letters == "E"; }), KindsWhere(IsEdgeKind));
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).letters == "K"; }), (std::set<int>{21, 22}));
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindInfo(k).draw == 0 && KindInfo(k).letters.empty(); }),
            (std::set<int>{14, 24}));
}

TEST(CellKindTable, PlacingCommandsAreDistinct) {
  std::set<int> commands;
  for (CellKind k : AllCellKinds()) {
    const int id = KindInfo(k).placeCommand;
    if (id == 0) continue;
    EXPECT_TRUE(KindHas(k, kRolePlaceable)) << k;
    EXPECT_TRUE(commands.insert(id).second) << k;
  }
  // Every placeable kind has a command, but for the KEEP coils the OUT/KEEP dialog chooses.
  EXPECT_EQ(KindsWhere([](std::int32_t k) { return KindHas(k, kRolePlaceable) && KindInfo(k).placeCommand == 0; }),
            (std::set<int>{21, 22}));
}

// A number that is no kind (a file may hold one) passes power and is nothing else.
TEST(CellKindTable, NumbersThatAreNoKind) {
  for (std::int32_t v : {-1, 0, 1, 28, 1000}) {
    EXPECT_FALSE(ToCellKind(v).has_value()) << v;
    EXPECT_EQ(KindInfo(v).roles, kRolePassesLikeWire) << v;
    EXPECT_EQ(KindInfo(v).draw, 0) << v;
    EXPECT_EQ(ToggledKind(v), v) << v;
    EXPECT_EQ(OrConnectedKind(v), v) << v;
  }
  CCell read;
  read.kind = 99;
  EXPECT_FALSE(read.KnownKind().has_value());
  read.kind = kContactAOr;
  EXPECT_EQ(read.KnownKind(), kContactAOr);
  EXPECT_TRUE(read.KindRow().Has(kRoleJoining));
}

}  // namespace
}  // namespace tavo
