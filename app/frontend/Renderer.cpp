/*
 * Draws a whole frame by turning the world into lists and sending them to GL in a fixed order.
 * Render works out one camera view and one light matrix, uses both for culling and drawing, and
 * sends the scene, effects and world canvases to a target that is either the caller's framebuffer
 * or an offscreen one. A filter, if there is one, then resolves that image into the caller's
 * framebuffer before the overlay goes on top. RenderCatchUp is a separate, world-free path that
 * shares the overlay stream, so both clear it before filling it. Create has to succeed first;
 * until then both return an empty result.
 */
#include "app/frontend/Renderer.h"

#include <algorithm>

#include "app/frontend/UiGeometry.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/render/ImageFilter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneryMotion.h"

namespace isles {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The engine's camera space looks along +z with a left-handed world; GL looks down -z.
Mat4 ViewMatrix(const Vec3& position, const engine::Quat& rotation) {
  // The inverse takes world points into camera space, and the scale then negates z: a point 5
  // units ahead goes from z = 5 to z = -5, where glm's perspective expects it. The flip also
  // mirrors the picture, which is why SceneRenderer treats clockwise faces as front faces.
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

}  // namespace

// sprites_ and font_ are declared before uiPainter_ in the class, so they are already constructed
// when it receives them; keep that order.
Renderer::Renderer() : uiPainter_(sprites_, font_) {}
Renderer::~Renderer() = default;

bool Renderer::Create(const std::string& fontPath) {
  // The result is not checked here: the text code asks IsLoaded before it lays anything out. The
  // font comes before the texture cache, which is given both the sprites and the font.
  font_.Load(fontPath);
  textures_.Create(sprites_, font_);
  created_ = scene_.Create() && silhouettes_.Create() && spriteRenderer_.Create();
  // Without the filter's shader the frame is drawn unfiltered: the game stays playable.
  if (created_ && !post_.Create()) engine::Log::Warning("render", "no image filter shader; drawing unfiltered");
  return created_;
}

SceneView Renderer::ViewOf(engine::World& world, int width, int height) const {
  SceneView view;
  // The height is held to at least 1 so that the division is defined for an empty picture.
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const auto* registry = world.FindSystem<engine::CameraRegistry>();
  const engine::Camera* camera = registry != nullptr ? registry->FindMainCamera() : nullptr;
  float fov = 60.0f;
  if (camera != nullptr) {
    const engine::SceneNode& node = camera->GetNode();
    view.cameraPosition = node.GetPosition();
    view.view = camera->GetWorldToCameraMatrix();
    fov = camera->fieldOfView;
    view.nearClip = camera->nearClipPlane;
    view.farClip = camera->farClipPlane;
  } else {
    view.cameraPosition = Vec3(0.0f, 16.0f, -18.0f);
    // Minus the position is the direction from the camera to the origin, here (0, -16, 18). The
    // clip planes keep SceneView's own defaults in this branch.
    view.view = ViewMatrix(view.cameraPosition, engine::LookRotation(-view.cameraPosition));
  }
  // fov is the vertical angle in degrees; a wider picture shows more at the sides, not less at the
  // top and bottom.
  view.projection = glm::perspective(glm::radians(fov), aspect, view.nearClip, view.farClip);
  return view;
}

const engine::Material* Renderer::ImageFilterOf(engine::World& world) {
  const auto* registry = world.FindSystem<engine::CameraRegistry>();
  const engine::Camera* camera = registry != nullptr ? registry->FindMainCamera() : nullptr;
  if (camera == nullptr) return nullptr;
  const engine::SceneNode& node = camera->GetNode();
  // The first live filter that has a material wins. A filter without one does not end the search,
  // so a later filter on the same node can still apply.
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    const engine::Component& component = node.GetComponentAt(i);
    if (component.IsDestroyRequested()) continue;
    if (const auto* filter = dynamic_cast<const engine::ImageFilter*>(&component))
      if (const engine::Material* material = filter->FilterMaterial()) return material;
  }
  return nullptr;
}

void Renderer::BuildEffects(engine::World& world, const SceneView& view) {
  // Cleared before the early return, so a world without a RenderWorld does not show the last
  // frame's particles again.
  effects_.Clear();
  billboards_.clear();
  const auto* drawables = world.FindSystem<engine::RenderWorld>();
  if (drawables == nullptr) return;
  particles_.Update(drawables->Effects(), sprites_, billboards_);
  const Mat4 cameraToWorld = glm::inverse(view.view);
  // The first two columns of the camera's world matrix are its right and up axes; quads spanned by
  // them face the camera at any angle.
  const Vec3 right = Vec3(cameraToWorld[0]), up = Vec3(cameraToWorld[1]);
  const Vec3 eye = view.cameraPosition;
  // Farthest first, so nearer sprites are painted over farther ones. Squared distances give the
  // same order without a square root.
  std::sort(billboards_.begin(), billboards_.end(), [&](const Billboard& a, const Billboard& b) {
    return glm::dot(a.center - eye, a.center - eye) > glm::dot(b.center - eye, b.center - eye);
  });
  for (const Billboard& b : billboards_) {
    const Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
    const Vec3 corners[4] = {b.center - r - u, b.center - r + u, b.center + r + u, b.center + r - u};
    const SpriteAtlas::Sprite& sprite = sprites_.Get(b.sprite);
    effects_.Quad(corners, sprite.uvMin, sprite.uvMax, PackColor(b.color));
  }
  // Trails go into the same stream after the billboards, so one sprite draw covers both.
  trails_.Update(drawables->Trails(), world.GetTime().time, eye, sprites_, effects_);
}

void Renderer::BuildExtras(const OverlayExtras& extras) {
  if (extras.joystick) {
    const float r = extras.joystickRadius;
    const SpriteAtlas::Sprite& ring = sprites_.Get(sprites_.Find("ring_thin"));
    const SpriteAtlas::Sprite& disc = sprites_.Get(sprites_.Find("circle"));
    auto square = [&](Vec2 c, float half, const SpriteAtlas::Sprite& s, Vec4 color) {
      const Vec3 corners[4] = {Vec3(c.x - half, c.y - half, 0), Vec3(c.x - half, c.y + half, 0),
                               Vec3(c.x + half, c.y + half, 0), Vec3(c.x + half, c.y - half, 0)};
      overlay_.Quad(corners, s.uvMin, s.uvMax, PackColor(color));
    };
    // Painted in this order: dark disc, ring, then the knob on top. With a radius of 100 the
    // knob's is 42.
    square(extras.joystickCenter, r, disc, Vec4(0.0f, 0.0f, 0.0f, 0.18f));
    square(extras.joystickCenter, r, ring, Vec4(1.0f, 1.0f, 1.0f, 0.7f));
    square(extras.joystickKnob, r * 0.42f, disc, Vec4(1.0f, 1.0f, 1.0f, 0.85f));
  }
  if (!extras.stats.empty() && font_.IsLoaded()) {
    const float size = 15.0f * extras.uiScale, pad = 6.0f * extras.uiScale;
    statsLayout_.Build(font_, {extras.stats, size, engine::Alignment::UpperLeft, false, Vec2(0.0f)});
    // At uiScale 2 the padding is 12, so a text of 200 x 60 gets a panel of 224 x 84. Screen y
    // grows upwards and the text hangs from its top-left corner, so it is placed at (12, 72).
    const Vec2 box(statsLayout_.Size().x + 2 * pad, statsLayout_.Size().y + 2 * pad);
    const SpriteAtlas::Sprite& white = sprites_.Get(sprites_.White());
    // In the bottom-left corner: the HUD's counters take the top of the screen.
    const float top = box.y;
    const Vec3 panel[4] = {Vec3(0, 0, 0), Vec3(0, top, 0), Vec3(box.x, top, 0), Vec3(box.x, 0, 0)};
    overlay_.Quad(panel, white.uvMin, white.uvMax, PackColor(Vec4(0.0f, 0.0f, 0.0f, 0.55f)));
    const UiPlacement at{Mat4(1.0f), engine::Rect{Vec2(pad, top - pad), Vec2(0.0f)}};
    AppendText(overlay_, at, statsLayout_, PackColor(Vec4(1.0f)), false);
  }
}

FrameResult Renderer::Render(engine::World& world, int width, int height, const OverlayExtras& extras,
                             GLuint framebuffer) {
  FrameResult result;
  if (!created_ || width <= 0 || height <= 0) return result;
  const SceneView view = ViewOf(world, width, height);
  // The same matrix builds the light's culling frustum and is drawn with later, so the casters
  // chosen match what the shadow map covers.
  const Mat4 lightMatrix = SceneRenderer::LightMatrix(view, lighting_);

  DrawBatches::View cull;
  cull.cameraPosition = view.cameraPosition;
  cull.camera = Frustum(view.projection * view.view);
  cull.light = Frustum(lightMatrix);
  if (const auto* drawables = world.FindSystem<engine::RenderWorld>()) {
    // Decoration moves only where it is seen: the poses are set here, never in the game's frame.
    const double time = world.GetTime().time;
    // Has to run before the batches are built, so that they pick up this frame's poses.
    for (engine::SceneryMotion* motion : drawables->Motions()) motion->ApplyAt(time);
    batches_.Build(drawables->Renderers(), cull, textures_, scene_.Meshes());
    silhouettes_.Build(*drawables);
  } else {
    // An empty build and a clear replace the last frame's lists, which would otherwise be drawn
    // again.
    batches_.Build({}, cull, textures_);
    silhouettes_.Clear();
  }
  result.instances = static_cast<int>(batches_.Instances().size());

  // The camera's image goes offscreen only when a filter is to be applied; a plain copy would be the same
  // picture for one more pass.
  const engine::Material* filter = ImageFilterOf(world);
  GLuint cameraTarget = framebuffer;
  if (filter != nullptr) {
    const GLuint offscreen = post_.Begin(width, height);
    if (offscreen != 0) {
      cameraTarget = offscreen;
    } else {
      // Without an offscreen target the scene goes straight to the caller's framebuffer, and
      // dropping the filter skips the Apply call further down.
      filter = nullptr;
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, cameraTarget);
  glViewport(0, 0, width, height);
  // glClear obeys the write masks, and SceneRenderer may leave the stencil mask at a single bit,
  // so depth and stencil writes are fully opened before the clear.
  glDepthMask(GL_TRUE);
  // Clearing to the fog colour lets fully fogged geometry melt into the background.
  glClearColor(lighting_.fogColor.r, lighting_.fogColor.g, lighting_.fogColor.b, 1.0f);
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  result.drawCalls += scene_.Draw(batches_, view, lightMatrix, lighting_, textures_, cameraTarget, width, height);
  const Mat4 viewProjection = view.projection * view.view;
  result.drawCalls += silhouettes_.Draw(viewProjection);

  BuildEffects(world, view);
  result.drawCalls += spriteRenderer_.Draw(effects_, viewProjection, true, textures_);

  worldUi_.Clear();
  overlay_.Clear();
  uiItems_.clear();
  if (auto* ui = world.FindSystem<engine::UiSystem>()) {
    ui->CollectDrawList(uiItems_);
    // Splits one draw list in two: world canvases are drawn with the camera's matrix and pass
    // through the filter, while the overlay is drawn after it and stays unfiltered.
    uiPainter_.Build(uiItems_, overlay_, worldUi_, viewProjection,
                     Vec2(static_cast<float>(width), static_cast<float>(height)));
  }
  result.drawCalls += spriteRenderer_.Draw(worldUi_, viewProjection, true, textures_);
  // The overlay draw below names no target, so it relies on the caller's framebuffer being bound
  // once the filter is done.
  if (filter != nullptr) result.drawCalls += post_.Apply(FilterSettings::Of(*filter), framebuffer, width, height);
  BuildExtras(extras);
  // One unit is one pixel, with the origin at the bottom left. The deep z range keeps elements
  // with a z offset from being clipped.
  const Mat4 screen =
      glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -10000.0f, 10000.0f);
  result.drawCalls += spriteRenderer_.Draw(overlay_, screen, false, textures_);
  return result;
}

FrameResult Renderer::RenderCatchUp(const CatchUpScreen& screen, std::string_view line, float fraction, int width,
                                    int height) {
  FrameResult result;
  if (!created_ || width <= 0 || height <= 0) return result;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(0.12f, 0.23f, 0.37f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  overlay_.Clear();
  const auto box = [&](const engine::Rect& rect, std::string_view sprite, const Vec4& color) {
    ImageShape shape;
    // Only named sprites are drawn sliced; the two plain bars keep the default shape.
    if (!sprite.empty()) shape.type = engine::ImageElement::Type::Sliced;
    AppendImage(overlay_, UiPlacement{Mat4(1.0f), rect}, sprites_.Get(sprites_.Find(sprite)), shape,
                PackColor(color));
  };
  box(screen.panel, "panel", Vec4(1.0f, 0.957f, 0.863f, 1.0f));
  box(screen.bar, {}, Vec4(0.85f, 0.78f, 0.66f, 1.0f));
  engine::Rect filled = screen.bar;
  // A bar 400 wide at 0.25 is filled to 100, and a fraction of 1.3 stops at 400. An empty fill is
  // not drawn at all.
  filled.size.x *= std::clamp(fraction, 0.0f, 1.0f);
  if (filled.size.x > 0.0f) box(filled, {}, Vec4(0.36f, 0.76f, 0.36f, 1.0f));
  box(screen.skip, "button", Vec4(0.88f, 0.69f, 0.25f, 1.0f));
  if (font_.IsLoaded()) {
    catchUpLine_.Build(font_, {line, screen.fontSize, engine::Alignment::MiddleCenter, false, screen.text.size});
    AppendText(overlay_, UiPlacement{Mat4(1.0f), screen.text}, catchUpLine_,
               PackColor(Vec4(0.35f, 0.23f, 0.1f, 1.0f)), false);
    catchUpSkip_.Build(font_, {"Skip", screen.fontSize, engine::Alignment::MiddleCenter, false, screen.skip.size});
    AppendText(overlay_, UiPlacement{Mat4(1.0f), screen.skip}, catchUpSkip_, PackColor(Vec4(1.0f)), true);
  }
  const Mat4 pixels =
      glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -10000.0f, 10000.0f);
  result.drawCalls += spriteRenderer_.Draw(overlay_, pixels, false, textures_);
  return result;
}

}  // namespace isles
