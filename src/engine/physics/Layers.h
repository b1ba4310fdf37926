#pragma once

namespace engine {

// Physics layers of scene objects, and masks of them for queries.
namespace Layers {
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr unsigned AllMask = 0xffffffffu;
// What queries hit unless told otherwise: every layer but ignore-raycast.
constexpr unsigned DefaultRaycastMask = AllMask & ~(1u << IgnoreRaycast);
}  // namespace Layers

}  // namespace engine
