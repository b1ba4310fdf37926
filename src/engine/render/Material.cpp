/*
 * Fills a Material from a JSON object by handing each key's value to the reader for that field's
 * type. An unknown key is an error, so a misspelt setting is not passed over.
 */
#include "engine/render/Material.h"

#include "engine/content/ContentValue.h"

namespace engine {
namespace {
void readVec2(const nlohmann::json& j, Vec2& out, const ReadContext& ctx) {
  // The size is tested before the elements because indexing a const array past its end is
  // undefined.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) ctx.fail("expected an array of 2 numbers");
  out = {readContentFloat(j[0], ctx.at(0)), readContentFloat(j[1], ctx.at(1))};
}
}  // namespace

// Absent keys leave their fields as they were: "transparent" alone does not move a default
// renderQueue from 2000 to 3000.
void ContentValue<Material>::read(const nlohmann::json& j, Material& out, const ReadContext& ctx) {
  if (!j.is_object()) ctx.fail("expected a material object");
  for (const auto& [key, value] : j.items()) {
    ReadContext at = ctx.at(key);
    if (key == "color") ContentValue<Color>::read(value, out.color, at);
    else if (key == "texture") ContentValue<std::string>::read(value, out.texture, at);
    else if (key == "offset") readVec2(value, out.textureOffset, at);
    else if (key == "tiling") readVec2(value, out.textureScale, at);
    else if (key == "renderQueue") ContentValue<int>::read(value, out.renderQueue, at);
    else if (key == "transparent") ContentValue<bool>::read(value, out.transparent, at);
    else if (key == "unlit") ContentValue<bool>::read(value, out.unlit, at);
    else if (key == "emission") ContentValue<Color>::read(value, out.emission, at);
    else at.fail("expected one of color, texture, offset, tiling, renderQueue, transparent, unlit, emission");
  }
}

}  // namespace engine
