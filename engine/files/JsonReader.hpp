// The quick way through a JSON text: one pass that builds the document and checks the limits
// as it goes. It only accepts what the careful path (engine/files/JsonText.cpp) accepts, to the
// same values and number kinds; on anything else it gives up, and the careful path says what
// is wrong and where. Internal to engine/files.
#pragma once

#include <optional>
#include <string_view>

#include "engine/files/JsonText.hpp"

namespace Waystrike::Engine {

/// The document when `text` is valid JSON within the limits; nullopt for anything else (and
/// for rare valid texts it leaves to the careful path: a byte order mark, a number that
/// underflows).
std::optional<Json> ReadCleanJson(std::string_view text, const JsonLimits& limits);

/// The careful path alone: a scan for the limits, then the library's parser; slower, but it
/// says what is wrong and where.
std::optional<Json> ParseJsonCarefully(std::string_view text, const JsonLimits& limits, JsonProblem& problem);

}  // namespace Waystrike::Engine
