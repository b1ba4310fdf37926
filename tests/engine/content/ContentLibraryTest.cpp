#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Recorder.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// One field of every kind content files carry.
class Probe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  engine::Vec3 offset;
  engine::Color tint;
  std::vector<float> timings;
  engine::Ref<GameObject> target;
  engine::Ref<Recorder> recorder;
  std::vector<engine::Ref<GameObject>> targets;
  engine::LightType kind = engine::LightType::Point;
};

void registerProbe(engine::ComponentRegistry& r) {
  r.add<Probe>("Probe", {engine::field("flag", &Probe::flag), engine::field("count", &Probe::count),
                         engine::field("speed", &Probe::speed), engine::field("label", &Probe::label),
                         engine::field("offset", &Probe::offset), engine::field("tint", &Probe::tint),
                         engine::field("timings", &Probe::timings), engine::field("target", &Probe::target),
                         engine::field("recorder", &Probe::recorder), engine::field("targets", &Probe::targets),
                         engine::field("kind", &Probe::kind)});
  // The same component, strict: a target it needs and a speed that may not be negative.
  r.add<Probe>("StrictProbe", {engine::required(engine::field("target", &Probe::target)),
                               engine::atLeast("speed", &Probe::speed, 0.0f)});
}

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() : root(std::filesystem::temp_directory_path() / ("kestrava-content-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Scenes");
    std::filesystem::create_directories(root / "prefabs" / "Units");
    write("prefabs/Units/Tank.json", R"({"root": {"name": "Tank", "components": [{"type": "Probe", "speed": 2}],
      "children": [{"name": "Turret", "components": [{"type": "Recorder", "label": "turret"}]}]}})");
    write("prefabs/Units/Squad.json", R"({"root": {"name": "Squad", "children": [
      {"id": "lead", "prefab": "prefabs/Units/Tank", "name": "Lead"},
      {"prefab": "prefabs/Units/Tank", "set": {"Probe.target": "@lead/Turret"}}]}})");
  }
  ~ContentTest() override { std::filesystem::remove_all(root); }
  void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  std::unique_ptr<Runtime> runtime() {
    auto rt = std::make_unique<Runtime>(root.string());
    registerProbe(rt->content().registry());
    Recorder::registerWith(rt->content().registry());
    return rt;
  }
  std::filesystem::path root;
};

TEST_F(ContentTest, FieldsReferencesAndNestedPrefabsLoad) {
  write("Scenes/Good.json", R"({"objects": [
    {"id": "a", "name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
     "components": [{"type": "Probe", "flag": true, "count": 7, "speed": 1.5, "label": "x", "offset": [1, 0, 0],
                     "tint": [1, 0, 0], "timings": [2, 5, 5], "target": "@b", "recorder": "@b/Tank/Turret",
                     "targets": ["@a", "@b"]}]},
    {"id": "b", "name": "B", "children": [{"prefab": "prefabs/units/tank", "set": {"Probe.speed": 9}}]},
    {"prefab": "prefabs/Units/Squad"}
  ]})");
  auto rt = runtime();
  rt->content().rescan();
  ASSERT_TRUE(rt->loadSceneNow("Scenes/Good")) << rt->log().lines().back();
  GameObject* a = rt->find("A");
  auto* p = a->getComponent<Probe>();
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->tint, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(p->timings, (std::vector<float>{2, 5, 5}));
  EXPECT_EQ(p->target.get(), rt->find("B"));
  EXPECT_EQ(p->recorder->label, "turret");
  ASSERT_EQ(p->targets.size(), 2u);
  EXPECT_EQ(p->targets[0].get(), a);
  EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(a->transform().localScale(), engine::Vec3(2, 2, 2));
  // The instance keeps the prefab's values except the override.
  auto* tank = rt->find("B")->transform().find("Tank")->gameObject().getComponent<Probe>();
  EXPECT_FLOAT_EQ(tank->speed, 9);
  // Overrides inside a prefab refer to ids of the prefab that holds them.
  GameObject* squad = rt->find("Squad");
  auto* follower = squad->transform().children()[1]->gameObject().getComponent<Probe>();
  EXPECT_EQ(follower->target.get(), &squad->transform().find("Lead/Turret")->gameObject());
}

TEST_F(ContentTest, AScenesParsedTreeIsNotKeptAfterItsBuildWhileAPrefabsIs) {
  write("Scenes/Field.json", R"({"objects": [{"name": "First"}, {"prefab": "prefabs/Units/Tank"}]})");
  auto rt = runtime();
  rt->content().rescan();
  ASSERT_TRUE(rt->loadSceneNow("Scenes/Field"));
  // Files changed on disk: the scene is read again on its next load, the prefab comes from the cache.
  write("Scenes/Field.json", R"({"objects": [{"name": "Second"}, {"prefab": "prefabs/Units/Tank"}]})");
  write("prefabs/Units/Tank.json", R"({"root": {"name": "Changed"}})");
  ASSERT_TRUE(rt->loadSceneNow("Scenes/Field"));
  EXPECT_EQ(rt->find("First"), nullptr);
  EXPECT_NE(rt->find("Second"), nullptr);
  EXPECT_NE(rt->find("Tank"), nullptr);
}

TEST_F(ContentTest, BadFilesFailWithOneClearMessage) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"objects": [ {"name": "A",)", "Bad.json: /: expected valid JSON"},
      {R"([1, 2])", "Bad.json: /: expected a JSON object"},
      {R"({"objects": {}})", "Bad.json: /objects: expected an array of objects"},
      {R"({"objects": [{"nmae": "A"}]})", "Bad.json: /objects/0/nmae: expected one of id, name"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       "Bad.json: /objects/0/components/0/type: expected a registered component type, got \"Nope\""},
      {R"({"objects": [{"components": [{"type": "Probe", "speed": "fast"}]}]})",
       "Bad.json: /objects/0/components/0/speed: expected a number"},
      {R"({"objects": [{"components": [{"type": "Probe", "count": 1.5}]}]})",
       "Bad.json: /objects/0/components/0/count: expected an integer"},
      {R"({"objects": [{"components": [{"type": "Probe", "offset": [1, 2]}]}]})",
       "Bad.json: /objects/0/components/0/offset: expected an array of 3 numbers"},
      {R"({"objects": [{"components": [{"type": "Probe", "sped": 1}]}]})",
       "Bad.json: /objects/0/components/0/sped: expected a field of Probe, got \"sped\""},
      {R"({"objects": [{"components": [{"type": "Probe", "target": "@ghost"}]}]})",
       "Bad.json: /objects/0/components/0/target: expected the id of an object in this file, got \"@ghost\""},
      {R"({"objects": [{"components": [{"type": "Probe", "recorder": "B"}]}]})",
       "Bad.json: /objects/0/components/0/recorder: expected a component reference"},
      {R"({"objects": [{"prefab": "prefabs/Units/Missing"}]})", "Bad.json: /objects/0/prefab: expected the resource path of a prefab, got \"prefabs/Units/Missing\""},
      {R"({"objects": [{"prefab": "prefabs/Units/Tank", "set": {"Probe.nope": 1}}]})",
       "Bad.json: /objects/0/set/Probe.nope: expected a field of Probe, got \"nope\""},
      {R"({"objects": [{"id": "x"}, {"id": "x"}]})", "Bad.json: /objects/1/id: expected an id used once in the file"},
      // Numbers past what JSON or the field can hold.
      {"{\"objects\": [\n  {\"position\": [1, 1e400, 0]}]}",
       "Bad.json: /: expected valid JSON (line 2, column 24: number overflow parsing '1e400')"},
      {R"({"objects": [{"components": [{"type": "Probe", "count": 4294967296}]}]})",
       "Bad.json: /objects/0/components/0/count: expected an integer from -2147483648 to 2147483647, got 4294967296"},
      {R"({"objects": [{"components": [{"type": "Probe", "count": -2147483649}]}]})",
       "Bad.json: /objects/0/components/0/count: expected an integer from"},
      {R"({"objects": [{"components": [{"type": "Probe", "speed": 1e39}]}]})",
       "Bad.json: /objects/0/components/0/speed: expected a number that fits a float"},
      {R"({"objects": [{"scale": [1, -1e300, 1]}]})", "Bad.json: /objects/0/scale/1: expected a number that fits a float"},
      {R"({"objects": [{"components": [{"type": "Probe", "kind": 2}]}]})",
       "Bad.json: /objects/0/components/0/kind: expected an integer (enumeration value) from 0 to 1, got 2"},
      {R"({"objects": [{"components": [{"type": "Probe", "kind": -1}]}]})",
       "Bad.json: /objects/0/components/0/kind: expected an integer (enumeration value) from 0 to 1"},
      {R"({"objects": [{"id": "a", "components": [{"type": "StrictProbe", "target": "@a", "speed": -1}]}]})",
       "Bad.json: /objects/0/components/0/speed: expected a number of at least 0.0, got -1"},
      {R"({"objects": [{"components": [{"type": "StrictProbe"}]}]})",
       "Bad.json: /objects/0/components/0/target: expected target, which a StrictProbe needs"},
      {R"({"objects": [{"components": [{"type": "StrictProbe", "target": null}]}]})",
       "Bad.json: /objects/0/components/0/target: expected target, which a StrictProbe needs"},
  };
  for (const auto& c : cases) {
    write("Scenes/Bad.json", c.text);
    auto rt = runtime();
    EXPECT_FALSE(rt->loadSceneNow("Scenes/Bad")) << c.text;
    ASSERT_FALSE(rt->log().lines().empty());
    const std::string& line = rt->log().lines().back();
    EXPECT_NE(line.find(c.message), std::string::npos) << "got: " << line;
    EXPECT_TRUE(rt->objects().empty()) << "a failed load leaves nothing behind: " << c.text;
  }
}

TEST_F(ContentTest, DeepOrExplodingContentIsRefusedWithoutExhaustingTheMachine) {
  // 20,000 objects each the child of the last.
  std::string deep = R"({"objects": [)";
  for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  deep += "]}";
  write("Scenes/Deep.json", deep);
  // Ten instances of the next prefab in each, eight deep: a hundred million objects.
  for (int level = 0; level < 8; ++level) {
    std::string children;
    for (int i = 0; i < 10 && level < 7; ++i)
      children += std::string(i ? "," : "") + R"({"prefab": "prefabs/Units/Fan)" + std::to_string(level + 1) + "\"}";
    write("prefabs/Units/Fan" + std::to_string(level) + ".json", R"({"root": {"children": [)" + children + "]}}");
  }
  auto rt = runtime();
  EXPECT_FALSE(rt->loadSceneNow("Scenes/Deep"));
  EXPECT_TRUE(rt->log().contains("Deep.json: /objects/0" + [] {
    std::string p;
    for (int i = 0; i < engine::ContentLibrary::kMaxNesting; ++i) p += "/children/0";
    return p;
  }() + ": expected objects nested at most 64 deep"));
  EXPECT_EQ(rt->instantiate("prefabs/Units/Fan0"), nullptr);
  EXPECT_TRUE(rt->log().contains("expected at most 50000 objects in one build"));
  rt->tick(0.02f);
  EXPECT_TRUE(rt->objects().empty()) << "a refused build leaves nothing behind";
}

TEST_F(ContentTest, SelfNestingPrefabIsRefused) {
  write("prefabs/Units/Loop.json", R"({"root": {"children": [{"prefab": "prefabs/Units/Loop"}]}})");
  auto rt = runtime();
  rt->content().rescan();
  EXPECT_EQ(rt->instantiate("prefabs/Units/Loop"), nullptr);
  EXPECT_TRUE(rt->log().contains("expected prefabs nested less than 16 deep"));
}

TEST_F(ContentTest, InstantiateDeliversCreationBeforeReturning) {
  auto rt = runtime();
  Recorder::journal().clear();
  GameObject* tank = rt->instantiate("Prefabs/units/TANK");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->name(), "Tank");
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"turret.awake", "turret.enable"}));
  EXPECT_EQ(rt->instantiate("prefabs/../Scenes/Good"), nullptr);  // never leaves the content folder
}

}  // namespace
