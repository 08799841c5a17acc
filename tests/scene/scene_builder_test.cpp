// The scene file: building objects, references and templates, and the one
// clear message a bad file gives.
#include "scene/component_registry.h"
#include "scene/scene_builder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/game_activator.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

// A component that makes the builder's work visible: pokes counts the calls that reach it through
// a button's action, and coin receives the template its field names.
class Spy : public Component {
 public:
  COVE_COMPONENT(Spy)
  int pokes = 0;
  Template coin;
};

// Fixture that builds JSON with the game's own components plus Spy, so one file can mix real
// components with one the test can inspect. Build lets errors through; ErrorOf turns them into
// text to compare.
class Builder : public testing::SceneFixture {
 protected:
  Builder() : registry(GameComponents()) {
    registry.Add<Spy>("Spy", [](Spy& s, FieldReader& f) { f.Optional("coin", s.coin); });
    // Scene files call this as "Spy.Poke", the component's name and the action's joined by a dot.
    registry.AddAction<Spy>("Spy", "Poke", [](Spy& s) { ++s.pokes; });
  }
  // The builder is a temporary that is gone when Build returns, yet the templates it bound must
  // still work: TemplatesBuildLiveCopies instantiates them afterwards.
  void Build(const json& j) { SceneBuilder(registry, std::make_shared<const json>(j)).Build(*scene); }
  ComponentRegistry registry;
  // The message of the error a file gives, or "" when it builds.
  std::string ErrorOf(const json& j) {
    // Each file gets an empty scene; otherwise objects of an earlier build would make the check
    // for leftovers below fail.
    NewScene();
    try {
      Build(j);
    } catch (const SceneError& e) {
      EXPECT_TRUE(scene->roots().empty()) << "a failed build leaves nothing behind";
      return e.what();
    }
    return "";
  }
};

// The valid file that the bad ones are derived from. They reach into it by index: objects[0] is
// Canvas with World and Go as children 0 and 1, objects[1] is Activators, and Go has its Image
// before its Button. Reordering anything here means changing those paths too.
const json kGood = json::parse(R"({
  "objects": [
    {"name": "Canvas", "rect": {"size": [1125, 2436]}, "children": [
      {"name": "World", "active": false, "components": [{"type": "Spy", "coin": "Coin"}], "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "Level 1", "fontSize": 60}]}
      ]},
      {"name": "Go", "rect": {"size": [200, 100], "pos": [0, -300]},
       "components": [{"type": "Image", "sprite": "button", "color": "#ff8000"},
                      {"type": "Button", "onClick": [{"target": "/Canvas/World", "call": "Spy.Poke"}]}]}
    ]},
    {"name": "Activators", "components": [{"type": "GameActivator", "children": ["/Canvas/World"]}]}
  ],
  "templates": {
    "Coin": {"components": [{"type": "Image", "sprite": "coin"}],
             "children": [{"name": "Value", "components": [{"type": "Text"}]}]}
  }
})");

TEST_F(Builder, BuildsTheTreeWithItsSettingsAndReferences) {
  Build(kGood);
  GameObject* world = scene->Find("Canvas/World");
  ASSERT_NE(world, nullptr);
  EXPECT_FALSE(world->activeSelf());
  EXPECT_EQ(scene->Find("Canvas/World/Label")->GetComponent<Text>()->text, "Level 1");
  auto* img = scene->Find("Canvas/Go")->GetComponent<Image>();
  EXPECT_EQ(img->sprite, "button");
  // The green part of #ff8000 is hex 80, which is 128 of 255, or about 0.502.
  EXPECT_NEAR(img->color.g, 128 / 255.0f, 1e-6);
  auto* act = scene->Find("Activators")->GetComponent<GameActivator>();
  ASSERT_EQ(act->children.size(), 1u);
  // The path in the file has become a reference to the very object in the tree, not to a copy.
  EXPECT_EQ(act->children[0].get(), world);
  Frame();
  EXPECT_TRUE(world->activeInHierarchy());  // the activator showed it
  scene->Find("Canvas/Go")->GetComponent<Button>()->Click();
  // The click has travelled from the button's onClick entry through the registered action to the
  // Spy on the target object.
  EXPECT_EQ(world->GetComponent<Spy>()->pokes, 1);
}

TEST_F(Builder, TemplatesBuildLiveCopies) {
  Build(kGood);
  Spy* spy = scene->Find("Canvas/World")->GetComponent<Spy>();
  ASSERT_TRUE(spy->coin);
  GameObject& a = scene->Instantiate(spy->coin, "coin", scene->Find("Canvas"));
  // Same template, name and parent as the first copy, and still a separate object.
  GameObject& b = scene->Instantiate(spy->coin, "coin", scene->Find("Canvas"));
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.GetComponent<Image>()->sprite, "coin");
  EXPECT_NE(a.Find("Value")->GetComponent<Text>(), nullptr);
  // The copies hang under Canvas. World would not do as the parent, since it is inactive until the
  // activator runs and no frame has passed here.
  EXPECT_TRUE(a.activeInHierarchy());
}

TEST_F(Builder, BadFilesStopWithOneMessageNamingTheField) {
  // Copies the valid file and makes one change, so each case has a single fault and kGood stays
  // intact for the next.
  auto with = [](std::function<void(json&)> change) {
    json j = kGood;
    change(j);
    return j;
  };
  // The messages locate a fault by object path, component type and field, such as
  // Activators.GameActivator.children[0]. A component of unknown type has no usable type name, so
  // it is given by index, as in Activators.components[0].type.
  struct Case {
    const char* what;
    json file;
    const char* message;
  } cases[] = {
      {"missing field", with([](json& j) { j["objects"][1]["components"][0].erase("children"); }),
       "Activators.GameActivator.children: missing"},
      {"wrong type", with([](json& j) { j["objects"][0]["children"][0]["children"][0]["components"][0]["fontSize"] = "big"; }),
       "Canvas/World/Label.Text.fontSize: must be a number"},
      {"dangling reference", with([](json& j) { j["objects"][1]["components"][0]["children"][0] = "/Canvas/Nowhere"; }),
       "Activators.GameActivator.children[0]: no object at \"/Canvas/Nowhere\""},
      {"wrong item of a list", with([](json& j) { j["objects"][1]["components"][0]["children"][0] = 5; }),
       "Activators.GameActivator.children[0]: must be a path to an object, or null"},
      {"unknown component", with([](json& j) { j["objects"][1]["components"][0]["type"] = "Nope"; }),
       "Activators.components[0].type: unknown component \"Nope\""},
      {"misspelt field", with([](json& j) { j["objects"][0]["children"][1]["components"][0]["sprit"] = "x"; }),
       "Canvas/Go.Image.sprit: unknown field"},
      {"bad colour", with([](json& j) { j["objects"][0]["children"][1]["components"][0]["color"] = "orange"; }),
       "Canvas/Go.Image.color: must be"},
      {"unknown action", with([](json& j) { j["objects"][0]["children"][1]["components"][1]["onClick"][0]["call"] = "Spy.Nothing"; }),
       "Canvas/Go.Button.onClick[0].call: no action \"Spy.Nothing\""},
      {"broken template", with([](json& j) { j["templates"]["Coin"]["children"][0]["components"][0]["text"] = 5; }),
       "templates.Coin/Value.Text.text: must be a string"},
      {"no objects", json::object(), "scene.objects: missing"},
      {"unknown template", with([](json& j) { j["objects"][0]["children"][0]["components"][0]["coin"] = "Gold"; }),
       "Canvas/World.Spy.coin: no template \"Gold\""},
      {"unknown sound", with([](json& j) { j["objects"][0]["children"][1]["components"].push_back({{"type", "WindowSound"}, {"open", "door"}}); }),
       "Canvas/Go.WindowSound.open: no sound named \"door\""},
  };
  for (const Case& c : cases) {
    std::string msg = ErrorOf(c.file);
    // The expected text need only occur within the message, so a case may give just its start. A
    // file that builds yields an empty message, which contains none of them and so fails too.
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ": got \"" << msg << "\"";
  }
}

// Text that is not JSON, or holds a number no double can, is one SceneError
// naming the file, as every other fault of a file is.
TEST(SceneFileText, WhatIsNotJsonIsASceneErrorNamingTheFile) {
  // The last two are well-formed JSON, but a double ends near 1.8e308, so 1e99999 and -1e400 do
  // not fit.
  for (const char* text : {"", "{", "{\"objects\": [}", "{\"objects\": 1e99999}", "{\"objects\": -1e400}"}) {
    try {
      ParseSceneFile(text, "assets/bad.json");
      ADD_FAILURE() << "parsed: " << text;
    } catch (const SceneError& e) {
      // Searching backwards from position 0 can match only at the very start, so the message must
      // begin with the file's name.
      EXPECT_EQ(std::string(e.what()).rfind("assets/bad.json: not valid JSON", 0), 0u) << e.what();
    }
  }
}

// Two values under one key of an object would keep the last one and drop
// the first without a word.
TEST(SceneFileText, AKeyTwiceInOneObjectIsAnErrorNamingIt) {
  try {
    ParseSceneFile(R"({"objects": [{"name": "a", "name": "b"}], "templates": []})", "assets/twice.json");
    ADD_FAILURE() << "parsed";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("assets/twice.json: the key \"name\" appears twice"), std::string::npos)
        << e.what();
  }
  // The same key in two objects, or in an object inside another, is fine.
  EXPECT_NO_THROW(ParseSceneFile(R"({"objects": [{"name": "a", "c": {"name": "b"}}, {"name": "c"}]})", "ok.json"));
}

// A scene file is a regular file of a sane size: a device would be read
// until memory runs out, a FIFO would never end.
TEST(SceneFileText, OnlyARegularFileIsRead) {
  // The process id in the name keeps test runs going on at the same time from colliding, as mkfifo
  // fails if the path exists.
  const std::filesystem::path fifo = std::filesystem::temp_directory_path() / ("cove-fifo-" + std::to_string(getpid()));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A device, a FIFO and a directory. An ordinary open of a FIFO for reading waits for a writer,
  // so a loader that opened it that way before checking its kind would hang the test instead of
  // failing it.
  for (const std::filesystem::path& p : {std::filesystem::path("/dev/zero"), fifo, std::filesystem::path("/tmp")}) {
    try {
      LoadSceneFile(p);
      ADD_FAILURE() << "read " << p;
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace cove
