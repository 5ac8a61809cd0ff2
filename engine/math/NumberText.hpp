// Floating-point numbers as text, the same on every platform (some C++ libraries lack the
// floating-point std::from_chars and std::to_chars).
#pragma once

#include <optional>
#include <string_view>

namespace Waystrike::Engine::NumberText {

/// The float that the whole of `text` writes in decimal ("-1.5", ".5", "2.", "1e-3"), or nothing
/// for anything else: spaces, a leading '+', hexadecimal, "inf" and "nan", and numbers beyond
/// the float's range.
std::optional<float> ReadFloat(std::string_view text);
/// The same for a double.
std::optional<double> ReadDouble(std::string_view text);

/// The double whose decimal form is the float's shortest one, so that 0.1f is written as "0.1"
/// and not "0.10000000149011612", and still reads back as the same float. Zero has no sign.
double ShortestDouble(float value);

}  // namespace Waystrike::Engine::NumberText
