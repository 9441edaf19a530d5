#pragma once
// Shared by the animation tests: loading a controller from JSON text (the test owns it) and a component that
// records the clip events it hears.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"

namespace animtest {

inline std::unique_ptr<engine::AnimationControllerAsset> Load(std::string_view json) {
  std::string error;
  auto asset = engine::AnimationControllerAsset::FromJsonText(json, error);
  EXPECT_NE(asset, nullptr) << error;
  return asset;
}

struct Heard {
  std::string method;
  double time;           // scaled world time of the call
  float normalizedTime;  // of layer 0 at the call
};

// Answers to the methods in `methods` and records each call.
class Recorder : public engine::Component, public engine::AnimationEventReceiver {
 public:
  std::vector<std::string> methods{"Hit"};
  std::vector<Heard> heard;

  bool OnAnimationEvent(std::string_view method) override {
    for (const std::string& m : methods) {
      if (m != method) continue;
      auto* controller = GetNode().GetComponent<engine::AnimationController>();
      heard.push_back({std::string(method), engine::Time::Now(),
                       controller != nullptr ? controller->GetNormalizedTime(0) : -1.0f});
      return true;
    }
    return false;
  }
  int Count(std::string_view method) const {
    int n = 0;
    for (const Heard& h : heard) n += h.method == method ? 1 : 0;
    return n;
  }
};

}  // namespace animtest
