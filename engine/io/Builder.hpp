// Internal to the level loader: the build phase. Makes the objects of a checked level in file
// order (templates as world templates, placed templates as staged copies of them), then fills
// their fields, so that a reference may point to an object made later in the file.
#pragma once

#include <vector>

#include "engine/io/ValueReader.hpp"

namespace Waystrike::Engine::LevelLoad {

class Builder final : public ValueContext {
 public:
  Builder(World& world, const LoadedLevel& level) : world_(world), level_(level) {}

  /// Builds the main file's objects as staged trees; the caller publishes them.
  BuildResult BuildMain();

  Diagnostics& Errors() override { return errors_; }
  const TemplateFile* FindTemplate(std::string_view path, const Place& where) override;
  std::shared_ptr<Asset> FindAsset(std::string_view kind, std::string_view name, const FileScope& scope,
                                   const Place& where) override;
  Object* Built(const ObjectDecl& decl) override;
  Object* BuiltTemplate(const TemplateFile& file) override;

 private:
  /// The objects made for one file's declarations, by their index (a template file has one
  /// such set for each world template).
  using Made = std::vector<Object*>;

  Object& Create(const ObjectDecl& decl, Object* parent, bool asTemplate, Made& made);
  void Fill(const ObjectDecl& decl, Object& object, const FileScope& scope);
  void FillComponent(const Json& entry, Component& component, const FileScope& scope, const Where& where, bool typed);
  /// Notes where each component of a placed copy is written: in its template's file, or at the
  /// placement's override of it.
  void NotePlaced(const ObjectDecl& decl, Object& object);
  Object& TemplateRoot(const TemplateFile& file);

  World& world_;
  const LoadedLevel& level_;
  Diagnostics errors_;
  Made* made_ = nullptr;  // the declarations references are resolved in
  BuildResult* result_ = nullptr;
  bool readsLoad_ = false;  // the template being built holds assets or templates of this load
};

}  // namespace Waystrike::Engine::LevelLoad
