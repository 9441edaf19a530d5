/*
 * Loads the product site, road sign and ticket site templates from the content folder and plays
 * each through to a finished build. A test places a template, opens the scene, moves the player
 * onto the pay-in spot and steps time until the price is paid. The expected numbers, such as ten
 * logs or a price of 100, come from the templates, so editing that content can break these tests.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/ConstructorBase.h"
#include "framework/construction/ConstructorItemUI.h"
#include "framework/construction/ConstructorProductInteractor.h"
#include "framework/core/CurrentGame.h"
#include "game/money/RoadMoneyInteractor.h"
#include "tests/game/construction/PaySiteScene.h"

namespace {

using isles::CurrentGame;

// The map's templates of a product site and a road sign, as the content folder has them.
class PaySiteTemplatesTest : public paysitetest::PaySiteScene {
 protected:
  engine::SceneNode& Place(const char* path, engine::SceneNode& parent) {
    engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(path);
    // A missing template stops the test with its path in the message, instead of a null
    // dereference on the next line.
    if (!source) throw std::runtime_error(std::string("no content template ") + path);
    engine::SceneNode& node = engine::Instantiate(*source, &parent);
    node.SetPosition(paysitetest::kSignPosition);
    return node;
  }
};

TEST_F(PaySiteTemplatesTest, TheProductSiteTemplateTakesTenLogsAndBuilds) {
  MakePlayer();
  Carry("Log", 12);
  engine::SceneNode& placed = Place("templates/construction/ProductSite", shop->GetNode());
  // The rename must come before Open, because the pay-in point takes its name from the site while
  // the scene opens; hence Farm_interactor below.
  placed.SetName("Farm");
  auto* built = placed.GetComponent<isles::ConstructorBase>();
  ASSERT_NE(built, nullptr);
  Open();
  auto* pad = placed.GetComponentInChildren<isles::ConstructorProductInteractor>();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->GetNode().GetName(), "Farm_interactor");
  engine::SceneNode& rows = *pad->uiContents;
  ASSERT_EQ(rows.GetChildCount(), 2u) << "money and logs";
  EXPECT_FALSE(rows.GetChild(0).IsActiveSelf()) << "no money asked";
  EXPECT_EQ(rows.GetChild(1).GetComponent<isles::ConstructorItemUI>()->amountText->text, "10");

  StepOn();
  StepSeconds(2.5);
  EXPECT_TRUE(built->isBuilt());
  // Twelve logs were carried and ten are taken, so two remain.
  EXPECT_EQ(Carried("Log"), 2);
}

TEST_F(PaySiteTemplatesTest, TheRoadSignTemplateUnderASiteTakesItsPrice) {
  MakePlayer();
  engine::SceneNode& sign = Place("templates/construction/RoadSign", site->GetNode());
  CurrentGame::SetMoney(500);
  Open();
  auto* road = sign.GetComponent<isles::RoadMoneyInteractor>();
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->moneyText->text, "100");

  StepOn();
  StepSeconds(3.0);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(CurrentGame::money(), 400);
}

TEST_F(PaySiteTemplatesTest, TheTicketSiteTemplateLetsThePlayerInOnlyWithATicketAndSpendsIt) {
  MakePlayer();
  engine::SceneNode& placed = Place("templates/construction/TicketSite", shop->GetNode());
  placed.SetName("Statue");
  auto* built = placed.GetComponent<isles::ConstructorBase>();
  Open();
  StepOn();
  StepSeconds(3.0);
  EXPECT_FALSE(built->isBuilt()) << "no ticket, no build";

  // The player leaves first, so that the next step onto the spot counts as a new entry. The ticket
  // has to arrive before that entry and be noticed by the site's check, or the site would still
  // refuse.
  StepOff();
  CurrentGame::SetTicket(1);
  StepSeconds(2.1);  // the site's icon check runs every 2 s
  StepOn();
  StepSeconds(2.0);
  EXPECT_TRUE(built->isBuilt());
  EXPECT_EQ(CurrentGame::ticket(), 0);
}

}  // namespace
