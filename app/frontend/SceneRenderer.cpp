/*
 * Draws the batched meshes in two passes: depth from the sun into a shadow map, then lit, shadowed
 * and fogged colour into the caller's framebuffer. LightMatrix fits the sun's projection around
 * the near part of the camera's view, and both passes must use that same matrix, or shadows land
 * in the wrong place. Create must succeed before Draw; a failed shadow framebuffer only turns
 * shadows off. Draw changes GL state from batch to batch as blending, mask role, winding and
 * texture change, and resets most of it at the end for the passes that follow.
 */
#include "app/frontend/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/frontend/StencilBits.h"
#include "app/frontend/TextureCache.h"
#include "engine/core/Log.h"

namespace isles {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Locations 3 to 8 come from the instance, the others from the vertex. Why cofactors: under a
// scale of (2, 1, 1) the surface direction (1, -1, 0) becomes (2, -1, 0), and the normal (1, 1, 0)
// becomes (1, 2, 0), still at right angles to it. Multiplying by the sign of the determinant keeps
// normals outward on mirrored models. The result is not unit length, so the fragment shader
// normalizes it.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLight;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The cofactor matrix turns normals correctly under any scale, mirrored ones included.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = cofactor * aNormal * sign(dot(m[0], cross(m[1], m[2])));
  vWorld = world.xyz;
  vUv = aUv * iUv.xy + iUv.zw;
  vColor = iColor * aColor;
  vLight = uLight * world;
  gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit. The depth bias grows from 0.0008 on faces towards
// the sun to 0.0028 at right angles to it. The wrap lets light reach a little past the edge: at
// right angles diffuse is 0.3 / 1.3, about 0.23, and it reaches 0 at a dot product of -0.3. A full
// shadow still leaves a quarter of the sun's share. With fog from 50 to 150, a point 100 away is
// half fog; the max avoids dividing by zero when both distances are equal.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadow;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCamera;
uniform float uShadowTexel;
uniform float uShadowOn;
out vec4 fragColor;

float Shadow(vec3 n) {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, uToSun), 0.0);
  float bias = 0.0008 + 0.002 * slope;
  // Four filtered comparisons (each already blends 2 x 2 texels) soften the edge over about 4 texels.
  float sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 offset = vec2((i & 1) == 0 ? -1.0 : 1.0, (i & 2) == 0 ? -1.0 : 1.0) * uShadowTexel;
    sum += texture(uShadow, vec3(p.xy + offset, p.z - bias));
  }
  return sum * 0.25;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 base = vColor * texture(uTexture, vUv);
  float wrap = 0.3;
  float diffuse = max((dot(n, uToSun) + wrap) / (1.0 + wrap), 0.0);
  float lit = uShadowOn > 0.5 ? mix(1.0, Shadow(n), 0.75) : 1.0;
  // Faces turned from the sun lie in their own shade; the shadow map is unreliable at such grazing angles.
  lit = min(lit, smoothstep(-0.05, 0.25, dot(n, uToSun)) * 0.4 + 0.6);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vec3 color = base.rgb * (ambient * 0.55 + uSunColor * diffuse * lit * 0.75);
  float fog = clamp((length(vWorld - uCamera) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// Uses the same instance locations, 3 to 6, as the lit shader, so one vertex layout serves both
// programs.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLight;
void main() { gl_Position = uLight * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0); }
)";

// Depth is written without any shader output. No texture is read here, so see-through parts of a
// texture cast a shadow like solid ones.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

SceneRenderer::~SceneRenderer() {
  // Needs the GL context to be current still. The framebuffer may be 0 while the texture exists,
  // because Create keeps the texture when the framebuffer fails.
  if (shadowFbo_ != 0) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_ != 0) glDeleteTextures(1, &shadowMap_);
}

bool SceneRenderer::Create() {
  if (!lit_.Build("lit", kLitVertex, kLitFragment) || !depth_.Build("depth", kDepthVertex, kDepthFragment))
    return false;
  meshes_.Create();

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  // Linear filtering together with the compare mode makes each lookup blend four depth
  // comparisons, which the lit shader's soft edge counts on.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Required by the shader's sampler2DShadow: a lookup returns 1 where the point is no farther
  // from the sun than the stored depth, and 0 where something is in front of it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, and GL 3.3 calls the framebuffer incomplete if a draw or read
  // buffer still names one.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    engine::Log::Warning("render", "no shadow map framebuffer; drawing without shadows");
    glDeleteFramebuffers(1, &shadowFbo_);
    // Zero is what Draw tests to leave out the shadow pass.
    shadowFbo_ = 0;
  }
  return true;
}

Mat4 SceneRenderer::LightMatrix(const SceneView& view, const SceneLighting& lighting) {
  // The camera's view volume from its near plane out to the shadow distance, in the world.
  const Mat4 cameraToWorld = glm::inverse(view.view);
  // Half the width and height of the view at distance 1. With a 60 degree view and an aspect of 2
  // these are about 1.155 and 0.577, so at distance 10 the view reaches 11.55 to the side and 5.77
  // up.
  const float tx = 1.0f / view.projection[0][0], ty = 1.0f / view.projection[1][1];
  const float nearD = view.nearClip, farD = std::min(view.farClip, lighting.shadowDistance);
  std::array<Vec3, 8> corners;
  int k = 0;
  for (float d : {nearD, farD})
    for (float sy : {-1.0f, 1.0f})
      for (float sx : {-1.0f, 1.0f}) corners[k++] = Vec3(cameraToWorld * Vec4(sx * tx * d, sy * ty * d, -d, 1.0f));
  Vec3 centre(0.0f);
  for (const Vec3& c : corners) centre += c / 8.0f;
  float radius = 0.0f;
  // A sphere around the corners is used because its size stays the same whichever way the camera
  // turns, unlike a box fitted to them.
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius);  // a stable size, so texels do not swim as the camera turns

  // lookAt breaks down when the up vector is parallel to the view direction, so an almost vertical
  // sun uses z instead.
  const Vec3 up = std::fabs(lighting.toSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 lightView = glm::lookAt(centre + lighting.toSun * (radius + 100.0f), centre, up);
  // Move the volume in whole texels only: shadows then keep still while the camera glides.
  const float texel = 2.0f * radius / kShadowSize;
  Vec4 origin = lightView * Vec4(centre, 1.0f);
  const Vec2 snapped = glm::floor(Vec2(origin) / texel) * texel;
  lightView = glm::translate(Mat4(1.0f), Vec3(snapped - Vec2(origin), 0.0f)) * lightView;
  // The eye sits radius + 100 from the centre. With radius 40 the sphere lies 100 to 180 from the
  // eye and the far plane is at 280, which leaves room for casters outside the view, up to 99
  // units nearer the sun. This takes toSun to be of unit length.
  const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 1.0f, 2.0f * radius + 200.0f);
  return projection * lightView;
}

namespace {
// The stencil state of a mask role: a mask sets its bit over its whole screen area (no colour, no depth, not
// hidden by what stands in front); a hidden-by-mask surface draws only where no mark is.
void UseMaskRole(engine::MaskRole role, bool blending) {
  switch (role) {
    case engine::MaskRole::None: glDisable(GL_STENCIL_TEST); break;
    case engine::MaskRole::Mask:
      glEnable(GL_STENCIL_TEST);
      // Limits writes to the mask's own bit, so the other stencil bits survive.
      glStencilMask(kMaskBit);
      glStencilFunc(GL_ALWAYS, kMaskBit, kMaskBit);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      break;
    case engine::MaskRole::HiddenByMask:
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_NOTEQUAL, kMaskBit, kMaskBit);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      break;
  }
  const bool mask = role == engine::MaskRole::Mask;
  // Runs for every role, so a call with None also undoes what a mask switched off.
  glColorMask(!mask, !mask, !mask, !mask);
  glDepthMask(!mask && !blending);
  if (mask) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
  }
}
}  // namespace

int SceneRenderer::Draw(const DrawBatches& batches, const SceneView& view, const Mat4& lightMatrix,
                        const SceneLighting& lighting, TextureCache& textures, GLuint targetFramebuffer, int width,
                        int height) {
  int drawCalls = 0;
  // Faces wind so that their geometric normal points out (PrimitiveGeometry); the camera's mirror flip of
  // the handed world makes those clockwise on the screen.
  glFrontFace(GL_CW);
  // Without casters the pass is skipped, and uShadowOn tells the shader not to read the map.
  const bool shadows = shadowFbo_ != 0 && !batches.ShadowBatches().empty();
  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both sides cast, so open surfaces leave no gaps and mirrored models need no change of
    // winding.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun so that surfaces do not shadow themselves. It must
    // be switched off after the pass, or the lit depths would shift too.
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uLight"), 1, GL_FALSE, &lightMatrix[0][0]);
    meshes_.UploadInstances(batches.ShadowInstances());
    for (const DrawBatch& batch : batches.ShadowBatches()) {
      meshes_.Draw(batch);
      ++drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // Comes before the early return because the shadow pass has changed the framebuffer and
  // viewport, and later passes draw into the target even when there are no batches.
  glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
  glViewport(0, 0, width, height);
  if (batches.Batches().empty()) return drawCalls;
  lit_.Use();
  const Mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniformMatrix4fv(lit_.Uniform("uLight"), 1, GL_FALSE, &lightMatrix[0][0]);
  glUniform3fv(lit_.Uniform("uToSun"), 1, &lighting.toSun[0]);
  glUniform3fv(lit_.Uniform("uSunColor"), 1, &lighting.sunColor[0]);
  glUniform3fv(lit_.Uniform("uSkyColor"), 1, &lighting.skyColor[0]);
  glUniform3fv(lit_.Uniform("uGroundColor"), 1, &lighting.groundColor[0]);
  glUniform3fv(lit_.Uniform("uFogColor"), 1, &lighting.fogColor[0]);
  glUniform2f(lit_.Uniform("uFog"), lighting.fogStart, lighting.fogEnd);
  glUniform3fv(lit_.Uniform("uCamera"), 1, &view.cameraPosition[0]);
  glUniform1f(lit_.Uniform("uShadowTexel"), 1.0f / kShadowSize);
  glUniform1f(lit_.Uniform("uShadowOn"), shadows ? 1.0f : 0.0f);
  glUniform1i(lit_.Uniform("uTexture"), 0);
  glUniform1i(lit_.Uniform("uShadow"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // Back to unit 0, where the loop binds each batch's texture.
  glActiveTexture(GL_TEXTURE0);

  // The lit pass has its own instance list, since the camera and the sun see different objects; it
  // must be uploaded before its batches are drawn.
  meshes_.UploadInstances(batches.Instances());
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // These remember the state last set, so unchanged state is not sent again. Their starting values
  // have to agree with the GL calls around them: blending off, clockwise fronts.
  int boundTexture = -1;
  bool blending = false;
  bool mirrored = false;
  engine::MaskRole maskRole = engine::MaskRole::None;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const DrawBatch& batch : batches.Batches()) {
    // A change in either one reapplies both, because the depth write setting depends on the two
    // together.
    if (batch.blended != blending || batch.maskRole != maskRole) {
      blending = batch.blended;
      maskRole = batch.maskRole;
      if (blending) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target keeps its coverage: 0.5 over an opaque
        // pixel gives 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      UseMaskRole(maskRole, blending);  // sets the depth writes too: none while blending or masking
    }
    if (batch.mirrored != mirrored) {
      mirrored = batch.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);  // a mirrored model turns its faces' winding over
    }
    if (batch.texture != boundTexture) {
      boundTexture = batch.texture;
      const GLuint texture = textures.Texture(batch.texture);
      // A texture that is not available falls back to white, leaving just the instance and vertex
      // colours.
      glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : textures.White());
    }
    meshes_.Draw(batch);
    ++drawCalls;
  }
  // If the last batch was a mask, colour writes and the depth test are off at this point; without
  // this reset the following passes would draw no colour.
  UseMaskRole(engine::MaskRole::None, false);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  return drawCalls;
}

}  // namespace isles
