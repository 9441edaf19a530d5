/*
 * Lets a camera draw into a texture of the frame's size, then redraws that texture through a
 * grading shader into the target. Create must succeed first; each frame then calls Begin, draws
 * into the framebuffer it returns, and calls Apply with the same size. When Begin returns 0 the
 * caller draws straight to its target, and Apply makes no draw call.
 */
#include "app/frontend/PostPass.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace isles {
namespace {

// One triangle that covers the screen, made from the vertex index alone.
constexpr const char* kVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Same size as the image, so each fragment reads its own texel. The vignette is round on the screen and
// reaches its full strength in the corners.
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uImage;
uniform vec2 uSize;
uniform vec3 uTint;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform float uVignette;
uniform float uVignetteRadius;
out vec4 fragColor;
void main() {
  vec3 c = texelFetch(uImage, ivec2(gl_FragCoord.xy), 0).rgb * uTint * uExposure;
  c = (c - 0.5) * uContrast + 0.5;
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(luma), c, uSaturation);
  vec2 fromCentre = gl_FragCoord.xy - 0.5 * uSize;
  float d = length(fromCentre) / length(0.5 * uSize);
  c *= 1.0 - uVignette * smoothstep(uVignetteRadius, 1.0, d);
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace

FilterSettings FilterSettings::Of(const engine::Material& material) {
  FilterSettings s;
  s.tint = engine::Vec3(material.color.r, material.color.g, material.color.b);
  s.exposure = material.GetFloat("_Exposure", s.exposure);
  s.contrast = material.GetFloat("_Contrast", s.contrast);
  s.saturation = material.GetFloat("_Saturation", s.saturation);
  // The shader multiplies by 1 minus this at the corners: 0.4 leaves them at 60 per cent
  // brightness. The clamp keeps that factor between 0 and 1.
  s.vignette = std::clamp(material.GetFloat("_Vignette", s.vignette), 0.0f, 1.0f);
  // Below 1, or smoothstep's edges meet and the vignette turns into a hard ring.
  s.vignetteRadius = std::clamp(material.GetFloat("_VignetteRadius", s.vignetteRadius), 0.0f, 0.99f);
  return s;
}

PostPass::~PostPass() {
  Release();
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool PostPass::Create() {
  if (!program_.Build("post filter", kVertex, kFragment)) return false;
  glGenVertexArrays(1, &vao_);  // core GL draws nothing without one, even with no attributes
  return true;
}

// Frees what depends on the size; the vertex array does not and stays until the destructor. The
// stored size is left as it is, which Begin relies on after a failure.
void PostPass::Release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (color_ != 0) glDeleteTextures(1, &color_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  complete_ = false;
}

GLuint PostPass::Begin(int width, int height) {
  if (!program_.Valid() || width <= 0 || height <= 0) return 0;
  // A size that failed stops here too and returns 0, so neither the allocation nor the warning is
  // repeated each frame.
  if (width == width_ && height == height_) return complete_ ? fbo_ : 0;
  Release();
  width_ = width;
  height_ = height;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minification filter expects mipmaps; this texture has none and would count as
  // incomplete without this line.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The new framebuffer is not left bound, so the caller has to bind the returned name.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete_) {
    engine::Log::Warning("render", "no " + std::to_string(width) + "x" + std::to_string(height) +
                                       " framebuffer for the camera's image filter; drawing unfiltered");
    Release();
    return 0;
  }
  return fbo_;
}

int PostPass::Apply(const FilterSettings& settings, GLuint targetFramebuffer, int width, int height) {
  if (!complete_ || width != width_ || height != height_) return 0;
  glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
  glViewport(0, 0, width, height);
  // The pass must overwrite each pixel whatever depth, blending or culling the scene used. These
  // states are not restored afterwards, so later drawing has to enable what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.Use();
  // Sampler unit 0 matches the texture unit made active below.
  glUniform1i(program_.Uniform("uImage"), 0);
  glUniform2f(program_.Uniform("uSize"), static_cast<float>(width), static_cast<float>(height));
  glUniform3fv(program_.Uniform("uTint"), 1, &settings.tint[0]);
  glUniform1f(program_.Uniform("uExposure"), settings.exposure);
  glUniform1f(program_.Uniform("uContrast"), settings.contrast);
  glUniform1f(program_.Uniform("uSaturation"), settings.saturation);
  glUniform1f(program_.Uniform("uVignette"), settings.vignette);
  glUniform1f(program_.Uniform("uVignetteRadius"), settings.vignetteRadius);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  // Vertex indices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), a triangle whose visible part is
  // exactly the viewport.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  return 1;
}

}  // namespace isles
