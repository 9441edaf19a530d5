#pragma once
// Trail: a visual-only ribbon left behind by a moving node. The front end records the node's world
// positions while the trail emits and draws the ribbon; it drops its recorded points whenever
// GetClearGeneration() changes. Deactivating the node and activating it again starts a fresh trail.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Color.h"

namespace engine {

class RenderWorld;
class TypeRegistry;

class Trail : public Component {
 public:
  static void Register(TypeRegistry& types);

  float time = 0.5f;               // seconds a recorded point lives
  float minVertexDistance = 0.1f;  // metres between recorded points
  float startWidth = 0.2f;         // metres, at the newest point
  float endWidth = 0.0f;           // metres, at the oldest point
  Color startColor;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  bool emitting = true;
  std::string texture;

  ~Trail() override;

  void Play() { emitting = true; }
  void Stop() { emitting = false; }
  void Clear() { ++clearGeneration_; }
  bool IsPlaying() const { return emitting && IsActiveAndEnabled(); }
  std::uint32_t GetClearGeneration() const { return clearGeneration_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  std::uint32_t clearGeneration_ = 0;
  RenderWorld* registry_ = nullptr;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
