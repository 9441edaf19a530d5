/*
 * Turns a stream of sprite and text triangles into a single blended GL draw. Create must succeed
 * first: it builds the program and records the SpriteVertex layout in a vertex array. Each Draw
 * then refills the shared buffer, binds sprites to unit 0 and font to unit 1, and lets each
 * vertex's mode choose between them, so pictures and text keep their stream order.
 */
#include "app/frontend/SpriteRenderer.h"

#include <algorithm>
#include <cstddef>

#include "app/frontend/TextureCache.h"

namespace isles {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
flat out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Mode below 0.5 samples the sprite; higher modes treat the font's red channel as a distance.
// Above 1.5 the edge drops from 0.5 to 0.42, so more of the field passes and glyphs look heavier.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in float vMode;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  if (vMode < 0.5) {
    fragColor = texture(uSprites, vUv) * vColor;
  } else {
    float d = texture(uFont, vUv).r;
    float edge = vMode > 1.5 ? 0.42 : 0.5;
    float w = max(fwidth(d) * 0.7, 0.004);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(edge - w, edge + w, d));
  }
  if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace

SpriteRenderer::~SpriteRenderer() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
}

bool SpriteRenderer::Create() {
  if (!program_.Build("sprite", kVertex, kFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, mode)));
  glBindVertexArray(0);
  return true;
}

int SpriteRenderer::Draw(const SpriteStream& stream, const engine::Mat4& matrix, bool depthTest,
                         const TextureCache& textures) {
  if (stream.Empty() || !program_.Valid()) return 0;
  const std::vector<SpriteVertex>& vertices = stream.Vertices();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices.size() * sizeof(SpriteVertex);
  // At least doubles when outgrown: 1200 bytes against a capacity of 1000 gives 2000, while 5000
  // gives 5000.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // Fresh storage each time, so the upload need not wait for an earlier draw still reading the old
  // data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, &matrix[0][0]);
  glUniform1i(program_.Uniform("uSprites"), 0);
  glUniform1i(program_.Uniform("uFont"), 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures.Sprites());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, textures.Font());
  glActiveTexture(GL_TEXTURE0);

  glDisable(GL_CULL_FACE);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so that half-opaque over opaque stays 0.5 + 0.5 = 1; GL_SRC_ALPHA would
  // leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  // Depth writes go back on because a later depth clear obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return 1;
}

}  // namespace isles
