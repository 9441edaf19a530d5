/*
 * Turns a text recipe into a vertex-coloured triangle mesh. BuildProceduralMesh parses the name,
 * hands the recipe to the builder of its kind, and returns a mesh only if the parsing, the builder
 * and a last check of the recipe all succeed. The rock and the gull are built here by passing
 * triangles, each with a colour and an outward direction, to a ColouredMeshWriter that is finished
 * at the end. The rock draws its variation from a hash of the seed and a corner or face index, so
 * the order in which Icosphere creates corners and faces is part of its look.
 */
#include "app/frontend/ProceduralMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "app/frontend/ColouredMeshWriter.h"
#include "app/frontend/IslandMeshes.h"
#include "app/frontend/MeshRecipe.h"

namespace isles {
namespace {

using engine::Vec3;
using engine::Vec4;

// An icosahedron split once: 42 corners, 80 faces, round enough for a boulder once its corners are pushed about.
void Icosphere(std::vector<Vec3>& corners, std::vector<std::array<int, 3>>& faces) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  corners = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
             {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (Vec3& c : corners) c = glm::normalize(c);
  const std::vector<std::array<int, 3>> base = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  std::map<std::pair<int, int>, int> middles;
  auto middle = [&](int a, int b) {
    // The key ignores direction because two faces sharing an edge walk it opposite ways: 0 to 11
    // and 11 to 0 both look up (0, 11) and get one corner. With two separate corners, BuildRock
    // would push them by different amounts and open a crack.
    const std::pair<int, int> key(std::min(a, b), std::max(a, b));
    if (auto it = middles.find(key); it != middles.end()) return it->second;
    corners.push_back(glm::normalize(corners[a] + corners[b]));
    return middles[key] = static_cast<int>(corners.size() - 1);
  };
  faces.clear();
  for (const auto& f : base) {
    const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
    // The three corner triangles and the middle one keep the winding of the face they replace.
    faces.push_back({f[0], ab, ca});
    faces.push_back({f[1], bc, ab});
    faces.push_back({f[2], ca, bc});
    faces.push_back({ab, bc, ca});
  }
}

std::optional<MeshData> BuildRock(MeshRecipe& recipe, std::string& error) {
  const int seed = static_cast<int>(recipe.Number("seed", 1.0f));
  const float rough = recipe.Number("rough", 0.28f);
  const float height = recipe.Number("height", 0.8f);
  const Vec4 colour = recipe.Colour("colour", Vec4(0.58f, 0.58f, 0.6f, 1.0f));
  // With a hash within 0..1, the limit on rough keeps the push at 0.4 or more, so no corner
  // crosses the centre.
  if (rough < 0.0f || rough > 0.6f || height <= 0.0f) {
    error = "a rock needs rough within 0..0.6 and height > 0";
    return std::nullopt;
  }
  std::vector<Vec3> corners;
  std::vector<std::array<int, 3>> faces;
  Icosphere(corners, faces);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // Spreads the hash over -1..1: with rough 0.28, a hash of 0 gives 0.72, 0.5 gives 1 and 1
    // gives 1.28.
    const float push = 1.0f + rough * (Hash01(static_cast<int>(i), 3, seed) * 2.0f - 1.0f);
    Vec3 p = corners[i] * 0.5f * push;
    // The floor comes after the height scale, so the depth below ground does not grow with height:
    // an unpushed bottom corner at -0.5 becomes -0.4 at height 0.8 and is lifted to -0.12.
    p.y = std::max(p.y * height, -0.12f);  // sits flat, a little sunk into the ground
    corners[i] = p;
  }
  MeshData mesh;
  ColouredMeshWriter w(mesh);
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const Vec3 a = corners[faces[f][0]], b = corners[faces[f][1]], c = corners[faces[f][2]];
    // Measured from y = -0.1, just above the flat underside at -0.12, so a face lying in the
    // underside still gets a direction that points down.
    const Vec3 outward = (a + b + c) / 3.0f - Vec3(0.0f, -0.1f, 0.0f);
    const float shade = 0.88f + 0.22f * Hash01(static_cast<int>(f), 4, seed);
    w.Triangle(a, b, c, Vec4(glm::min(Vec3(colour) * shade, Vec3(1.0f)), 1.0f), outward);
  }
  w.Finish();
  return mesh;
}

std::optional<MeshData> BuildGull(MeshRecipe& recipe, std::string&) {
  const Vec4 body = recipe.Colour("body", Vec4(0.97f, 0.97f, 0.95f, 1.0f));
  const Vec4 wing = recipe.Colour("wing", Vec4(0.88f, 0.9f, 0.93f, 1.0f));
  const Vec4 tip = recipe.Colour("tip", Vec4(0.25f, 0.27f, 0.3f, 1.0f));
  MeshData mesh;
  ColouredMeshWriter w(mesh);
  // The body: a slim double pyramid from the beak back to the tail.
  const Vec3 nose(0, 0, 0.3f), tail(0, 0.03f, -0.28f), top(0, 0.07f, 0.02f), bottom(0, -0.06f, 0.02f);
  const Vec3 left(-0.07f, 0, 0.02f), right(0.07f, 0, 0.02f);
  // The loops mix the winding of the eight faces, so each passes its own centre as the outward
  // direction; that works because the body encloses the origin.
  for (const Vec3& end : {nose, tail})
    for (const Vec3& side : {left, right})
      for (const Vec3& cap : {top, bottom}) w.Triangle(end, side, cap, body, (end + side + cap) / 3.0f);
  // Each wing: a broad inner part raised a little (the glide's dihedral) and a dark tip, seen from both sides.
  for (float s : {-1.0f, 1.0f}) {
    const Vec3 rootFront(0.05f * s, 0.03f, 0.1f), rootBack(0.05f * s, 0.03f, -0.08f);
    const Vec3 elbowFront(0.34f * s, 0.1f, 0.06f), elbowBack(0.32f * s, 0.1f, -0.1f);
    const Vec3 wingTip(0.56f * s, 0.14f, -0.1f);
    // The scene pass culls back faces, so each wing surface is emitted twice, once facing up and
    // once facing down.
    for (float face : {1.0f, -1.0f}) {
      const Vec3 up(0.0f, face, 0.0f);
      w.Quad(rootFront, elbowFront, elbowBack, rootBack, wing, up);
      w.Triangle(elbowFront, wingTip, elbowBack, tip, up);
    }
  }
  w.Finish();
  return mesh;
}

}  // namespace

std::optional<MeshData> BuildProceduralMesh(std::string_view name, std::string& error) {
  std::optional<MeshRecipe> recipe = MeshRecipe::Parse(name, error);
  if (!recipe) return std::nullopt;
  std::optional<MeshData> mesh;
  const std::string& kind = recipe->Kind();
  if (kind == "Island") {
    mesh = BuildIslandGround(*recipe, error);
  } else if (kind == "Foam") {
    mesh = BuildShoreFoam(*recipe, error);
  } else if (kind == "Rock") {
    mesh = BuildRock(*recipe, error);
  } else if (kind == "Gull") {
    mesh = BuildGull(*recipe, error);
  } else {
    error = "no mesh kind '" + kind + "' (Island, Foam, Rock, Gull)";
    return std::nullopt;
  }
  if (!mesh) return std::nullopt;
  // Asked only after the builder has read its keys from the recipe; a finished mesh is still
  // dropped when the recipe reports a problem.
  if (std::string problems = recipe->Problems(); !problems.empty()) {
    error = std::move(problems);
    return std::nullopt;
  }
  return mesh;
}

}  // namespace isles
