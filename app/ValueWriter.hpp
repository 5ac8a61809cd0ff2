// Field values as JSON for dumps and the checker: the inverse of the level file's value
// syntax, with references written as hierarchy paths.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/registry/Registry.hpp"

namespace Waystrike::App {

// Only declared here: the sources that build or read values include <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

/// How a reference is written: the path of an object, or null.
using PathWriter = std::function<Json(const Engine::Object*)>;

/// A float as the shortest decimal that reads back as the same float (0.1f is 0.1, not 0.10000000149).
double CleanFloat(float value);

/// `value` of `type` as JSON: vectors and colours as arrays, rotations as Euler degrees, enums
/// by name, assets by name, actions as { "target", "call", "arg" }.
Json WriteValue(const Engine::FieldType& type, const void* value, const PathWriter& pathOf);

/// Whether two values of `type` write the same JSON, without writing them.
bool SameWritten(const Engine::FieldType& type, const void* one, const void* other);

/// Every registered field of a component, by name (and "enabled" when the type has no field of that name).
Json WriteComponent(const Engine::Component& component, const PathWriter& pathOf);

}  // namespace Waystrike::App
