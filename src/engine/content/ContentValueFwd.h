#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReadContext;

// How a field type is read from JSON. Specialise for new value types next to the type: a header that
// only declares its specialisation's read() needs this much, not the JSON library or the readers of
// ContentValue.h.
template <class V, class Enable = void>
struct ContentValue;

}  // namespace engine
