#pragma once
// IconDependency: the inverse of the other dependencies — it keeps its site visible only until its
// conditions are all complete (every listed site built, every record's key present with exactly `value`).
// Used for the ticket icon of an island gate; `infoText`, when set, shows "island/neededAmount" every 3 s.
#include <vector>

#include "engine/core/Ref.h"
#include "framework/construction/ConstructorCombinedDependency.h"
#include "framework/construction/DependencyBase.h"

namespace engine {
class TextLabel;
}

namespace isles {

class ConstructorBase;

class IconDependency : public DependencyBase {
 public:
  static constexpr float kTextFirstDelay = 1.0f;  // seconds
  static constexpr float kTextPeriod = 3.0f;

  std::vector<engine::Ref<ConstructorBase>> constructors;
  std::vector<ConstructorPrefsDependencyDefinition> definitons;
  int neededAmount = 0;
  engine::Ref<engine::TextLabel> infoText;

  // True while some listed condition is not complete; false for empty lists.
  bool Check() override;
  void UpdateText();

  void Start() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
