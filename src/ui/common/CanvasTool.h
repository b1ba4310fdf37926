#pragma once
#include "engine/core/Component.h"

// Makes the canvas images draw after the scene's materials. Our canvas is always drawn after the
// whole 3D scene, so there is nothing to change; the component stays for scenes that carry it.
class CanvasTool : public engine::Component {};
