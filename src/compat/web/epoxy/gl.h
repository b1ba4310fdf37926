// The GL entry points, on the web: WebGL 2 as OpenGL ES 3.0, whose names and constants the
// renderer already keeps to. Stands in for libepoxy, which the desktop build loads them with.
#pragma once
#include <GLES3/gl3.h>
