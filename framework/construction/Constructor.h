#pragma once
// Constructor: the framework's ordinary build site. On top of ConstructorBase it asks the camera to show the
// site the first time it becomes visible after its building was initialised — once ever: the request is
// remembered under the owner's storage key + "_" + site name + "_focused".
#include <string>

#include "framework/construction/ConstructorBase.h"

namespace isles {

class Constructor : public ConstructorBase {
 public:
  // A caption; pay-in points with an info label show it when it is not empty.
  std::string info;
  bool focusWhenUnlocked = true;
  // Seconds before the focus request; 0 or less asks at once.
  float focusWhenUnlockedDelay = 0.0f;
  // Whether all dependencies passed when Init ran. Written only by Init, so it records the state the
  // building started with, not the last refresh.
  bool isVisible = false;

  // Persisted under focusedKey(); true once the unlock focus has been requested.
  bool isCameraFocused() const;
  void SetIsCameraFocused(bool value);
  std::string focusedKey() const;

  void Init(BuildingBase* _owner) override;
  bool checkDependencies() override;
  // Virtual operations added after Build, in slot order.
  virtual void FocusUnlockedArea();

  static void Register(engine::TypeRegistry& types);

 protected:
  // All dependencies pass and, when that differs from the state at Init, the once-ever focus request.
  // Shared by the game layer's override.
  bool CheckAndRequestFocus();
};

}  // namespace isles
