#include "app/frontend/IslandMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/frontend/ColouredMeshWriter.h"
#include "app/frontend/IslandShape.h"

namespace isles {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr int kSegments = 120;       // about 0.65 m of shore each on a 12 m island
constexpr float kSeaLevel = -0.75f;  // below the sea plane, where the skirt ends

float AngleOf(int segment) { return 360.0f * static_cast<float>(segment % kSegments) / kSegments; }

Vec4 Mix(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }

// The colour scaled by a little seeded noise, so that neighbouring facets read apart.
Vec4 Jitter(const Vec4& c, int a, int b, int seed, float amount) {
  const float f = 1.0f + amount * (Hash01(a, b, seed) * 2.0f - 1.0f);
  return Vec4(glm::clamp(Vec3(c) * f, Vec3(0.0f), Vec3(1.0f)), c.a);
}

struct Palette {
  Vec4 grass, sand, rock, shallow, sea;
};

// One ring of points around the island: distance from the centre and height, per segment.
struct Ring {
  std::vector<Vec3> points;
};

template <class Radius, class Height>
Ring MakeRing(Radius&& radius, Height&& height) {
  Ring ring;
  ring.points.reserve(kSegments);
  for (int i = 0; i < kSegments; ++i) {
    const float a = AngleOf(i);
    const Vec3 d = IslandShape::Direction(a);
    ring.points.push_back(d * radius(a) + Vec3(0.0f, height(a), 0.0f));
  }
  return ring;
}

// The band between two rings, one colour per facet from `colour(segment, half, angle)`.
template <class Colour>
void Band(ColouredMeshWriter& w, const Ring& inner, const Ring& outer, Colour&& colour,
          const Vec3& outward = Vec3(0.0f, 1.0f, 0.0f)) {
  for (int i = 0; i < kSegments; ++i) {
    const int j = (i + 1) % kSegments;
    const float a = AngleOf(i) + 180.0f / kSegments;
    const Vec3 facing = outward.y > 0.5f ? outward : IslandShape::Direction(a);
    w.Triangle(inner.points[i], outer.points[i], outer.points[j], colour(i, 0, a), facing);
    w.Triangle(inner.points[i], outer.points[j], inner.points[j], colour(i, 1, a), facing);
  }
}

// The band between two rings shading from `inside` at the inner ring to `outside` at the outer one.
void GradientBand(ColouredMeshWriter& w, const Ring& inner, const Ring& outer, const Vec4& inside,
                  const Vec4& outside) {
  for (int i = 0; i < kSegments; ++i) {
    const int j = (i + 1) % kSegments;
    const Vec3 up(0.0f, 1.0f, 0.0f);
    w.Triangle(inner.points[i], outer.points[i], outer.points[j], inside, outside, outside, up);
    w.Triangle(inner.points[i], outer.points[j], inner.points[j], inside, outside, inside, up);
  }
}

}  // namespace

std::optional<MeshData> BuildIslandGround(MeshRecipe& recipe, std::string& error) {
  const std::optional<IslandShape> found = IslandShape::FromRecipe(recipe, error);
  if (!found) return std::nullopt;
  const IslandShape& shape = *found;
  const Palette palette{
      recipe.Colour("grass", Vec4(0.45f, 0.78f, 0.32f, 1.0f)), recipe.Colour("sand", Vec4(0.96f, 0.86f, 0.6f, 1.0f)),
      recipe.Colour("rock", Vec4(0.55f, 0.55f, 0.58f, 1.0f)),
      recipe.Colour("shallow", Vec4(0.36f, 0.8f, 0.86f, 1.0f)), recipe.Colour("sea", Vec4(0.1f, 0.38f, 0.7f, 1.0f))};
  const float lip = recipe.Number("lip", 0.04f);
  const float slope = recipe.Number("slope", 1.1f);
  const float shallows = recipe.Number("shallows", 2.6f);
  if (slope <= 0.0f || shallows < 0.0f || lip < 0.0f) {
    error = "an island needs slope > 0, shallows >= 0 and lip >= 0";
    return std::nullopt;
  }
  const int seed = shape.seed;
  auto shore = [&](float a) { return shape.ShoreRadius(a); };
  auto grassEdge = [&](float a) { return shape.ShoreRadius(a) - shape.BeachWidth(a); };
  auto flat = [](float y) { return [y](float) { return y; }; };

  MeshData mesh;
  ColouredMeshWriter w(mesh);

  // The meadow: a fan of rings from the centre to the grass edge, each facet a shade apart.
  const float fractions[] = {0.3f, 0.55f, 0.8f, 1.0f};
  std::vector<Ring> meadow;
  for (float f : fractions) meadow.push_back(MakeRing([&](float a) { return grassEdge(a) * f; }, flat(lip)));
  // The middle is one even colour (its long thin facets would streak); further out, patches a few facets
  // wide differ a shade, as a mown meadow does.
  const Vec3 centre(0.0f, lip, 0.0f);
  for (int i = 0; i < kSegments; ++i) {
    const int j = (i + 1) % kSegments;
    w.Triangle(centre, meadow[0].points[i], meadow[0].points[j], palette.grass);
  }
  for (std::size_t r = 0; r + 1 < meadow.size(); ++r) {
    Band(w, meadow[r], meadow[r + 1], [&](int i, int half, float) {
      return Jitter(palette.grass, (i * 2 + half) / 5, static_cast<int>(r), seed, 0.035f);
    });
  }
  // The lip where the grass steps down onto the sand (darker, it faces sideways).
  const Ring grassFoot = MakeRing(grassEdge, flat(0.0f));
  Band(
      w, meadow.back(), grassFoot, [&](int, int, float) { return palette.grass * Vec4(0.78f, 0.78f, 0.78f, 1.0f); },
      Vec3(0.0f));

  // The beach, turning to rock along a cliff.
  auto beachColour = [&](float a) { return Mix(palette.sand, palette.rock, shape.Cliffness(a)); };
  const Ring beachMiddle = MakeRing([&](float a) { return (grassEdge(a) + shore(a)) * 0.5f; }, flat(0.0f));
  const Ring shoreline = MakeRing(shore, flat(0.0f));
  Band(w, grassFoot, beachMiddle,
       [&](int i, int half, float a) { return Jitter(beachColour(a), i * 2 + half, 11, seed, 0.03f); });
  Band(w, beachMiddle, shoreline,
       [&](int i, int half, float a) { return Jitter(beachColour(a), i * 2 + half, 12, seed, 0.03f); });

  // The wet slope into the water: darker sand, or a steep rock face on a cliff.
  const float slopeFoot = kShallowsLevel - 0.12f;
  const Ring slopeEnd =
      MakeRing([&](float a) { return shore(a) + slope * (1.0f - 0.85f * shape.Cliffness(a)); }, flat(slopeFoot));
  Band(
      w, shoreline, slopeEnd,
      [&](int i, int half, float a) {
        return Jitter(beachColour(a) * Vec4(0.82f, 0.8f, 0.78f, 1.0f), i * 2 + half, 13, seed, 0.04f);
      },
      Vec3(0.0f));

  // The shallows, from just inside where the slope meets the water out to the sea's colour, and the skirt.
  const float wet = (0.0f - kShallowsLevel) / (0.0f - slopeFoot);
  const Ring waterEdge =
      MakeRing([&](float a) { return shore(a) + 0.9f * wet * slope * (1.0f - 0.85f * shape.Cliffness(a)); },
               flat(kShallowsLevel));
  const Ring waterMiddle =
      MakeRing([&](float a) { return shore(a) + slope + shallows * 0.45f; }, flat(kShallowsLevel));
  const Ring waterOuter = MakeRing([&](float a) { return shore(a) + slope + shallows; }, flat(kShallowsLevel));
  // A gentle slope under the sea plane rather than a wall: seen edge-on a wall would draw a dark seam.
  const Ring skirt = MakeRing([&](float a) { return shore(a) + slope + shallows + 1.5f; }, flat(kSeaLevel));
  const Vec4 midWater = Mix(palette.shallow, palette.sea, 0.35f);
  GradientBand(w, waterEdge, waterMiddle, palette.shallow, midWater);
  GradientBand(w, waterMiddle, waterOuter, midWater, palette.sea);
  Band(w, waterOuter, skirt, [&](int, int, float) { return palette.sea; });
  w.Finish();
  return mesh;
}

std::optional<MeshData> BuildShoreFoam(MeshRecipe& recipe, std::string& error) {
  const std::optional<IslandShape> found = IslandShape::FromRecipe(recipe, error);
  if (!found) return std::nullopt;
  const IslandShape& shape = *found;
  const float offset = recipe.Number("offset", 0.55f);
  const float width = recipe.Number("width", 0.45f);
  const float gaps = recipe.Number("gaps", 0.25f);
  const Vec4 colour = recipe.Colour("colour", Vec4(1.0f));
  if (width <= 0.0f || gaps < 0.0f || gaps > 0.9f) {
    error = "foam needs width > 0 and gaps within 0..0.9";
    return std::nullopt;
  }
  const float y = kShallowsLevel + 0.02f;
  const Ring inner = MakeRing([&](float a) { return shape.ShoreRadius(a) + offset; }, [y](float) { return y; });
  const Ring outer = MakeRing(
      [&](float a) {
        // The band swells and thins along the shore, so that it reads as surf rather than a drawn line.
        return shape.ShoreRadius(a) + offset +
               width * (0.55f + 0.9f * Hash01(static_cast<int>(a * 3.0f), 5, shape.seed));
      },
      [y](float) { return y; });
  MeshData mesh;
  ColouredMeshWriter w(mesh);
  for (int i = 0; i < kSegments; ++i) {
    // Runs of open water between patches of foam: one choice per three segments.
    if (Hash01(i / 3, 9, shape.seed) < gaps) continue;
    const int j = (i + 1) % kSegments;
    w.Triangle(inner.points[i], outer.points[i], outer.points[j], colour);
    w.Triangle(inner.points[i], outer.points[j], inner.points[j], colour);
  }
  w.Finish();
  return mesh;
}

}  // namespace isles
