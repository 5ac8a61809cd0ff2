// A small bridge to Java objects, shaped after a phone engine's: classes by name with their
// static fields, new objects, methods called by name, and the current activity. It knows what
// sharing needs (android.content.Intent and the activity's "startActivity") and hands started
// intents to a share backend; anything else is logged as unavailable on this platform.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/World.hpp"
#include "engine/services/Intent.hpp"

namespace Waystrike::Engine {

class JavaBridge;

/// A Java object reference: an intent, the activity, or null.
class JavaObject {
 public:
  JavaObject() = default;
  bool IsNull() const { return kind_ == Kind::Null; }
  /// Calls a method by name; the result is null for methods without an object result.
  /// Arguments are texts (std::string) or objects.
  template <class... Args>
  JavaObject Call(std::string_view method, const Args&... args) const;

 private:
  friend class JavaBridge;
  enum class Kind { Null, Intent, Activity };
  JavaObject(JavaBridge& bridge, Kind kind, std::shared_ptr<Intent> intent = {})
      : bridge_(&bridge), kind_(kind), intent_(std::move(intent)) {}
  JavaObject Invoke(std::string_view method, std::span<const std::variant<std::string, JavaObject>> args) const;

  JavaBridge* bridge_ = nullptr;
  Kind kind_ = Kind::Null;
  std::shared_ptr<Intent> intent_;
};

using JavaValue = std::variant<std::string, JavaObject>;

/// A Java class by name.
class JavaClass {
 public:
  const std::string& Name() const { return name_; }
  /// A static text field ("ACTION_SEND"); empty, with an error log, when the class has none.
  std::string GetStatic(std::string_view field) const;

 private:
  friend class JavaBridge;
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

class JavaBridge : public WorldExtension {
 public:
  static constexpr std::string_view kIntentClass = "android.content.Intent";
  static constexpr std::string_view kActionSend = "android.intent.action.SEND";
  static constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
  static constexpr std::string_view kExtraText = "android.intent.extra.TEXT";

  /// Starts with the desktop share backend.
  explicit JavaBridge(World& world);

  /// The class of that name; an unknown one is logged and knows no fields.
  JavaClass FindClass(std::string_view name) const;
  /// A new object of the class, made without arguments; null (logged) when the bridge cannot make it.
  JavaObject NewObject(std::string_view className);
  /// The activity the game runs in.
  JavaObject CurrentActivity() { return {*this, JavaObject::Kind::Activity}; }

  void SetShareBackend(std::unique_ptr<ShareBackend> backend) { backend_ = std::move(backend); }
  ShareBackend& Backend() { return *backend_; }

 private:
  friend class JavaObject;
  void StartActivity(const Intent& intent);

  World& world_;
  std::unique_ptr<ShareBackend> backend_;
};

template <class... Args>
JavaObject JavaObject::Call(std::string_view method, const Args&... args) const {
  const std::array<JavaValue, sizeof...(Args)> values{JavaValue(args)...};
  return Invoke(method, values);
}

}  // namespace Waystrike::Engine
