/*
 * Imitates the few Java calls that sharing needs. Game code looks up constants through a class,
 * builds an intent by named setter calls, and passes it to the activity, whose startActivity leads
 * through the bridge to the share backend. Method names and argument types are checked at run
 * time; a mismatch is logged and yields a null object or empty text.
 */
#include "engine/services/JavaBridge.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/services/DesktopShareBackend.hpp"

namespace Waystrike::Engine {
namespace {

struct StaticField {
  std::string_view owner;
  std::string_view name;
  std::string_view value;
};

constexpr std::array kStaticFields{
    StaticField{JavaBridge::kIntentClass, "ACTION_SEND", JavaBridge::kActionSend},
    StaticField{JavaBridge::kIntentClass, "EXTRA_SUBJECT", JavaBridge::kExtraSubject},
    StaticField{JavaBridge::kIntentClass, "EXTRA_TEXT", JavaBridge::kExtraText},
};

// Null both when the argument is missing and when it holds an object instead of text, so callers
// need one test for either case.
const std::string* TextAt(std::span<const JavaValue> args, std::size_t index) {
  return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

// A replaced value keeps its key's original position; a new key goes to the end.
void PutExtra(Intent& intent, const std::string& key, const std::string& value) {
  auto found = std::find_if(intent.extras.begin(), intent.extras.end(),
                            [&](const auto& extra) { return extra.first == key; });
  if (found != intent.extras.end()) found->second = value;
  else intent.extras.emplace_back(key, value);
}

}  // namespace

std::string JavaClass::GetStatic(std::string_view field) const {
  for (const StaticField& known : kStaticFields) {
    if (known.owner == name_ && known.name == field) return std::string(known.value);
  }
  Log::Error("Java class '{}' has no static field '{}' on this platform", name_, field);
  return {};
}

// Const applies to the reference, not the intent: copies of a JavaObject share one Intent, so a
// setter called through one copy shows in all of them.
JavaObject JavaObject::Invoke(std::string_view method, std::span<const JavaValue> args) const {
  if (kind_ == Kind::Null) {
    Log::Error("Java method '{}' called on a null object", method);
    return {};
  }
  if (kind_ == Kind::Activity) {
    // Stays null unless the sole argument is an object; the kind check below then ensures that
    // intent_ is set before it is dereferenced.
    const JavaObject* target = args.size() == 1 ? std::get_if<JavaObject>(&args[0]) : nullptr;
    if (method == "startActivity" && target != nullptr && target->kind_ == Kind::Intent) {
      bridge_->StartActivity(*target->intent_);
      return {};
    }
    Log::Error("activity method '{}' with {} argument(s) is not available on this platform", method, args.size());
    return {};
  }
  const std::string* first = TextAt(args, 0);
  const std::string* second = TextAt(args, 1);
  // Count and type must both fit. A putExtra with a single text, for instance, falls through to
  // the error and returns null, so a further call chained on it is logged as well.
  if (method == "setAction" && args.size() == 1 && first != nullptr) {
    intent_->action = *first;
  } else if (method == "setType" && args.size() == 1 && first != nullptr) {
    intent_->type = *first;
  } else if (method == "putExtra" && args.size() == 2 && first != nullptr && second != nullptr) {
    PutExtra(*intent_, *first, *second);
  } else {
    Log::Error("{}.{} with {} argument(s) is not available on this platform", JavaBridge::kIntentClass, method,
               args.size());
    return {};
  }
  return *this;  // the setters return the intent itself
}

JavaBridge::JavaBridge(World& world) : world_(world), backend_(std::make_unique<DesktopShareBackend>()) {}

JavaClass JavaBridge::FindClass(std::string_view name) const {
  // An unknown class is still returned under its name, and each GetStatic on it then logs and
  // gives empty text. NewObject differs: it returns null.
  if (name != kIntentClass) Log::Error("Java class '{}' is not available on this platform", name);
  return JavaClass(std::string(name));
}

JavaObject JavaBridge::NewObject(std::string_view className) {
  if (className != kIntentClass) {
    Log::Error("Java class '{}' cannot be made on this platform", className);
    return {};
  }
  return {*this, JavaObject::Kind::Intent, std::make_shared<Intent>()};
}

// The trace is written before the backend runs, with action and type first and then the extras in
// their stored order, each under its own key.
void JavaBridge::StartActivity(const Intent& intent) {
  TraceFields fields{{"action", intent.action}, {"type", intent.type}};
  for (const auto& [key, value] : intent.extras) fields.emplace_back(key, value);
  world_.Trace("share intent", fields);
  backend_->StartActivity(intent);
}

}  // namespace Waystrike::Engine
