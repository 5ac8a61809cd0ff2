// Internal to the level loader: the check phase. Reads the main file, every template it
// places or names and every asset it uses, and collects every error; builds nothing.
#pragma once

#include "engine/io/ValueReader.hpp"

namespace Waystrike::Engine::LevelLoad {

class Loader final : public ValueContext {
 public:
  Loader(const ContentFolder& content, const LoadLimits& limits, LoadedLevel& level)
      : content_(content), limits_(limits), level_(level) {}

  /// Reads and checks a scene file or a template file as the level's main file (its `text`
  /// when given, else the file's).
  void LoadMain(const std::filesystem::path& file, const std::string_view* text = nullptr);

  Diagnostics& Errors() override { return errors_; }
  const TemplateFile* FindTemplate(std::string_view path, const Place& where) override;
  std::shared_ptr<Asset> FindAsset(std::string_view kind, std::string_view name, const FileScope& scope,
                                   const Place& where) override;
  Object* Built(const ObjectDecl&) override { return nullptr; }
  Object* BuiltTemplate(const TemplateFile&) override { return nullptr; }

 private:
  void CheckTopKeys(const Json& root, std::initializer_list<std::string_view> allowed, const Where& where);
  void LoadScene(const Json& root, const Where& where);
  void LoadTemplateMain(const Json& root, const Where& where);
  TemplateFile* LoadTemplate(std::string_view path, const Place& where);
  const TemplateFile* PlaceTemplate(std::string_view path, const Where& where);

  void DeclareAssets(const Json& root, const Where& where, FileScope& scope);
  std::shared_ptr<Asset> ReadAsset(const AssetTypeInfo& type, std::string name, const Json& entry,
                                   const FileScope& scope, const Where& where);
  void DeclareObjects(const Json& list, const Place& where, FileScope& scope, std::vector<ObjectDecl>& out);
  bool DeclareObject(const Json& entry, Where where, FileScope& scope, ObjectDecl& out, std::string_view fallbackName);
  /// Counts objects the build will make against the limit of the whole load; false once past it.
  bool AddObjects(std::size_t count, const Where& where);
  /// The objects of a declared tree, placed templates with all of theirs.
  static std::size_t TreeSize(const ObjectDecl& object);
  const Json* TextKey(const Json& entry, std::string_view key, const Where& where);
  void CheckObjectKeys(const Json& entry, const Where& where, const FileScope& scope);
  void DeclarePlacement(const Json& entry, const std::string& path, const Where& where, ObjectDecl& out);
  void DeclareContents(const Json& entry, const Where& where, FileScope& scope, ObjectDecl& out);
  void DeclareComponents(const Json& list, const Place& where, ObjectDecl& out);
  void DeclareOverrides(const Json& overrides, const Where& where, ObjectDecl& out);
  void IndexIds(const ObjectDecl& object, FileScope& scope);

  void CheckValues(const std::vector<ObjectDecl>& objects, const FileScope& scope);
  void CheckObjectValues(const ObjectDecl& object, const FileScope& scope);
  void CheckPendingTemplates();
  /// Each file's errors in the order of its document; the main file's first, then the others
  /// in the order first named.
  void PutErrorsInDocumentOrder();

  const ContentFolder& content_;
  const LoadLimits& limits_;
  LoadedLevel& level_;
  Diagnostics errors_;
  std::vector<std::string> placing_;          // templates being declared, outermost first
  std::vector<TemplateFile*> pendingValues_;  // declared templates whose values are not checked yet
  std::size_t objectCount_ = 0;  // every object the build makes: the main file's, the world templates', the copies
  bool tooManyObjects_ = false;
};

}  // namespace Waystrike::Engine::LevelLoad
