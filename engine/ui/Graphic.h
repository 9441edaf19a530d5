#pragma once
// Graphic: the part every drawn UI element shares — a colour (alpha included) and whether it catches screen
// points for hit testing. A graphic sits on a node with a RectTransform (one is added when missing) that gives
// its rectangle; ImageElement and TextLabel say what is drawn in it. One graphic per node.
#include "engine/core/Component.h"
#include "engine/reflect/Color.h"

namespace engine {

class RectTransform;
class TypeRegistry;

class Graphic : public Component {
 public:
  static void Register(TypeRegistry& types);

  Color color;  // white
  bool raycastTarget = true;

  RectTransform& GetRectTransform();
  // `color` with the alpha of the canvas groups above multiplied in: what the front end draws.
  Color GetDrawColor() const;

  void Awake() override;

 protected:
  Graphic() = default;
};

}  // namespace engine
