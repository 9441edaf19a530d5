/*
 * Checks the triangles AppendImage emits for filled, sliced, aspect-preserving and transformed
 * images. Each test describes a shape, draws it into a fresh stream and then measures the result
 * through its total area and the points it covers. The expectations therefore say little about how
 * a shape is split into triangles. The two measures complement each other: area tells how much is
 * drawn, coverage tells where.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "app/frontend/SpriteAtlas.h"
#include "app/frontend/UiGeometry.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Image = engine::ImageElement;
using isles::ImageShape;
using isles::SpriteStream;
using isles::UiPlacement;

// A rect is a corner and a size. This one has an area of 10000, so a fill amount times 10000 is
// the expected area.
const UiPlacement kSquare{engine::Mat4(1.0f), engine::Rect{Vec2(0.0f), Vec2(100.0f)}};

// The function-local static is built on first use and then shared by the tests.
isles::SpriteAtlas& Atlas() {
  static isles::SpriteAtlas atlas;
  return atlas;
}

SpriteStream Draw(const ImageShape& shape, const UiPlacement& at = kSquare, const char* sprite = "white") {
  SpriteStream out;
  isles::AppendImage(out, at, Atlas().Get(Atlas().Find(sprite)), shape, 0xffffffffu);
  return out;
}

float Area(const SpriteStream& s) {
  float area = 0.0f;
  const auto& v = s.Vertices();
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a(v[i].x, v[i].y), b(v[i + 1].x, v[i + 1].y), c(v[i + 2].x, v[i + 2].y);
    // Half the absolute cross product, so winding doesn't matter, but overlapping triangles count
    // twice. The corners (0,0), (100,0), (100,100) give 5000, half of the square.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

bool Covers(const SpriteStream& s, Vec2 p) {
  const auto& v = s.Vertices();
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a(v[i].x, v[i].y), b(v[i + 1].x, v[i + 1].y), c(v[i + 2].x, v[i + 2].y);
    const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    // The point is inside when it lies on the same side of all three edges. Both signs are
    // accepted because either winding may occur, and zero counts, so points on an edge are
    // covered.
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

ImageShape Filled(Image::FillMethod method, float amount, int origin = 0, bool clockwise = true) {
  ImageShape shape;
  shape.type = Image::Type::Filled;
  shape.fillMethod = method;
  shape.fillAmount = amount;
  shape.fillOrigin = origin;
  shape.fillClockwise = clockwise;
  return shape;
}

TEST(UiGeometry, ARadialFillCoversItsShareOfTheSquare) {
  // The sector is cut along the square's edges, so the covered share is not the swept angle's share
  // except at the corners' and the edges' middle angles — these amounts land on those.
  for (float amount : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
    // An amount of 0.125 sweeps 45 degrees from the middle of an edge to a corner, a triangle with
    // two sides of 50 and thus an area of 1250.
    EXPECT_NEAR(Area(Draw(Filled(Image::FillMethod::Radial360, amount))), 10000.0f * amount, 1.0f) << amount;
  }
}

TEST(UiGeometry, ARadialFillSweepsFromItsOriginInItsDirection) {
  struct Case {
    int origin;
    bool clockwise;
    Vec2 covered, uncovered;
  };
  // With y up, origins 0 to 3 are bottom, right, top and left. A clockwise quarter from the bottom
  // fills the lower left, so (25,25) is covered and (75,25) is not; counter-clockwise swaps the
  // two.
  const Case cases[] = {{0, true, {25, 25}, {75, 25}},  {0, false, {75, 25}, {25, 25}},
                        {1, true, {75, 25}, {75, 75}},  {2, true, {75, 75}, {25, 75}},
                        {3, false, {25, 25}, {25, 75}}, {3, true, {25, 75}, {25, 25}}};
  for (const Case& c : cases) {
    const SpriteStream s = Draw(Filled(Image::FillMethod::Radial360, 0.25f, c.origin, c.clockwise));
    EXPECT_TRUE(Covers(s, c.covered)) << "origin " << c.origin
                                      << (c.clockwise ? " clockwise" : " counter-clockwise");
    EXPECT_FALSE(Covers(s, c.uncovered))
        << "origin " << c.origin << (c.clockwise ? " clockwise" : " counter-clockwise");
  }
}

TEST(UiGeometry, LinearFillsGrowFromTheirOriginEdge) {
  struct Case {
    Image::FillMethod method;
    int origin;
    Vec2 covered, uncovered;
  };
  const Case cases[] = {{Image::FillMethod::Horizontal, 0, {10, 50}, {50, 50}},
                        {Image::FillMethod::Horizontal, 1, {90, 50}, {50, 50}},
                        {Image::FillMethod::Vertical, 0, {50, 10}, {50, 50}},
                        {Image::FillMethod::Vertical, 1, {50, 90}, {50, 50}}};
  for (const Case& c : cases) {
    // An amount of 0.3 leaves a strip 30 wide, 0 to 30 for origin 0 and 70 to 100 for origin 1, so
    // the centre stays uncovered.
    const SpriteStream s = Draw(Filled(c.method, 0.3f, c.origin));
    EXPECT_NEAR(Area(s), 3000.0f, 0.5f);
    EXPECT_TRUE(Covers(s, c.covered));
    EXPECT_FALSE(Covers(s, c.uncovered));
  }
  // Nothing at all may be emitted here, not even triangles without area.
  EXPECT_TRUE(Draw(Filled(Image::FillMethod::Horizontal, 0.0f)).Empty());
}

TEST(UiGeometry, ASlicedImageKeepsItsBorderWhileTheMiddleStretches) {
  ImageShape shape;
  shape.type = Image::Type::Sliced;
  const UiPlacement wide{engine::Mat4(1.0f), engine::Rect{Vec2(0.0f), Vec2(300.0f, 100.0f)}};
  const isles::SpriteAtlas::Sprite& sprite = Atlas().Get(Atlas().Find("rounded"));
  const float border = sprite.border * isles::kSliceUnitsPerSprite;
  const SpriteStream s = Draw(shape, wide, "rounded");
  std::set<int> xs;
  // Rounding to tenths merges nearly equal floats, so the set holds one entry for each distinct
  // column of vertices.
  for (const auto& v : s.Vertices()) xs.insert(static_cast<int>(std::lround(v.x * 10)));
  EXPECT_EQ(xs, (std::set<int>{0, static_cast<int>(std::lround(border * 10)),
                               static_cast<int>(std::lround((300 - border) * 10)), 3000}));
  // The full 300 by 100 shows that the slices leave no gap and don't overlap.
  EXPECT_NEAR(Area(s), 30000.0f, 1.0f);
}

TEST(UiGeometry, PreservingTheAspectDrawsTheLargestCentredSquare) {
  ImageShape shape;
  shape.preserveAspect = true;
  const UiPlacement wide{engine::Mat4(1.0f), engine::Rect{Vec2(-100.0f, -50.0f), Vec2(200.0f, 100.0f)}};
  const SpriteStream s = Draw(shape, wide);
  EXPECT_NEAR(Area(s), 10000.0f, 0.5f);
  EXPECT_TRUE(Covers(s, {0, 0}));
  // The square spans x from -50 to 50, so this point is inside the rect but outside the image.
  EXPECT_FALSE(Covers(s, {-75, 0}));
}

TEST(UiGeometry, TheNodesMatrixPlacesTheImage) {
  UiPlacement at = kSquare;
  // The scale applies first: x 0 to 100 becomes 0 to 200, then 10 to 210. In the reverse order the
  // offset would be doubled too, and z would come out as 10 instead of 5.
  at.toWorld = glm::translate(engine::Mat4(1.0f), Vec3(10, 20, 5)) * glm::scale(engine::Mat4(1.0f), Vec3(2.0f));
  const SpriteStream s = Draw(ImageShape{}, at);
  EXPECT_NEAR(Area(s), 40000.0f, 1.0f);
  EXPECT_TRUE(Covers(s, {205, 215}));
  EXPECT_EQ(s.Vertices()[0].z, 5.0f);
}

}  // namespace
