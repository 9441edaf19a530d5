/*
 * Reads an island's outline from a recipe and answers questions about it by angle: how far out the
 * shore lies, how wide the sand is and how rocky the edge is. FromRecipe fills and checks the
 * fields, and the const queries then derive their answers from them without storing anything. The
 * same seed and angle therefore give the same coastline to whoever asks.
 */
#include "app/frontend/IslandShape.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/ColouredMeshWriter.h"

namespace isles {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;

// A smooth seeded curve around the circle in [0, 1]: a few sines of whole frequencies, so that it closes.
float Swing(float angleDegrees, int seed) {
  constexpr int kFrequencies[] = {2, 3, 5, 8};
  constexpr float kAmplitudes[] = {1.0f, 0.7f, 0.4f, 0.2f};
  float sum = 0.0f, total = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const float phase = Hash01(kFrequencies[i], 7, seed) * 2.0f * kPi;
    sum += kAmplitudes[i] * std::sin(static_cast<float>(kFrequencies[i]) * angleDegrees * kDegrees + phase);
    total += kAmplitudes[i];
  }
  // The sum lies within ±2.3, the total of the amplitudes, so dividing by it keeps the result in
  // 0..1.
  return 0.5f + 0.5f * sum / total;
}

// 1 in the middle of the arc, easing to 0 at its ends.
float ArcWeight(const IslandShape::Arc& arc, float angleDegrees) {
  // Takes the shorter way round the circle: an arc at 10 seen from 350 differs by 340, which
  // becomes 20.
  float d = std::fmod(std::abs(angleDegrees - arc.angle), 360.0f);
  d = std::min(d, 360.0f - d);
  if (arc.halfWidth <= 0.0f || d >= arc.halfWidth) return 0.0f;
  return 0.5f + 0.5f * std::cos(kPi * d / arc.halfWidth);
}

bool ReadArcs(MeshRecipe& recipe, const char* key, bool amountRequired, std::vector<IslandShape::Arc>& arcs,
              std::string& error) {
  for (const std::vector<float>& list : recipe.Lists(key)) {
    if (list.size() < 2 || list.size() > 3 || (amountRequired && list.size() != 3)) {
      error = std::string("'") + key + "' takes angle/halfWidth" + (amountRequired ? "/metres" : "[/strength]");
      return false;
    }
    // A cliff given without a strength gets 1; a bulge cannot get here without its metres.
    arcs.push_back({list[0], list[1], list.size() == 3 ? list[2] : 1.0f});
  }
  return true;
}

}  // namespace

std::optional<IslandShape> IslandShape::FromRecipe(MeshRecipe& recipe, std::string& error) {
  IslandShape shape;
  shape.radius = recipe.Number("radius", shape.radius);
  shape.wobble = recipe.Number("wobble", shape.wobble);
  shape.beach = recipe.Number("beach", shape.beach);
  shape.seed = static_cast<int>(recipe.Number("seed", static_cast<float>(shape.seed)));
  if (!ReadArcs(recipe, "bulge", true, shape.bulges, error) ||
      !ReadArcs(recipe, "cliff", false, shape.cliffs, error))
    return std::nullopt;
  if (shape.radius <= 0.0f || shape.wobble < 0.0f || shape.beach < 0.0f || shape.beach >= shape.radius) {
    error = "an island needs radius > 0, wobble >= 0 and 0 <= beach < radius";
    return std::nullopt;
  }
  return shape;
}

float IslandShape::ShoreRadius(float angleDegrees) const {
  float r = radius + wobble * Swing(angleDegrees, seed);
  for (const Arc& bulge : bulges) r += std::max(bulge.amount, 0.0f) * ArcWeight(bulge, angleDegrees);
  return r;
}

float IslandShape::BeachWidth(float angleDegrees) const {
  // Varies the sand from 0.65 to 1.35 times `beach`. The shifted seed keeps its width from
  // swinging in step with the shore.
  const float sandy = beach * (0.65f + 0.7f * Swing(angleDegrees, seed + 101));
  // On rock the grass runs almost to the edge.
  return sandy + (0.35f - sandy) * Cliffness(angleDegrees);
}

float IslandShape::Cliffness(float angleDegrees) const {
  float c = 0.0f;
  for (const Arc& cliff : cliffs)
    c = std::max(c, std::clamp(cliff.amount, 0.0f, 1.0f) * ArcWeight(cliff, angleDegrees));
  return c;
}

engine::Vec3 IslandShape::Direction(float angleDegrees) {
  return engine::Vec3(std::cos(angleDegrees * kDegrees), 0.0f, -std::sin(angleDegrees * kDegrees));
}

// An upper bound: it adds up the bulges as if they peaked at one angle together with the wobble,
// so separate headlands reach less far.
float IslandShape::MaxShoreRadius() const {
  float r = radius + wobble;
  for (const Arc& bulge : bulges) r += std::max(bulge.amount, 0.0f);
  return r;
}

}  // namespace isles
