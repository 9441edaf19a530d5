/*
 * Builds a small fixed scene for the frontend tests: two islands with props, a particle burst, a
 * progress ring in the world and an overlay HUD. Shape makes each solid prop from a primitive mesh
 * and Element places the HUD's rectangles, while BuildIslandScene supplies the numbers, so
 * repeated builds have the same layout. The props cover different kinds of drawing, among them
 * opaque, tiled, half-transparent, particle and UI. The world holds the nodes, and the returned
 * scene gives access to the money label, which is usable only while that world lives.
 */
#include "tests/app/frontend/IslandScene.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"

namespace frontendtest {
namespace {

using engine::Color;
using engine::PrimitiveMesh;
using engine::Vec2;
using engine::Vec3;

// Position and scale are local values, which for a node without a parent are also its world
// values. The renderer is returned so that a caller can go on to change its material or rotation.
engine::MeshRenderer& Shape(engine::World& world, const char* name, PrimitiveMesh mesh, Vec3 position, Vec3 scale,
                            Color color, engine::SceneNode* parent = nullptr) {
  engine::SceneNode& node = world.CreateNode(name, parent);
  node.SetLocalPosition(position);
  node.SetLocalScale(scale);
  auto& renderer = node.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.GetMaterial().color = color;
  return renderer;
}

void Tree(engine::World& world, Vec3 at, float height) {
  Shape(world, "Trunk", PrimitiveMesh::Cylinder, at + Vec3(0, 0.4f * height, 0), Vec3(0.3f, 0.4f * height, 0.3f),
        {0.55f, 0.36f, 0.2f});
  Shape(world, "Crown", PrimitiveMesh::Cone, at + Vec3(0, 1.55f * height, 0), Vec3(1.5f, 1.9f * height, 1.5f),
        {0.24f, 0.66f, 0.3f});
}

// Radius 7 gives the sand a width scale of 14 and the grass 12.6, so a rim of sand stays visible
// around the grass. The grass is also centred higher, at 0.02 against -0.45, so that the sand does
// not cover it.
void Island(engine::World& world, Vec3 at, float radius) {
  Shape(world, "Sand", PrimitiveMesh::Cylinder, at + Vec3(0, -0.45f, 0), Vec3(radius * 2.0f, 0.45f, radius * 2.0f),
        {0.96f, 0.86f, 0.6f});
  Shape(world, "Grass", PrimitiveMesh::Cylinder, at + Vec3(0, 0.02f, 0), Vec3(radius * 1.8f, 0.1f, radius * 1.8f),
        {0.5f, 0.8f, 0.36f});
}

// Both anchors are the same point, so `size` is the element's plain size and `position` is the
// offset from that point to the pivot.
engine::RectTransform& Element(engine::World& world, const char* name, engine::SceneNode& parent, Vec2 anchor,
                               Vec2 pivot, Vec2 position, Vec2 size) {
  auto& rect = world.CreateNode(name, &parent).AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

}  // namespace

IslandScene BuildIslandScene(engine::World& world) {
  IslandScene scene;
  engine::SceneNode& cameraNode = world.CreateNode("Main Camera");
  cameraNode.SetTag("MainCamera");
  cameraNode.SetPosition({3.0f, 17.0f, -14.0f});
  // Aimed after being placed, because the direction depends on where the camera stands.
  cameraNode.LookAt({4.0f, 0.0f, 4.0f});
  cameraNode.AddComponent<engine::Camera>().fieldOfView = 55.0f;

  Island(world, {0, 0, 0}, 7.0f);
  // The centres are about 17 apart and the radii add up to 12, which leaves a gap of about 5
  // between the islands.
  Island(world, {13, 0, 11}, 5.0f);
  // The first row stands on the large island and the second on the small one, all within the
  // grass.
  const Vec3 trees[] = {{-4, 0, 3},  {-5, 0, -1},   {-2.5f, 0, 5}, {3.5f, 0, 4.5f},
                        {11, 0, 13}, {14, 0, 8.5f}, {15.5f, 0, 12}};
  // Height follows z for a little variety: 0.98 at z = -1 and 1.26 at z = 13.
  for (const Vec3& t : trees) Tree(world, t, 1.0f + 0.02f * t.z);
  Shape(world, "Rock", PrimitiveMesh::Sphere, {4.5f, 0.3f, -2.0f}, {1.4f, 1.0f, 1.2f}, {0.6f, 0.62f, 0.66f});
  Shape(world, "Rock", PrimitiveMesh::Sphere, {5.4f, 0.2f, -0.9f}, {0.8f, 0.6f, 0.8f}, {0.55f, 0.57f, 0.6f});
  // A hut: walls and a four-sided roof.
  Shape(world, "Hut", PrimitiveMesh::Box, {-1.0f, 0.9f, -3.5f}, {2.6f, 1.8f, 2.2f}, {0.95f, 0.72f, 0.45f});
  engine::MeshRenderer& roof =
      Shape(world, "Roof", PrimitiveMesh::Cone, {-1.0f, 2.4f, -3.5f}, {3.6f, 1.3f, 3.2f}, {0.85f, 0.3f, 0.25f});
  // The turn puts the cone's 3.6 and 3.2 widths along the hut's diagonals instead of along its
  // walls.
  roof.GetNode().SetLocalEulerAngles({0, 45, 0});
  // A money pile: one box whose top shows one note per tile.
  engine::MeshRenderer& money =
      Shape(world, "Money", PrimitiveMesh::Box, {1.8f, 0.35f, -1.2f}, {1.2f, 0.5f, 0.8f}, {1, 1, 1});
  money.GetMaterial().SetMainTexture("money");
  // Three by two repeats show six notes on the top.
  money.GetMaterial().SetMainTextureScale({3, 2});
  Shape(world, "Player", PrimitiveMesh::Capsule, {0.5f, 1.0f, 1.0f}, {0.8f, 0.5f, 0.8f}, {1.0f, 0.55f, 0.2f});
  // The alpha of 0.5 shows only if the slab is blended, and the transparent queue is enough to ask
  // for that.
  Shape(world, "Site", PrimitiveMesh::Box, {10.5f, 0.06f, 8.0f}, {2.4f, 0.1f, 2.4f}, {1.0f, 1.0f, 1.0f, 0.5f})
      .GetMaterial()
      .renderQueue = engine::Material::kTransparentQueue;

  engine::SceneNode& sparkle = world.CreateNode("Sparkle");
  // Same x and z as the player, so the sparkle appears above its head.
  sparkle.SetPosition({0.5f, 2.2f, 1.0f});
  auto& effect = sparkle.AddComponent<engine::ParticleEffect>();
  effect.burstCount = 12;
  effect.startSpeed = 1.5f;
  effect.startSize = 0.35f;
  // A particle lives for two seconds, so a picture meant to show the sparkle must be taken within
  // that time of the burst.
  effect.startLifetime = 2.0f;
  effect.shape = engine::ParticleEffect::Shape::Sphere;
  effect.startColor = {1.0f, 0.95f, 0.5f, 1.0f};
  effect.texture = "sparkle";

  // A world-space progress ring lying over the build site.
  engine::SceneNode& ringCanvas = world.CreateNode("SiteCanvas");
  ringCanvas.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
  // The site slab is 0.1 thick around y = 0.06, so its top is at 0.11. The ring floats 0.04 above
  // it, which keeps the two surfaces from flickering through each other.
  ringCanvas.SetPosition({10.5f, 0.15f, 8.0f});
  // A canvas stands upright by default; a quarter turn about x lays it flat.
  ringCanvas.SetEulerAngles({90, 0, 0});
  // Turns canvas units into world units: the ring's 160 become 3.2, a little wider than the 2.4 of
  // the site.
  ringCanvas.SetLocalScale(Vec3(0.02f));
  auto& ring = world.CreateNode("Ring", &ringCanvas).AddComponent<engine::ImageElement>();
  ring.GetRectTransform().SetSizeDelta({160, 160});
  ring.sprite = "ring";
  ring.type = engine::ImageElement::Type::Filled;
  // The fill amount works together with the Filled type above and shows 65% of the ring.
  ring.SetFillAmount(0.65f);
  ring.color = {0.3f, 0.9f, 0.4f, 1.0f};

  // The overlay: a money counter at the top left and a button at the bottom right.
  engine::SceneNode& hud = world.CreateNode("Hud");
  auto& canvas = hud.AddComponent<engine::Canvas>();
  canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
  // The HUD's sizes and positions below are meant for this resolution. On a 540 x 960 screen both
  // axes ask for half, so everything is drawn at half size.
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0.5f;
  // Anchor and pivot at the top left put the panel 40 in from the left and 50 down from the top.
  engine::RectTransform& panel = Element(world, "MoneyPanel", hud, {0, 1}, {0, 1}, {40, -50}, {380, 120});
  auto& panelImage = panel.GetNode().AddComponent<engine::ImageElement>();
  panelImage.sprite = "rounded";
  panelImage.type = engine::ImageElement::Type::Sliced;
  panelImage.color = {0.1f, 0.12f, 0.2f, 0.75f};
  auto& coin = Element(world, "Coin", panel.GetNode(), {0, 0.5f}, {0, 0.5f}, {14, 0}, {92, 92})
                   .GetNode()
                   .AddComponent<engine::ImageElement>();
  coin.sprite = "coin";
  engine::RectTransform& textRect =
      Element(world, "MoneyText", panel.GetNode(), {0, 0.5f}, {0, 0.5f}, {124, 0}, {240, 100});
  // The coin ends at 14 + 92 = 106 and the text starts at 124, so they keep 18 apart. The text box
  // ends at 364, inside the panel's 380.
  auto& text = textRect.GetNode().AddComponent<engine::TextLabel>();
  text.text = "1234";
  text.fontSize = 72.0f;
  text.alignment = engine::Alignment::MiddleLeft;
  text.color = {1, 1, 1, 1};
  scene.moneyText = &text;

  // Anchor and pivot {1, 1} place this button 40 in from the right and 50 down from the top, level
  // with the money panel.
  engine::RectTransform& settings = Element(world, "Settings", hud, {1, 1}, {1, 1}, {-40, -50}, {120, 120});
  auto& settingsImage = settings.GetNode().AddComponent<engine::ImageElement>();
  settingsImage.sprite = "button";
  settingsImage.type = engine::ImageElement::Type::Sliced;
  settingsImage.color = {0.35f, 0.6f, 0.95f, 1};
  settings.GetNode().AddComponent<engine::Button>();
  auto& gear = Element(world, "Gear", settings.GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {80, 80})
                   .GetNode()
                   .AddComponent<engine::ImageElement>();
  gear.sprite = "gear";
  // The gear lies over the button's image and would otherwise be what a tap lands on.
  gear.raycastTarget = false;
  return scene;
}

}  // namespace frontendtest
