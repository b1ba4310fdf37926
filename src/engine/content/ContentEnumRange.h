#pragma once

namespace engine {

// The values an enumeration read from content may take, first to last without gaps. Specialise it
// beside each enumeration that content files carry:
//   template <> struct ContentEnumRange<LightType> { static constexpr int first = 0, last = 1; };
template <class E>
struct ContentEnumRange;

}  // namespace engine
