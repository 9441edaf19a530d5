#pragma once
// The stencil buffer's bits and who owns them within a frame: island masks mark their screen area during the
// lit pass, and the outlines of hidden characters mark and tint after it; neither reads the other's bit.
#include "app/frontend/Gl.h"

namespace isles {

constexpr GLuint kMaskBit = 0x01;     // SceneRenderer: where an island's mask has grown
constexpr GLuint kOutlineBit = 0x80;  // SilhouetteRenderer: where a marked character is drawn or tinted

}  // namespace isles
