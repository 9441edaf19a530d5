// The capacity label: "count/capacity", or with hideMaxCap the count in black or "FULL" in red without icon.
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/Color.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/ProductCapacityCanvasBase.h"
#include "tests/framework/core/TransferTestScene.h"

namespace transfertest {
namespace {

// Holds a label with an icon and a text but no container, so that SetText can be called with any
// pair of numbers.
class TransferLabelsTest : public TransferTest {
 protected:
  TransferLabelsTest() {
    engine::SceneNode& node = CreateNode("Capacity");
    label.productImage = &CreateNode("Icon", &node).AddComponent<engine::ImageElement>();
    label.capacityText = &CreateNode("Text", &node).AddComponent<engine::TextLabel>();
  }

  // Member initialisers run before the constructor body, so the label exists by the time its icon
  // and text are attached there.
  isles::ProductCapacityCanvas& label = CreateNode("Label").AddComponent<isles::ProductCapacityCanvas>();
};

TEST_F(TransferLabelsTest, TheTextFollowsTheCountAndTheCapacity) {
  const engine::Color red{1, 0, 0, 1};
  const engine::Color black{0, 0, 0, 1};
  struct Case {
    bool hideMaxCap;
    int products;
    int capacity;
    std::string text;
    bool iconShown;
    engine::Color color;
  };
  // Full means at or above the capacity, so 9 of 8 also reads "FULL". A negative capacity has to
  // be ruled out first, since 12 is above -1 as well.
  const Case cases[] = {
      {false, 3, 8, "3/8", true, engine::Color{}},
      {false, 8, 8, "8/8", true, engine::Color{}},
      {true, 8, 8, "FULL", false, red},
      {true, 9, 8, "FULL", false, red},
      {true, 7, 8, "7", true, black},
      {true, 0, 8, "0", true, black},
      {true, 12, -1, "12", true, black},  // unlimited is never full
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    label.hideMaxCap = test.hideMaxCap;
    // The cases share one label, so colour and icon are put back before each one. Without
    // hideMaxCap the text colour is not touched, which is why those rows expect the default
    // colour.
    label.capacityText->color = engine::Color{};
    label.productImage->SetEnabled(true);

    label.SetText(test.products, test.capacity);

    EXPECT_EQ(label.capacityText->text, test.text);
    EXPECT_EQ(label.capacityText->color, test.color);
    EXPECT_EQ(label.productImage->IsEnabled(), test.iconShown);
  }
}

TEST_F(TransferLabelsTest, TheIconComesBackWhenTheContainerIsNoLongerFull) {
  label.hideMaxCap = true;
  label.SetText(8, 8);
  // The full state hid the icon, so the next call has to show it again actively and not just
  // change the text.
  label.SetText(7, 8);
  EXPECT_TRUE(label.productImage->IsEnabled());
  EXPECT_EQ(label.capacityText->text, "7");
}

TEST_F(TransferLabelsTest, TheIconShowsTheKindsIcon) {
  label.SetProductDefiniton(&stone);
  EXPECT_EQ(label.productImage->sprite, "StoneIcon");
  // A null kind is ignored: the label keeps the last icon instead of going blank.
  label.SetProductDefiniton(nullptr);
  EXPECT_EQ(label.productImage->sprite, "StoneIcon");
}

TEST_F(TransferLabelsTest, AContainersLabelFollowsItsStackAsProductsArrive) {
  label.hideMaxCap = true;
  engine::SceneNode& node = CreateNode("Pile");
  // Moved under the pile before the container is added, so the label is already there when the
  // container is created.
  label.GetNode().SetParent(&node);
  isles::ProductContainerBase& pile = AddContainer(node, 2);

  // Nothing calls SetText here. The container does so as its stack changes: one of two products
  // reads "1", and the second makes it full.
  Fill(pile, {&log});
  EXPECT_EQ(label.capacityText->text, "1");
  Fill(pile, {&log});
  EXPECT_EQ(label.capacityText->text, "FULL");
}

}  // namespace
}  // namespace transfertest
