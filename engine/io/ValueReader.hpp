// Internal to the level loader: reads field values of every registered kind from JSON. The
// same code checks (no destination: nothing is written) and builds (writes into components),
// so what the check accepts is exactly what the build does.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/io/LevelModel.hpp"

namespace Waystrike::Engine::LevelLoad {

/// What values can name: templates, assets and, while building, the objects made so far.
class ValueContext {
 public:
  virtual ~ValueContext() = default;
  virtual Diagnostics& Errors() = 0;
  virtual const TemplateFile* FindTemplate(std::string_view path, const Place& where) = 0;
  virtual std::shared_ptr<Asset> FindAsset(std::string_view kind, std::string_view name, const FileScope& scope,
                                           const Place& where) = 0;
  /// The object made for `decl` in the file copy being read; null while checking.
  virtual Object* Built(const ObjectDecl& decl) = 0;
  /// The world template made from `file`; null while checking.
  virtual Object* BuiltTemplate(const TemplateFile& file) = 0;
};

class ValueReader {
 public:
  /// `allowReferences` is false for asset files, which cannot name objects.
  ValueReader(ValueContext& context, const FileScope& scope, bool allowReferences = true)
      : context_(context), scope_(scope), allowReferences_(allowReferences) {}

  /// Reads `value` as `type` into `destination`; a null destination only checks.
  void Read(const Json& value, const FieldType& type, void* destination, const Place& where);
  /// Reads the fields of a component, record or asset entry; every key except `reserved` must
  /// be one of `fields`.
  void ReadFields(const Json& entry, const std::vector<FieldInfo>& fields, void* owner, const Place& where,
                  std::string_view ownerName, std::span<const std::string_view> reserved = {});
  /// Reads a component entry (`typed`: with its "type" key; else an override entry) and its
  /// "enabled" switch; a null component only checks.
  void ReadComponent(const Json& entry, const TypeInfo& type, Component* component, const Place& where, bool typed);

 private:
  bool ReadFloats(const Json& value, float* out, std::size_t count, const Place& where, std::string_view what);
  void ReadVector(const Json& value, FieldKind kind, void* destination, const Place& where);
  void ReadNumber(const Json& value, FieldKind kind, void* destination, const Place& where);
  void ReadEnum(const Json& value, const FieldType& type, void* destination, const Place& where);
  void ReadList(const Json& value, const FieldType& type, void* destination, const Place& where);
  void ReadReference(const Json& value, const FieldType& type, void* destination, const Place& where);
  void ReadAsset(const Json& value, const FieldType& type, void* destination, const Place& where);
  void ReadAction(const Json& value, void* destination, const Place& where);
  const ObjectDecl* ReadActionTarget(const Json& action, const Place& where);
  /// The target has an operation of that name, and the argument fits its parameter.
  void CheckCall(const ObjectDecl& target, std::string_view call, const Json* argument, const Place& where);
  void ReadArgument(const Json& value, StoredArgument* stored, const Place& where);
  const ObjectDecl* FindObject(std::string_view id, const Place& where);
  void Fail(const Place& where, std::string message);

  ValueContext& context_;
  const FileScope& scope_;
  bool allowReferences_;
};

/// Reads "TYPE" or "TYPE[n]"; false when it is not written so.
bool ParseTypeIndex(std::string_view text, std::string_view& type, int& index);

/// The component of `type` (or derived from it) on a declared object: the first, or the
/// `index`-th; -1 when there is none.
int FindDeclaredComponent(const ObjectDecl& object, const TypeInfo& type, int index = 0);

}  // namespace Waystrike::Engine::LevelLoad
