// References to a component type that the referring code only declares: described, loaded,
// checked and copied as references to any other type, and reached through an interface.
#include <gtest/gtest.h>

#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"
#include "tests/engine/registry/ForwardHolder.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {

using namespace Waystrike::Engine;

/// The type the holder only declares; its whole definition lives here.
class ForwardTarget : public Component, public Marked {
  WAYSTRIKE_COMPONENT(ForwardTarget, Component);

 public:
  int mark = 0;
  int Mark() const override { return mark; }
};
void ForwardTarget::Describe(TypeBuilder<ForwardTarget>& type) { type.WAYSTRIKE_FIELD(mark); }
WAYSTRIKE_REGISTER(ForwardTarget)

namespace {

// The name must be a registered field, since the result of the search is dereferenced unchecked.
const FieldType& FieldOf(const TypeInfo& type, std::string_view name) { return *type.FindField(name)->type; }

TEST(ForwardRefTest, FieldsNameAndResolveTheDeclaredType) {
  const TypeInfo& holder = TypeOf<ForwardHolder>();
  const FieldType& single = FieldOf(holder, "target");
  EXPECT_EQ(single.kind, FieldKind::ComponentRef);
  EXPECT_EQ(single.name, "ForwardTarget");
  // The type is reached through a call rather than a stored reference, so the holder can be
  // described where the target is only declared. Comparing addresses shows that the call gives the
  // one registered TypeInfo and not an equal copy.
  EXPECT_EQ(&single.componentType(), &TypeOf<ForwardTarget>());
  const FieldType& list = FieldOf(holder, "targets");
  EXPECT_EQ(list.name, "list of ForwardTarget");
  // Field types are shared: the list's element, and the record field below, are the very object
  // that describes the single reference.
  EXPECT_EQ(list.element, &single);
  const FieldType& slot = *FieldOf(holder, "slots").element;
  ASSERT_EQ(slot.fields.size(), 2u);
  EXPECT_EQ(slot.fields[0].type, &single) << "a record field refers the same way";
}

class ForwardLoadTest : public ::testing::Test {
 protected:
  // Writes a scene with the given component text placed on the object "h", then loads it. The
  // holder comes fourth, after "t1", "t2" and "plain", so errors in it are found under /objects/3.
  // The marks 1 and 2 tell the two targets apart.
  SceneFile Load(const std::string& holder) {
    folder.Write("S.scene.json", R"({ "objects": [
      { "id": "t1", "components": [ { "type": "ForwardTarget", "mark": 1 } ] },
      { "id": "t2", "components": [ { "type": "ForwardTarget", "mark": 2 } ] },
      { "id": "plain" },
      { "id": "h", "components": [ )" + holder + R"( ] } ] })");
    return SceneFile::LoadScene(ContentFolder(folder.Path()), "S");
  }
  TestFolder folder{"forward"};
  World world;
};

TEST_F(ForwardLoadTest, ReferencesLoadAndAreReachedThroughTheInterface) {
  SceneFile scene = Load(R"({ "type": "ForwardHolder", "target": "#t1", "targets": ["#t2", null, "#t1"],
                              "slots": [ { "target": "#t2", "delay": 1 } ] })");
  ASSERT_TRUE(scene.Ok()) << scene.ErrorText();
  scene.Build(world);
  auto* holder = world.FindByPath("h")->GetComponent<ForwardHolder>();
  auto* first = world.FindByPath("t1")->GetComponent<ForwardTarget>();
  EXPECT_EQ(holder->target.Get(), first);
  EXPECT_EQ(InterfaceOf<Marked>(holder->target)->Mark(), 1);
  // The null in the middle keeps its place in the list, so there are three entries and "#t1" stays
  // at index 2.
  ASSERT_EQ(holder->targets.size(), 3u);
  EXPECT_EQ(InterfaceOf<Marked>(holder->targets[0])->Mark(), 2);
  EXPECT_EQ(InterfaceOf<Marked>(holder->targets[1]), nullptr) << "an unset reference";
  ASSERT_EQ(holder->slots.size(), 1u);
  EXPECT_EQ(InterfaceOf<Marked>(holder->slots[0].target)->Mark(), 2);

  // The pointer in first must not be used after this; from here on only the holder's reference is
  // asked, and it must answer null.
  world.Destroy(first->GetObject());
  world.Step(1 / 60.f);
  EXPECT_EQ(InterfaceOf<Marked>(holder->target), nullptr) << "a destroyed target";
  // This target is alive and set, but it is no ForwardHolder. A null result therefore does not by
  // itself mean that the reference is empty.
  EXPECT_EQ(InterfaceOf<ForwardHolder>(holder->targets[0]), nullptr) << "a target that is not of the type asked";
}

struct WrongReference {
  const char* name;
  const char* reference;
  const char* message;
};

class ForwardRejectTest : public ForwardLoadTest, public ::testing::WithParamInterface<WrongReference> {};

TEST_P(ForwardRejectTest, AReferenceToAnotherTypeIsAnErrorAtItsPointer) {
  // The leading null is valid and puts the wrong reference at index 1, so the pointer must count
  // entries and cannot just name the list.
  SceneFile scene = Load(std::string(R"({ "type": "ForwardHolder", "targets": [null, ")") + GetParam().reference +
                         R"("] })");
  ASSERT_EQ(scene.Errors().size(), 1u) << scene.ErrorText();
  EXPECT_EQ(scene.Errors()[0].pointer, "/objects/3/components/0/targets/1");
  EXPECT_NE(scene.Errors()[0].message.find(GetParam().message), std::string::npos) << scene.ErrorText();
}

// The first reference names only an object, which must then have a component of the wanted type.
// The second names a component outright, and that one exists but has the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Wrong, ForwardRejectTest,
    ::testing::Values(WrongReference{"ObjectWithoutTheType", "#plain", "has no ForwardTarget component"},
                      WrongReference{"OtherTypeNamed", "#h/ForwardHolder", "which is not a ForwardTarget"}),
    CaseName());

TEST(ForwardCopyTest, ACopyRemapsReferencesInsideItsTreeAndKeepsTheRest) {
  World world;
  Object& root = world.CreateObject("Root");
  auto& holder = root.AddComponent<ForwardHolder>();
  auto& inside = world.CreateObject("Inside", &root).AddComponent<ForwardTarget>();
  auto& outside = world.CreateObject("Outside").AddComponent<ForwardTarget>();
  holder.target = &inside;
  // One reference leads out of the tree that is copied and one stays within it, so both rules are
  // tested side by side in one list.
  holder.targets = {&outside, &inside};
  holder.slots = {{&inside, 2}};

  auto* copy = world.Instantiate(root).GetComponent<ForwardHolder>();
  // Root has a single child, so the first child of the copy is the copy of Inside.
  auto* copiedInside = copy->GetObject().Children()[0]->GetComponent<ForwardTarget>();
  EXPECT_EQ(copy->target.Get(), copiedInside);
  EXPECT_EQ(copy->targets[0].Get(), &outside);
  EXPECT_EQ(copy->targets[1].Get(), copiedInside);
  EXPECT_EQ(copy->slots[0].target.Get(), copiedInside);
  EXPECT_FLOAT_EQ(copy->slots[0].delay, 2);
}

}  // namespace
}  // namespace Waystrike::Testing
