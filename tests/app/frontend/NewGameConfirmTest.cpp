/*
 * Drives the new game question in a live world, through its buttons and through key answers. Open
 * puts the question's nodes into the world, a click or a key leaves an answer, and Poll hands that
 * answer over once and closes the question.
 */
#include "app/frontend/NewGameConfirm.h"

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "engine/ui/Button.h"
#include "tests/kit/WorldFixture.h"

namespace isles {
namespace {

class NewGameConfirmTest : public testkit::WorldFixture {
 protected:
  NewGameConfirmTest() { engine::TypeRegistry::Global().Use(&engine::RegisterEngineTypes); }

  // Searches the world for the node named NewGameConfirm and looks up path below it. Each match
  // overwrites node, so with two questions present the last one visited would win.
  engine::Button& ButtonAt(const char* path) {
    engine::SceneNode* node = nullptr;
    World().WalkNodes([&](engine::SceneNode& n) {
      if (n.GetName() == "NewGameConfirm") node = n.FindChild(path);
    });
    // Throwing fails the test with the path in the message, where going on would dereference null.
    if (node == nullptr) throw std::runtime_error(std::string("no ") + path);
    return *node->GetComponent<engine::Button>();
  }
};

TEST_F(NewGameConfirmTest, AClickOnAnAnswerIsReadOnceAndClosesTheQuestion) {
  struct Case {
    const char* button;
    NewGameConfirm::Answer answer;
  };
  for (const Case c :
       {Case{"Panel/Yes", NewGameConfirm::Answer::Yes}, Case{"Panel/No", NewGameConfirm::Answer::No}}) {
    NewGameConfirm confirm;
    ASSERT_TRUE(confirm.Open(World()));
    EXPECT_EQ(confirm.Poll(), NewGameConfirm::Answer::None) << "nothing is answered before a click";
    ASSERT_TRUE(ButtonAt(c.button).Click());
    EXPECT_EQ(confirm.Poll(), c.answer) << c.button;
    EXPECT_FALSE(confirm.IsOpen());
    EXPECT_EQ(confirm.Poll(), NewGameConfirm::Answer::None);
    // Lets a frame pass before the next case opens its own question. ButtonAt goes by name, so
    // nodes left from this one could be taken for the new ones.
    StepFrame();
  }
}

TEST_F(NewGameConfirmTest, KeysAnswerOnlyWhileTheQuestionIsOpen) {
  NewGameConfirm confirm;
  confirm.AnswerWithKey(true);
  EXPECT_EQ(confirm.Poll(), NewGameConfirm::Answer::None);
  ASSERT_TRUE(confirm.Open(World()));
  EXPECT_EQ(confirm.Poll(), NewGameConfirm::Answer::None) << "a key pressed before it opened does not count";
  confirm.AnswerWithKey(false);
  EXPECT_EQ(confirm.Poll(), NewGameConfirm::Answer::No);
}

TEST_F(NewGameConfirmTest, ClicksOnTheBackdropAnswerNothing) {
  NewGameConfirm confirm;
  ASSERT_TRUE(confirm.Open(World()));
  ButtonAt("Backdrop").Click();
  EXPECT_EQ(confirm.Poll(), NewGameConfirm::Answer::None);
  EXPECT_TRUE(confirm.IsOpen());
}

}  // namespace
}  // namespace isles
