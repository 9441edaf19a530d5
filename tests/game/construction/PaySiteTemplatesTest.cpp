/*
 * Runs the map's own site templates with a player who stands on them and pays. Place puts a
 * template under the shop or under the fixture's site, at the spot where StepOn sends the player.
 * Names and fields have to be set before Open, because opening initialises the sites, renames
 * their pay-in points and fills their rows. After that the tests move the player or build
 * directly, and read the balance, the carried stack and the labels.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/Constructor.h"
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
    // A wrong path stops the test with the path in the message instead of dereferencing an empty
    // reference.
    if (!source) throw std::runtime_error(std::string("no content template ") + path);
    engine::SceneNode& node = engine::Instantiate(*source, &parent);
    // StepOn moves the player to this same position, so a template placed elsewhere would never be
    // entered.
    node.SetPosition(paysitetest::kSignPosition);
    return node;
  }
};

TEST_F(PaySiteTemplatesTest, TheProductSiteTemplateTakesTenLogsAndBuilds) {
  MakePlayer();
  // Two more than the site asks for, so the 2 logs left at the end show that it stops taking once
  // it is complete.
  Carry("Log", 12);
  engine::SceneNode& placed = Place("templates/construction/ProductSite", shop->GetNode());
  // Renaming has to come before Open, since the pad takes its name "Farm_interactor" from the site
  // while loading.
  placed.SetName("Farm");
  auto* built = placed.GetComponent<isles::ConstructorBase>();
  ASSERT_NE(built, nullptr);
  Open();
  auto* pad = placed.GetComponentInChildren<isles::ConstructorProductInteractor>();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->GetNode().GetName(), "Farm_interactor");
  engine::SceneNode& rows = *pad->uiContents;
  ASSERT_EQ(rows.GetChildCount(), 2u) << "money and logs";
  // The money row exists even when no money is asked. It is hidden rather than left out, which
  // keeps the first product at index 1.
  EXPECT_FALSE(rows.GetChild(0).IsActiveSelf()) << "no money asked";
  EXPECT_EQ(rows.GetChild(1).GetComponent<isles::ConstructorItemUI>()->amountText->text, "10");

  StepOn();
  StepSeconds(2.5);
  EXPECT_TRUE(built->isBuilt());
  EXPECT_EQ(Carried("Log"), 2);
}

TEST_F(PaySiteTemplatesTest, TheRoadSignTemplateUnderASiteTakesItsPrice) {
  MakePlayer();
  engine::SceneNode& sign = Place("templates/construction/RoadSign", site->GetNode());
  // Set after the fixture has zeroed the balance: 500 less the sign's price of 100 leaves the 400
  // checked at the end.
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

  // The player leaves and enters again, so the second visit starts with the site already made
  // available by the ticket.
  StepOff();
  CurrentGame::SetTicket(1);
  StepSeconds(2.1);  // the site's icon check runs every 2 s
  StepOn();
  StepSeconds(2.0);
  EXPECT_TRUE(built->isBuilt());
  EXPECT_EQ(CurrentGame::ticket(), 0);
}

// Each kind of site sign names what the site builds, from the site's caption, and once built the board over
// the building carries the same name; before that the board is hidden.
struct TitledSite {
  const char* templatePath;
  const char* title;       // the sign's caption label, under the site
  const char* boardLabel;  // the finished building's name board, under the site
};

// The label paths start at the placed node. They begin with Farm_interactor because the test names
// each site "Farm" before Open renames its pay-in point. The ticket template keeps its caption
// directly under the canvas, without a title plate.
const TitledSite kTitledSites[] = {
    {"templates/construction/MoneySite", "Farm_interactor/Canvas/Title/Text", "NameBoard/Canvas/Plate/Text"},
    {"templates/construction/ProductSite", "Farm_interactor/Canvas/Title/Text", "NameBoard/Canvas/Plate/Text"},
    {"templates/construction/TicketSite", "Farm_interactor/Canvas/Info", "NameBoard/Canvas/Plate/Text"},
};

TEST_F(PaySiteTemplatesTest, EverySiteSignNamesWhatItBuildsAndTheFinishedBuildingCarriesTheName) {
  MakePlayer();
  // The three sites end up as siblings with the same name, so they are kept by pointer; a search
  // by path could not tell them apart.
  std::vector<isles::Constructor*> sites;
  for (const TitledSite& c : kTitledSites) {
    engine::SceneNode& placed = Place(c.templatePath, shop->GetNode());
    placed.SetName("Farm");
    sites.push_back(placed.GetComponent<isles::Constructor>());
    ASSERT_NE(sites.back(), nullptr) << c.templatePath;
    // The caption is set before Open, as the sign's label and later the board take their text from
    // it.
    sites.back()->info = "Farm";
    sites.back()->focusWhenUnlocked = false;
  }
  Open();
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const TitledSite& c = kTitledSites[i];
    engine::SceneNode& node = sites[i]->GetNode();
    const engine::SceneNode* title = node.FindChild(c.title);
    ASSERT_NE(title, nullptr) << c.templatePath;
    EXPECT_TRUE(title->IsActiveInHierarchy()) << c.templatePath;
    EXPECT_EQ(title->GetComponent<engine::TextLabel>()->text, "Farm") << c.templatePath;
    // The same node is checked before and after the build, so the board has to be switched on in
    // place and not replaced.
    const engine::SceneNode* board = node.FindChild("NameBoard");
    ASSERT_NE(board, nullptr) << c.templatePath;
    EXPECT_FALSE(board->IsActiveSelf()) << c.templatePath << ": no board before the building stands";

    // A silent build is enough to raise the board, so a building restored at load carries its name
    // too.
    sites[i]->Build(false);
    StepFrame();
    EXPECT_TRUE(board->IsActiveSelf()) << c.templatePath;
    const engine::SceneNode* boardLabel = node.FindChild(c.boardLabel);
    ASSERT_NE(boardLabel, nullptr) << c.templatePath;
    EXPECT_TRUE(boardLabel->IsActiveInHierarchy()) << c.templatePath;
    EXPECT_EQ(boardLabel->GetComponent<engine::TextLabel>()->text, "Farm") << c.templatePath;
  }
}

TEST_F(PaySiteTemplatesTest, ASiteWithoutACaptionShowsNoEmptyTitlePlate) {
  MakePlayer();
  engine::SceneNode& placed = Place("templates/construction/MoneySite", shop->GetNode());
  placed.SetName("Farm");
  Open();
  const engine::SceneNode* title = placed.FindChild("Farm_interactor/Canvas/Title");
  ASSERT_NE(title, nullptr);
  // IsActiveSelf is checked, so the plate itself must be switched off; a hidden parent would not
  // satisfy this.
  EXPECT_FALSE(title->IsActiveSelf());
}

TEST_F(PaySiteTemplatesTest, TheProductSitePanelHoldsMoneyAndThreeProducts) {
  MakePlayer();
  engine::SceneNode& placed = Place("templates/construction/ProductSite", shop->GetNode());
  placed.SetName("Tower");
  auto* pad = placed.GetComponentInChildren<isles::ConstructorProductInteractor>();
  ASSERT_NE(pad, nullptr);
  pad->moneyAmount = 300;
  // Replaces whatever the template asks for. With the money this makes 1 + 3 = 4 rows, and they
  // are built from these fields during Open.
  pad->requirements.items = {{engine::Ref<isles::ProductDefinitionBase>(&Kind("Log")), 30},
                             {engine::Ref<isles::ProductDefinitionBase>(&Kind("Plank")), 20},
                             {engine::Ref<isles::ProductDefinitionBase>(&Kind("Brick")), 10}};
  Open();
  // Another frame passes before measuring, so that the rows are in their final places.
  StepFrame();
  engine::SceneNode& rows = *pad->uiContents;
  ASSERT_EQ(rows.GetChildCount(), 4u);
  engine::RectTransform* panel = pad->panel.Get();
  ASSERT_NE(panel, nullptr);
  // Row edges are measured from the middle of the panel, so a panel 400 wide would allow x from
  // -200 to 200.
  const float halfPanel = panel->GetSizeDelta().x / 2.0f;
  for (std::size_t i = 0; i < rows.GetChildCount(); ++i) {
    auto* row = engine::RectTransform::Of(rows.GetChild(i));
    const engine::Rect r = row->GetRectInParent();
    EXPECT_GE(r.min.x, -halfPanel) << "row " << i << " hangs off the left edge";
    EXPECT_LE(r.max().x, halfPanel) << "row " << i << " hangs off the right edge";
  }
}

}  // namespace
