// Templates placed by a table: overrides by path, lists written out per row,
// parts a placement leaves out, and the faults that name the placement.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "scene/scene_error.h"
#include "scene/scene_expander.h"

namespace cove {
namespace {

using nlohmann::json;

// A page with a pier and a lock, placed once per row of a two-row table.
json Doc() {
  // A string that is one whole expression turns into a number: "${index * 100}" gives 0 for row A,
  // whose index is 0, and 100 for row B. Mixed text such as "shop of ${name}" stays text. Row A
  // overrides a component with a group of fields, row B with one path per field, so both forms of
  // "set" are covered.
  return json::parse(R"({
    "tables": {"isles": [
      {"name": "A", "level": 1, "set": {"Pier.Shop": {"price": 5}}},
      {"name": "B", "level": 25, "set": {"Pier.Shop.label": "big", "Pier.rect.pos": [3, 4]}}
    ]},
    "placeable": {"Page": {
      "name": "${name}",
      "rect": {"pos": [0, "${index * 100}"]},
      "children": [
        {"name": "Pier", "rect": {"pos": [0, 0]},
         "components": [{"type": "Shop", "price": 1, "ratio": 0.5, "label": "shop of ${name}", "min": "${level + 2}",
                         "home": "/Pages/${name}/Pier"}]},
        {"name": "Lock", "when": "!first", "components": [{"type": "Lock", "level": "${level}"}]},
        {"name": "Later", "when": "last"}
      ]
    }},
    "objects": [
      {"name": "Pages", "children": [{"each": "isles", "item": {"place": "Page", "set": "${set}"}},
                                     {"name": "Soon${isles.count + 1}"}]},
      {"name": "Hud", "components": [{"type": "Rate", "all": [{"each": "isles", "items": ["/Pages/${name}", "/Pages/${name}/Pier"]}],
                                      "first": "/Pages/A"}]}
    ]
  })");
}

// Returns a reference into `o`, so the expanded document has to outlive it. A missing name throws
// instead of giving back something empty, which fails the test at once; of two equal names the
// first wins.
const json& Child(const json& o, const std::string& name) {
  for (const json& c : o["children"]) {
    // Reading a missing key of a const json is undefined, so each child searched here needs a
    // "name".
    if (c["name"] == name) return c;
  }
  throw std::runtime_error("no child " + name);
}

// Follows both rows through the expansion: what the template gives, what the row's expressions
// fill in, and what the row's "set" then replaces.
TEST(SceneExpander, PlacesTheTemplateOncePerRowWithItsOverrides) {
  const json out = ExpandScene(Doc(), "t.json");
  EXPECT_FALSE(out.contains("tables"));
  EXPECT_FALSE(out.contains("placeable"));
  const json& pages = out["objects"][0];
  // The "each" entry yields A and B in its own place in the list, and the hand-written entry
  // beside it makes the third.
  ASSERT_EQ(pages["children"].size(), 3u);
  const json& a = Child(pages, "A");
  const json& b = Child(pages, "B");
  // The table has two rows, so "${isles.count + 1}" is 3; a table's count can be read outside its
  // rows.
  EXPECT_EQ(Child(pages, "Soon3")["name"], "Soon3");
  EXPECT_EQ(a["rect"]["pos"], json::array({0, 0}));
  EXPECT_EQ(b["rect"]["pos"], json::array({0, 100}));
  const json& shopA = Child(a, "Pier")["components"][0];
  const json& shopB = Child(b, "Pier")["components"][0];
  // Comparing the dumped text also tells the number 3 from the text "3". Keys come out sorted
  // because that is how json stores them. For A, min is level 1 + 2 = 3 and price is the
  // override's 5; ratio stays the template's.
  EXPECT_EQ(shopA.dump(), R"({"home":"/Pages/A/Pier","label":"shop of A","min":3,"price":5,"ratio":0.5,"type":"Shop"})");
  // For B, min is 25 + 2 = 27 and the label is overridden, while price keeps the template's 1:
  // overriding one field leaves its neighbours alone.
  EXPECT_EQ(shopB.dump(), R"({"home":"/Pages/B/Pier","label":"big","min":27,"price":1,"ratio":0.5,"type":"Shop"})");
  // The path "Pier.rect.pos" reaches a field of the object itself, not of a component, and
  // replaces the whole list.
  EXPECT_EQ(Child(b, "Pier")["rect"]["pos"], json::array({3, 4}));
  // The first row has no lock, the last the later levels; "when" itself goes.
  EXPECT_EQ(a["children"].size(), 1u);
  // B is the last row and not the first, so both conditions hold and Pier, Lock and Later all
  // remain.
  ASSERT_EQ(b["children"].size(), 3u);
  EXPECT_EQ(Child(b, "Lock").dump(), R"({"components":[{"level":25,"type":"Lock"}],"name":"Lock"})");
  // A list that spans the rows, two items a row, beside a hand-written one.
  EXPECT_EQ(out["objects"][1]["components"][0].dump(),
            R"({"all":["/Pages/A","/Pages/A/Pier","/Pages/B","/Pages/B/Pier"],"first":"/Pages/A","type":"Rate"})");
}

// With neither tables nor templates in the document, "${not me}" must come back as the same
// literal text.
TEST(SceneExpander, AFileWithoutTablesComesBackAsItIs) {
  const json plain = json::parse(R"({"objects": [{"name": "x", "components": [{"type": "T", "t": "${not me}"}]}]})");
  EXPECT_EQ(ExpandScene(plain, "p.json"), plain);
}

// Each case spoils one spot of a good document and expects the full message. Faults in a row's
// "set" are named by the placed object, such as Pages/B, and faults in the template by its own
// path, such as placeable.Page/Pier.
TEST(SceneExpander, FaultsNameThePlacementAndThePath) {
  struct Case {
    const char* what;
    const char* pointer;  // where in Doc() the bad value goes
    json value;
    const char* message;
  };
  // A value put at ".../set" replaces the row's whole "set", so the row's usual overrides are gone
  // and the faulty one stands alone.
  const Case cases[] = {
      {"a field the template lacks", "/tables/isles/1/set", {{"Pier.Shop.colour", "red"}},
       "Pages/B (Page): set \"Pier.Shop.colour\": no field \"colour\" in the template's Shop"},
      {"a field of a component's group the template lacks", "/tables/isles/0/set", {{"Pier.Shop", {{"cost", 2}}}},
       "Pages/A (Page): set \"Pier.Shop\": no field \"cost\" in the template's Shop"},
      {"an object the template lacks", "/tables/isles/1/set", {{"Dock.Shop.price", 2}},
       "Pages/B (Page): set \"Dock.Shop.price\": no object \"Dock\" in the template"},
      {"a component the template lacks", "/tables/isles/1/set", {{"Pier.Bank.price", 2}},
       "Pages/B (Page): set \"Pier.Bank.price\": the template's object has no component \"Bank\""},
      {"a text for a number", "/tables/isles/1/set", {{"Pier.Shop.price", "5"}},
       "Pages/B (Page): set \"Pier.Shop.price\": must be a whole number, as in the template"},
      {"a fraction for a whole number", "/tables/isles/0/set", {{"Pier.Shop", {{"price", 1.5}}}},
       "Pages/A (Page): set \"Pier.Shop\".price: must be a whole number, as in the template"},
      {"a list for a point's number", "/tables/isles/1/set", {{"Pier.rect.pos", "here"}},
       "Pages/B (Page): set \"Pier.rect.pos\": must be a list, as in the template"},
      {"no path", "/tables/isles/1/set", {{"price", 2}},
       "Pages/B (Page): set \"price\": must be a path to an object, a dot and a field"},
      {"a row's own place", "/tables/isles/0/index", 3,
       "tables.isles[0].index: is worked out from the row's place; leave it out"},
      {"an unknown table", "/objects/0/children/0/each", "islands", "Pages.children[0].each: no table \"islands\""},
      {"an unknown template", "/objects/0/children/0/item/place", "Pag", "Pages.children[0].place: no placeable template \"Pag\""},
      {"an unknown name", "/placeable/Page/children/0/components/0/min", "${lvl + 2}",
       "placeable.Page/Pier.components[0].min: in \"${lvl + 2}\": no value named \"lvl\" here"},
      {"arithmetic on a text", "/placeable/Page/children/0/components/0/min", "${name * 2}",
       "placeable.Page/Pier.components[0].min: in \"${name * 2}\": \"*\" needs two numbers"},
      {"a whole number past 64 bits", "/placeable/Page/children/0/components/0/min", "${999999999999 * 999999999999}",
       "placeable.Page/Pier.components[0].min: in \"${999999999999 * 999999999999}\": a whole number too large"},
      {"a when that is no choice", "/placeable/Page/children/1/when", "level",
       "placeable.Page/Lock.when: must come to true or false"},
      {"an open expression", "/placeable/Page/children/0/components/0/label", "shop of ${name",
       "placeable.Page/Pier.components[0].label: a \"${\" is not closed"},
  };
  for (const Case& c : cases) {
    json doc = Doc();
    // The pointer may name a key that is not there yet: "/tables/isles/0/index" is added by this
    // assignment.
    doc[json::json_pointer(c.pointer)] = c.value;
    try {
      ExpandScene(doc, "t.json");
      // Reached only if nothing was thrown. The failure does not end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SceneError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
  }
}

}  // namespace
}  // namespace cove
