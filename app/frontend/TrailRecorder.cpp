/*
 * Keeps a short history of positions per trail and turns it into a camera-facing ribbon of quads
 * each frame. Update finds or creates a trail's state by object id, lets Record drop and add
 * points, then has Draw append the ribbon to the sprite stream. Recording comes first so that
 * expired or cleared points are gone before anything is drawn. A frame counter stamped on each
 * state shows which trails were absent from the list.
 */
#include "app/frontend/TrailRecorder.h"

#include <algorithm>

#include "app/frontend/SpriteAtlas.h"
#include "app/frontend/SpriteStream.h"
#include "engine/core/SceneNode.h"
#include "engine/render/Trail.h"

namespace isles {
namespace {

engine::Vec4 Lerp(const engine::Color& a, const engine::Color& b, float t) {
  return glm::mix(engine::Vec4(a.r, a.g, a.b, a.a), engine::Vec4(b.r, b.g, b.b, b.a), t);
}

}  // namespace

void TrailRecorder::Update(const std::vector<engine::Trail*>& trails, double now, const engine::Vec3& cameraPosition,
                           SpriteAtlas& sprites, SpriteStream& out) {
  ++frame_;
  for (const engine::Trail* trail : trails) {
    State& state = states_[trail->GetObjectId()];
    state.seenFrame = frame_;
    // A fresh state's empty name equals an empty texture name, so the comparison alone would skip
    // the first lookup; `resolved` forces it.
    if (!state.resolved || state.spriteName != trail->texture) {
      state.resolved = true;
      state.spriteName = trail->texture;
      state.sprite =
          sprites.Find(trail->texture.empty() ? std::string_view("white") : std::string_view(trail->texture));
    }
    Record(*trail, state, now);
    Draw(*trail, state, now, cameraPosition, sprites, out);
  }
  // A trail left out of the list for even one update loses its points and starts afresh when it
  // returns.
  std::erase_if(states_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
}

void TrailRecorder::Record(const engine::Trail& trail, State& state, double now) {
  if (state.clearGeneration != trail.GetClearGeneration()) {
    state.clearGeneration = trail.GetClearGeneration();
    state.points.clear();
  }
  const double life = std::max(0.0f, trail.time);
  std::erase_if(state.points, [&](const Point& p) { return now - p.time > life; });
  // A stopped trail gains no points, but those it has keep ageing out above, so the ribbon shrinks
  // away.
  if (!trail.IsPlaying()) return;
  const engine::Vec3 here = trail.GetNode().GetPosition();
  if (state.points.empty() || glm::length(here - state.points.back().position) >= trail.minVertexDistance) {
    // At the cap the oldest point makes room, which shortens the tail instead of blocking new
    // points.
    if (state.points.size() >= kMaxPoints) state.points.erase(state.points.begin());
    state.points.push_back({here, now});
  }
}

void TrailRecorder::Draw(const engine::Trail& trail, const State& state, double now,
                         const engine::Vec3& cameraPosition, SpriteAtlas& sprites, SpriteStream& out) const {
  if (state.points.empty()) return;
  // The floor keeps the age division finite when `time` is zero.
  const float life = std::max(1e-4f, trail.time);
  const SpriteAtlas::Sprite& sprite = sprites.Get(state.sprite);
  // The ribbon's spine, newest first: the node itself while it emits, then the recorded points.
  const bool head = trail.IsPlaying();
  const std::size_t count = state.points.size() + (head ? 1 : 0);
  // A ribbon needs two spine points; this also keeps `count - 1` below from being zero.
  if (count < 2) return;
  auto spine = [&](std::size_t i, engine::Vec3& p, float& age) {
    if (head && i == 0) {
      p = trail.GetNode().GetPosition();
      age = 0.0f;
      return;
    }
    // Points are stored oldest first, so the index is reversed. With a head and 3 points, i = 1
    // reads index 2 and i = 3 reads index 0.
    const Point& point = state.points[state.points.size() - 1 - (i - (head ? 1 : 0))];
    p = point.position;
    age = std::clamp(static_cast<float>((now - point.time) / life), 0.0f, 1.0f);
  };
  engine::Vec3 prevLeft{}, prevRight{};
  std::uint32_t prevColor = 0;
  float prevV = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    engine::Vec3 p, neighbour;
    float age = 0.0f, unusedAge = 0.0f;
    spine(i, p, age);
    spine(i + 1 < count ? i + 1 : i - 1, neighbour, unusedAge);
    // Both branches point towards the newer end. The last point has no older neighbour and uses
    // the newer one, so the subtraction is swapped; otherwise left and right would trade places
    // there and twist the ribbon.
    engine::Vec3 along = i + 1 < count ? p - neighbour : neighbour - p;
    engine::Vec3 side = glm::cross(along, cameraPosition - p);
    const float sideLength = glm::length(side);
    // The cross product vanishes when the ribbon points straight at the camera or two points
    // coincide, as the head and a point recorded this frame do. A fixed up vector then avoids
    // dividing by zero.
    side = sideLength > 1e-6f ? side / sideLength : engine::Vec3(0, 1, 0);
    // Half the width goes to each side: widths 1 to 0 at age 0.25 give 0.75, so 0.375 either way.
    const float width = glm::mix(trail.startWidth, trail.endWidth, age) * 0.5f;
    const engine::Vec3 left = p - side * width, right = p + side * width;
    const std::uint32_t color = PackColor(Lerp(trail.startColor, trail.endColor, age));
    const float v = static_cast<float>(i) / static_cast<float>(count - 1);
    if (i > 0) {
      const engine::Vec3 corners[4] = {prevLeft, left, right, prevRight};
      const engine::Vec2 uvs[4] = {{sprite.uvMin.x, glm::mix(sprite.uvMin.y, sprite.uvMax.y, prevV)},
                                   {sprite.uvMin.x, glm::mix(sprite.uvMin.y, sprite.uvMax.y, v)},
                                   {sprite.uvMax.x, glm::mix(sprite.uvMin.y, sprite.uvMax.y, v)},
                                   {sprite.uvMax.x, glm::mix(sprite.uvMin.y, sprite.uvMax.y, prevV)}};
      const std::uint32_t colors[4] = {prevColor, color, color, prevColor};
      out.Quad(corners, uvs, colors, SpriteMode::Sprite);
    }
    prevLeft = left;
    prevRight = right;
    prevColor = color;
    prevV = v;
  }
}

std::size_t TrailRecorder::PointCount(const engine::Trail& trail) const {
  // Uses find so that asking about an unknown trail does not create a state for it.
  const auto it = states_.find(trail.GetObjectId());
  return it != states_.end() ? it->second.points.size() : 0;
}

}  // namespace isles
