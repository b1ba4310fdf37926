#pragma once
#include "engine/content/ContentValue.h"
#include "engine/core/Vec2.h"

namespace engine {

// Canvas positions and sizes are written as [x, y].
template <>
struct ContentValue<Vec2> {
  static void read(const nlohmann::json& j, Vec2& out, const ReadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) ctx.fail("expected an array of 2 numbers");
    out = {j[0].get<float>(), j[1].get<float>()};
  }
};

}  // namespace engine
