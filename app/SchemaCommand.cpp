// Generating the level-file schema. Each component type is a definition selected by its
// "type" value (an if/then per type, not a oneOf, so that a validator reports a bad field at
// the field rather than "not valid under any" at the component); field defaults come from a
// default-made component.
#include "app/SchemaCommand.hpp"

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/CommandOptions.hpp"
#include "app/CommandOutput.hpp"
#include "app/GameCommand.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

// Only builds the pointer and doesn't check it: a definition of exactly this name has to be in
// defs_ by the time Build returns.
Json Ref(const std::string& definition) { return {{"$ref", "#/$defs/" + definition}}; }

// Equal minItems and maxItems fix the length, so with a count of 3 an array of two or four numbers
// is refused.
Json Numbers(std::size_t count, const std::string& description) {
  return {{"type", "array"},
          {"items", {{"type", "number"}}},
          {"minItems", count},
          {"maxItems", count},
          {"description", description}};
}

// Building a schema also fills defs_: Field adds a definition for each record it meets, and Assets
// one for each asset kind. Build moves defs_ into its result at the end, so a builder serves for
// one call.
class SchemaBuilder {
 public:
  Json Build() {
    defs_["vector2"] = Numbers(2, "[x, y]");
    defs_["vector3"] = Numbers(3, "[x, y, z]");
    defs_["euler"] = Numbers(3, "Euler angles in degrees [x pitch, y yaw, z roll]");
    defs_["color"] = Numbers(4, "[r, g, b, a], each 0..1");
    // The pattern applies to strings alone, so null passes by its type. "#gate/Mover[1]" matches;
    // "#gate/" doesn't, since a slash must be followed by a type name.
    defs_["reference"] = {
        {"description", "\"#id\", \"#id/TYPE[n]\" (a later component of a type), \"@template/path\", or null"},
        {"type", Json::array({"string", "null"})},
        {"pattern", "^(#[^/]+(/[A-Za-z_][A-Za-z0-9_]*(\\[[0-9]+\\])?)?|@.+)$"}};
    defs_["action"] = {{"type", "object"},
                       {"properties",
                        {{"target", {{"type", "string"}, {"pattern", "^#"}}},
                         {"call", {{"type", "string"}, {"minLength", 1}}},
                         {"arg", {{"type", Json::array({"number", "boolean", "string"})}}}}},
                       {"required", Json::array({"target", "call"})},
                       {"additionalProperties", false}};
    Json names = Json::array();
    Json byType = Json::array();
    for (const TypeInfo* type : Registry::All()) {
      // Component reads the defaults from an instance, so a type that can't be created gets no
      // definition and its name stays out of the enum below.
      if (!type->create) continue;
      // The right side of an assignment runs first, so the records that Component adds to defs_
      // are in place before this entry's reference is taken; growing defs_ later would leave that
      // reference dangling.
      defs_["component." + type->name] = Component(*type);
      names.push_back(type->name);
      byType.push_back({{"if", {{"properties", {{"type", {{"const", type->name}}}}}}},
                        {"then", Ref("component." + type->name)}});
    }
    // The enum is what refuses an unknown type: none of the if conditions would hold for it, and
    // allOf alone would let it pass.
    defs_["component"] = {{"type", "object"},
                          {"required", Json::array({"type"})},
                          {"properties", {{"type", {{"enum", std::move(names)}}}}},
                          {"allOf", std::move(byType)}};
    defs_["assets"] = Assets();
    Json objectProperties = ObjectProperties();
    // Copied rather than moved, because the same properties are extended below for the template
    // file.
    defs_["object"] = {{"type", "object"}, {"properties", objectProperties}, {"additionalProperties", false}};
    Json sceneFile = {{"type", "object"},
                      {"properties",
                       {{"$schema", {{"type", "string"}}},
                        {"scene", {{"type", "string"}, {"pattern", "^[A-Za-z0-9_-]+$"}}},
                        {"assets", Ref("assets")},
                        {"objects", {{"type", "array"}, {"items", Ref("object")}}}}},
                      {"required", Json::array({"objects"})},
                      {"additionalProperties", false}};
    // A template's root is an object with two more keys. It can't simply refer to "object", whose
    // additionalProperties: false would refuse both of them, so the template file repeats the
    // whole property list.
    objectProperties["$schema"] = {{"type", "string"}};
    objectProperties["assets"] = Ref("assets");
    Json templateFile = {{"type", "object"}, {"properties", objectProperties}, {"additionalProperties", false}};
    defs_["sceneFile"] = std::move(sceneFile);
    defs_["templateFile"] = std::move(templateFile);
    // This comes last, because it empties defs_. The references in it are plain strings, so they
    // don't depend on the definitions still being there.
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"title", "Waystrike scene (*.scene.json) or template (*.template.json) file"},
            // A scene file lists its objects; a template file is one object.
            {"if", {{"required", Json::array({"objects"})}}},
            {"then", Ref("sceneFile")},
            {"else", Ref("templateFile")},
            {"$defs", std::move(defs_)}};
  }

 private:
  // Nothing is listed as required, so an object may leave out any of these. "children" points back
  // to the object definition by reference, which allows any depth of nesting with one finite
  // definition.
  Json ObjectProperties() {
    return {{"id",
             {{"type", "string"},
              {"pattern", "^[^/#@][^/]*$"},
              {"description", "Unique in the file; \"#id\" refers to it"}}},
            {"name", {{"type", "string"}, {"pattern", "^[^/]*$"}, {"description", "Defaults to the id"}}},
            {"tag", {{"type", "string"}}},
            {"active", {{"type", "boolean"}, {"default", true}}},
            {"position", Ref("vector3")},
            {"rotation", Ref("euler")},
            {"scale", Ref("vector3")},
            {"components", {{"type", "array"}, {"items", Ref("component")}}},
            {"children", {{"type", "array"}, {"items", Ref("object")}}},
            {"template", {{"type", "string"}, {"description", "Places a copy of PATH.template.json"}}},
            {"overrides",
             {{"type", "object"},
              {"description", "\"CHILD/PATH/TYPE[n]\": { field values } for the placed template"},
              {"additionalProperties", {{"type", "object"}}}}}};
  }

  Json Component(const TypeInfo& type) {
    // Has to live until the loop ends: field.access returns a pointer into this instance for the
    // default to be read from.
    std::unique_ptr<Engine::Component> made = type.create();
    Json properties = {{"type", {{"const", type.name}}}};
    // A type that registers its own "enabled" field gets its schema and default from the loop
    // instead.
    if (type.FindField("enabled") == nullptr) properties["enabled"] = {{"type", "boolean"}, {"default", true}};
    for (const FieldInfo& field : type.fields) {
      Json schema = Field(*field.type);
      // The path writer answers null for whatever object it is given, so a reference's default
      // never needs a scene to name its target.
      schema["default"] =
          WriteValue(*field.type, field.access(made.get()), [](const Object*) { return Json(nullptr); });
      AddNote(schema, field);
      properties[field.name] = std::move(schema);
    }
    return {{"type", "object"},
            {"properties", std::move(properties)},
            {"required", Json::array({"type"})},
            {"additionalProperties", false}};
  }

  /// A field's note: its line first in the description, its range on the number (or on each
  /// number of a vector, beside the vector's own schema).
  static void AddNote(Json& schema, const FieldInfo& field) {
    const FieldNote& note = field.note;
    const std::string line = NoteLine(note);
    if (!line.empty()) {
      const auto known = schema.find("description");
      // A note "Hit sound" on an asset field of kind "clip" gives "Hit sound. The name of a clip";
      // a field whose schema has no description gets the line alone.
      schema["description"] = known == schema.end() ? line : line + ". " + known->get<std::string>();
    }
    const FieldKind kind = field.type->kind;
    const bool vector = kind == FieldKind::Vector2 || kind == FieldKind::Vector3;
    // Colours, lists, strings and the other kinds take no range even when their note has one. A
    // single bound is enough to go on, and is written without the other.
    if ((!vector && kind != FieldKind::Int && kind != FieldKind::Float) || (!note.minimum && !note.maximum)) return;
    // For a vector this adds "items" beside the "$ref". Draft 2020-12 applies both, so a minimum
    // of 0 holds for each number of this field while the shared vector3 definition stays
    // unchanged.
    Json& number = vector ? schema["items"] : schema;
    if (note.minimum) number["minimum"] = *note.minimum;
    if (note.maximum) number["maximum"] = *note.maximum;
  }

  // Serves records and asset kinds. Unlike Component it makes no instance, so these fields carry
  // notes and ranges but no defaults, and none is required.
  Json Fields(const std::vector<FieldInfo>& fields) {
    Json properties = Json::object();
    for (const FieldInfo& field : fields) {
      Json schema = Field(*field.type);
      AddNote(schema, field);
      properties[field.name] = std::move(schema);
    }
    return {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
  }

  // Gives the bare schema of a type, without note or default, which the callers add. It calls
  // itself for a list's element and, through Fields, for a record's fields.
  Json Field(const FieldType& type) {
    switch (type.kind) {
      case FieldKind::Bool:
        return {{"type", "boolean"}};
      case FieldKind::Int:
        return {{"type", "integer"}};
      case FieldKind::Float:
        return {{"type", "number"}};
      case FieldKind::String:
        return {{"type", "string"}};
      case FieldKind::Vector2:
        return Ref("vector2");
      case FieldKind::Vector3:
        return Ref("vector3");
      case FieldKind::Color:
        return Ref("color");
      case FieldKind::Rotation:
        return Ref("euler");
      case FieldKind::Enum:
        return {{"enum", type.enumNames}};
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        return Ref("reference");
      case FieldKind::Asset:
        return {{"type", Json::array({"string", "null"})}, {"description", "The name of a " + type.assetKind}};
      case FieldKind::List:
        return {{"type", "array"}, {"items", Field(*type.element)}};
      case FieldKind::Record:
        // A record used by several fields is built once, under its type name, and referred to
        // after that. Its fields are built before the entry is added, so records nested in it come
        // earlier in defs_.
        if (!defs_.contains("record." + type.name)) defs_["record." + type.name] = Fields(type.fields);
        return Ref("record." + type.name);
      case FieldKind::Action:
        return Ref("action");
    }
    // Reached only by a kind without a case above; the empty schema accepts every value.
    return Json::object();
  }

  // The key of each kind is its name with an "s": kind "clip" gives "clips", an object whose keys
  // are free asset names and whose values must each match "asset.clip".
  Json Assets() {
    Json kinds = Json::object();
    for (const AssetTypeInfo& asset : AssetRegistry::All()) {
      defs_["asset." + asset.kind] = Fields(asset.record->fields);
      kinds[asset.kind + "s"] = {{"type", "object"}, {"additionalProperties", Ref("asset." + asset.kind)}};
    }
    return {{"type", "object"}, {"properties", std::move(kinds)}, {"additionalProperties", false}};
  }

  Json defs_ = Json::object();
};

}  // namespace

Json LevelSchema() { return SchemaBuilder().Build(); }

void AddSchemaCommand(CLI::App& parent, int& exitCode) {
  // Shared with the callback, which CLI11 runs during parsing, after this function has returned.
  // `exitCode` is held by reference, so the caller's variable must still exist then.
  auto output = std::make_shared<std::string>();
  CLI::App* schema =
      parent.add_subcommand("schema", "Print the JSON Schema (draft 2020-12) of scene and template files");
  schema->add_option("-o,--output", *output, "Write the schema to FILE instead of standard output")
      ->check(WritableFile());
  schema->callback([output, &exitCode] {
    exitCode = WriteOutput(*output, LevelSchema().dump(2) + "\n", Game().name + " schema") ? 0 : 1;
  });
}

}  // namespace Waystrike::App
