#pragma once
// OpenGL 3.3 core entry points, straight from libGL (Mesa's libGL exports every core function, so no
// loader is needed). Only front-end sources include this.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
