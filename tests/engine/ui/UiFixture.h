#pragma once
// A world with a 1000 x 500 pixel screen and one screen-overlay canvas at scale 1, so that world corners
// read directly as pixels.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/ui/Ui.h"
#include "tests/kit/WorldFixture.h"

namespace uitest {

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class UiFixture : public testkit::WorldFixture {
 protected:
  static constexpr float kScreenWidth = 1000.0f;
  static constexpr float kScreenHeight = 500.0f;

  UiFixture() {
    Ui().SetScreenSize({kScreenWidth, kScreenHeight});
    canvasNode = &CreateNode("Canvas");
    canvas = &canvasNode->AddComponent<engine::Canvas>();
  }
  // The screen is the device's and outlives the world: put it back for the next test.
  ~UiFixture() override { engine::Screen::ResetToDefaults(); }

  engine::UiSystem& Ui() { return World().GetSystem<engine::UiSystem>(); }

  // A UI element under `parent` (the canvas when null).
  engine::RectTransform& Element(const std::string& name, engine::SceneNode* parent = nullptr) {
    engine::SceneNode& node = CreateNode(name, parent != nullptr ? parent : canvasNode);
    return node.AddComponent<engine::RectTransform>();
  }
  engine::RectTransform& Element(const std::string& name, engine::RectTransform& parent) {
    return Element(name, &parent.GetNode());
  }

  engine::SceneNode* canvasNode = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
