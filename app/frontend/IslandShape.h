#pragma once
// IslandShape: an island's outline seen from above, shared by its ground and the foam on its shore so that
// both follow one coastline. Angles are degrees around the island's centre: 0 along +x, 90 along -z (away
// from the camera, up the screen).
//
// The shore never comes closer than `radius` and swings out up to `wobble` beyond it along a smooth, seeded
// curve; each bulge pushes a headland further out, each cliff turns a stretch of beach into rock.
#include <optional>
#include <string>
#include <vector>

#include "app/frontend/MeshRecipe.h"
#include "engine/core/Math.h"

namespace isles {

struct IslandShape {
  struct Arc {
    float angle = 0.0f;       // the middle, degrees
    float halfWidth = 30.0f;  // degrees either side; the effect fades out towards the ends
    float amount = 1.0f;      // metres a bulge adds; a cliff's strength 0..1
  };

  float radius = 12.0f;
  float wobble = 0.8f;
  float beach = 2.2f;  // sand between the grass and the shore, on average
  int seed = 1;
  std::vector<Arc> bulges;
  std::vector<Arc> cliffs;

  // Reads "radius", "wobble", "beach", "seed", "bulge=angle/halfWidth/metres" and "cliff=angle/halfWidth[/strength]".
  static std::optional<IslandShape> FromRecipe(MeshRecipe& recipe, std::string& error);

  float ShoreRadius(float angleDegrees) const;
  float BeachWidth(float angleDegrees) const;
  // 0 on a sandy shore, up to 1 on a rocky one.
  float Cliffness(float angleDegrees) const;
  // The horizontal unit direction of an angle.
  static engine::Vec3 Direction(float angleDegrees);
  // The largest distance the shore reaches.
  float MaxShoreRadius() const;
};

}  // namespace isles
