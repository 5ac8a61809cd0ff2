// JSON text within limits: parsing in time linear in the text's size, with errors that name
// the JSON pointer and the line and column where reading stopped. Internal to the engine and
// the command; game code never sees it. Level files, input scripts and settings all read here.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/JsonLimits.hpp"
#include "engine/files/JsonPool.hpp"

namespace Waystrike::Engine {

// Ordered, so that objects keep the order of the file (errors come in file order); its parts
// come from the JSON pool.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, JsonAllocator>;

/// Why a text is not a JSON document within the limits: the JSON pointer of the value where
/// reading stopped ("" for the text as a whole) and what is wrong, with the line and column.
struct JsonProblem {
  std::string pointer;
  std::string message;
};

/// Parses `text` within the limits (nesting, string length, keys, no repeated keys).
std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits, JsonProblem& problem);

/// `key` as one segment of a JSON pointer ("~" and "/" escaped).
std::string JsonPointerKey(std::string_view key);
/// The key a segment of a JSON pointer names: the escapes of JsonPointerKey read back.
std::string JsonPointerKeyOf(std::string_view segment);

/// "a number", "an object", ... for messages.
std::string_view DescribeJson(const Json& value);

}  // namespace Waystrike::Engine
