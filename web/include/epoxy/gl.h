// The front end includes GL through libepoxy on desktops; in the browser GL is WebGL 2, which
// emscripten offers as OpenGL ES 3.0.
#pragma once

#include <GLES3/gl3.h>
