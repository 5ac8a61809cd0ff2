/*
 * Keeps one process-wide table in which an id's value is its index in byId. Looking a name up does
 * not add it; Intern does, and entries are not removed, so an id stays good.
 */
#include "engine/registry/MessageId.hpp"

#include <deque>
#include <string>
#include <unordered_map>

namespace Waystrike::Engine {
namespace {

struct TransparentHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Names {
  // Slot 0 is the empty string, so a default id has an empty name.
  std::deque<std::string> byId{std::string()};  // deque: views into it stay valid as it grows
  std::unordered_map<std::string, std::uint32_t, TransparentHash, std::equal_to<>> ids;
};

Names& GetNames() {
  static Names names;
  return names;
}

}  // namespace

MessageId::MessageId(std::string_view name) {
  const Names& names = GetNames();
  auto found = names.ids.find(name);
  if (found != names.ids.end()) value_ = found->second;
}

MessageId MessageId::Intern(std::string_view name) {
  MessageId id(name);
  if (id) return id;
  Names& names = GetNames();
  // The size before the append is the new index: the first interned name gets 1.
  id.value_ = static_cast<std::uint32_t>(names.byId.size());
  names.byId.emplace_back(name);
  names.ids.emplace(names.byId.back(), id.value_);
  return id;
}

std::string_view MessageId::Name() const { return GetNames().byId[value_]; }

}  // namespace Waystrike::Engine
