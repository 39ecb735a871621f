#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldContext;

// How a field type is read from and written to JSON. Specialised per type.
template <class V, class Enable = void>
struct FieldCodec;

}  // namespace engine
