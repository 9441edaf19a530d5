/*
 * Checks how the selected skin is put on the player and what moves with it: the animator, the
 * product anchor and the carried stack. The selection comes from a preference or from the
 * Inventory, and the player applies it at its start or on SetSkin.
 */
#include <gtest/gtest.h>

#include "game/ui/Inventory.h"
#include "tests/game/player/PlayerTestScene.h"

namespace {

class PlayerSkinTest : public playertest::PlayerTest {
 protected:
  // The player is not made here, because a test must store SelectedSkin before MakePlayer puts the
  // skin on.
  void SetUp() override { MakeMainCamera(); }
  isles::Inventory& Skins() { return *isles::Inventory::instance(); }
};

TEST_F(PlayerSkinTest, AtStartThePlayerWearsTheSelectedSkinAndStacksOnItsAnchor) {
  Prefs().SetString("SelectedSkin", "ninja");
  MakePlayer();
  ASSERT_NE(player->CurrentSkin.Get(), nullptr);
  EXPECT_EQ(Skin().GetNode().GetParent(), &player->GetNode());
  EXPECT_EQ(Skin().GetNode().GetName(), "TestNinja");
  EXPECT_EQ(player->animator.Get(), Skin().animator());
  EXPECT_EQ(rig->productParent.Get(), Skin().productParent.Get());
}

TEST_F(PlayerSkinTest, ChangingTheSkinRebuildsTheCarriedStackOnTheNewOne) {
  MakePlayer(/*permanentStack=*/true);
  Carry(3);
  // Taken before the change, since Skin() returns the new skin afterwards.
  engine::SceneNode& oldSkin = Skin().GetNode();

  Skins().SetSelectedSkin(Skins().skins()[1]);
  player->SetSkin();
  engine::SceneNode* anchor = Skin().productParent.Get();
  EXPECT_EQ(Skin().GetNode().GetName(), "TestNinja");
  ASSERT_EQ(rig->productCount(), 3);
  for (const auto& entry : rig->products) {
    ASSERT_NE(entry.Get(), nullptr);
    EXPECT_EQ(entry->GetNode().GetParent(), anchor);
  }
  // The Ref turns false once the node is destroyed, so it has to be made before the frame that
  // removes the old skin.
  engine::Ref<engine::SceneNode> old(&oldSkin);
  StepFrame();
  EXPECT_FALSE(old) << "the old skin is gone by the end of the frame";
  EXPECT_EQ(rig->productCount(), 3);
}

TEST_F(PlayerSkinTest, ASelectionWithoutASkinLeavesThePlayerBareAndLogs) {
  Prefs().SetString("SelectedSkin", "pirate");
  // Skin() and Animator() must not be used after this, as they dereference what is null here.
  MakePlayer();
  EXPECT_EQ(player->CurrentSkin.Get(), nullptr);
  EXPECT_TRUE(Log().Has("pirate"));
  player->ScanToHit();  // swings without a skin do not break
}

}  // namespace
