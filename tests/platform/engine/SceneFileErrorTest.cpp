/*
 * Feeds scene files to the loader and checks both sides: broken or oversized ones must end in a
 * SceneFileError that names the file, the place and the problem, and good ones must build the
 * right objects. The tests write JSON into a temporary directory, root an engine there, load the
 * file and then search the error text or inspect the scene. Component types have to be in the
 * global registry before a load, since files refer to them by name. The later groups cover
 * templates, materials and limits on size and depth.
 */
#include "EngineFixture.h"
#include "TempDir.h"
#include "internal/JsonReader.h"
#include "platform/engine/MeshRenderer.h"

#include <gmock/gmock.h>

using namespace enginetest;

namespace {

class Fields : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Fields>& type) {
        // Registration ties the names used in files to the members. The "unknown field" case
        // expects the error to list speed and then count, the order used here.
        type.field("speed", &Fields::speed)
            .field("count", &Fields::count)
            .field("target", &Fields::target)
            .field("clicked", &Fields::clicked)
            .op("poke", &Fields::poke)
            .op("setCount", &Fields::setCount);
    }
    float speed = 0;
    int count = 0;
    engine::Ref<engine::SceneObject> target;
    engine::Event clicked;
    void poke() {}
    // Takes an argument, so a binding to it without "arg" is an error; one of the cases leaves it
    // out.
    void setCount(int c) { count = c; }
};

// One broken file and a part of the error it must cause. "what" also becomes the test's name, so
// it has to be unique and made of letters, digits and spaces.
struct BrokenCase {
    const char* what;
    const char* text;
    const char* message; // must appear in the error
};

class SceneFileErrorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SceneFileErrorTest, StopsTheLoadNamingFilePlaceAndProblem) {
    // The registry is shared by the whole process, so these same types are added again for each
    // case.
    engine::TypeRegistry::global().add<Fields>();
    engine::TypeRegistry::global().add<engine::MeshRenderer>();
    TempDir dir;
    auto file = dir.write("broken.json", GetParam().text);
    engine::Engine engine({dir.path()});
    engine::SceneLoader loader(engine);
    try {
        loader.load(file);
        // Reached when load() returns normally. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "loaded a broken file";
    } catch (const engine::SceneFileError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

// Places are given as paths into the JSON with indexes from 0, so /objects/0/components/0/type is
// the type of the first component of the first object. Text that cannot be parsed has no such path
// and gets a line and column from 1: in the first case the second line is a space, "objects" in
// quotes, a colon, a space and "[", 13 characters, so the stray "}" is at column 14. Where the
// object has a name, the error gives it next to the component type and the field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrorTest,
    ::testing::Values(
        BrokenCase{"bad JSON", "{\"scene\": \"S\",\n \"objects\": [}", "line 2, column 14: not valid JSON"},
        BrokenCase{"unknown type", R"({"scene": "S", "objects": [{"components": [{"type": "Nope"}]}]})",
                   "/objects/0/components/0/type: no component type named \"Nope\""},
        BrokenCase{"unknown field",
                   R"({"scene": "S", "objects": [{"components": [{"type": "Fields", "sped": 1}]}]})",
                   "/objects/0/components/0/sped: Fields has no field \"sped\" (its fields: speed, count"},
        BrokenCase{
            "wrong value type",
            R"({"scene": "S", "objects": [{"name": "O", "components": [{"type": "Fields", "count": 1.5}]}]})",
            "/objects/0/components/0/count (Fields on \"O\", field \"count\"): expected a whole number"},
        BrokenCase{
            "dangling path",
            R"({"scene": "S", "objects": [{"components": [{"type": "Fields", "target": "No/Where"}]}]})",
            "field \"target\"): no object at \"No/Where\""},
        BrokenCase{"binding to unknown operation",
                   R"({"scene": "S", "objects": [{"name": "O", "components": [{"type": "Fields",
                       "clicked": [{"target": "O", "component": "Fields", "call": "nope"}]}]}]})",
                   "Fields has no operation named \"nope\""},
        BrokenCase{"binding missing its argument",
                   R"({"scene": "S", "objects": [{"name": "O", "components": [{"type": "Fields",
                       "clicked": [{"target": "O", "component": "Fields", "call": "setCount"}]}]}]})",
                   "Fields.setCount needs \"arg\""},
        BrokenCase{"unknown object key", R"({"scene": "S", "objects": [{"nam": "O"}]})",
                   "/objects/0: unknown key \"nam\""},
        BrokenCase{"unknown template", R"({"scene": "S", "objects": [{"template": "House"}]})",
                   "/objects/0/template: no template named \"House\""},
        BrokenCase{"missing include", R"({"scene": "S", "includes": ["gone.json"]})", "/includes/0: no file"},
        BrokenCase{"unknown material",
                   R"({"scene": "S", "materials": {"santa_red": {"color": [1, 0, 0, 1]}}, "objects": [
                       {"name": "Santa", "components": [{"type": "MeshRenderer", "material": "santa_rd"}]}]})",
                   "/objects/0/components/0/material (MeshRenderer on \"Santa\", field \"material\"): "
                   "no material named \"santa_rd\""},
        BrokenCase{"material written wrongly",
                   R"({"scene": "S", "materials": {"snow": {"colour": [1, 1, 1, 1]}}})",
                   "/materials/snow: a material has a name, a color and an emission, not \"colour\""},
        BrokenCase{"material that is a name", R"({"scene": "S", "materials": {"snow": "ice"}})",
                   "/materials/snow: a named material is written {\"color\": [r, g, b, a]}"}),
    [](const auto& info) {
        // Test names may not contain spaces, so "bad JSON" becomes bad_JSON.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(SceneFileTemplates, IncludesTemplatesAndOverridesBuildRepeatedStructures) {
    engine::TypeRegistry::global().add<Fields>();
    TempDir dir;
    // The target ".." is the parent of the Door. It is resolved for each copy of the template, so
    // it has to lead to that copy's own house.
    dir.write("parts/house.json", R"({"templates": {"House": {"name": "House", "children": [
        {"name": "Door", "components": [{"type": "Fields", "speed": 1, "target": ".."}]}]}}})");
    // The key "Door:Fields.speed" reads as path, component type and field. It changes the second
    // house alone: the first keeps the template's 1, the second gets 2.5. The name given next to
    // "template" replaces the template's "House".
    auto file = dir.write("town.json", R"({"scene": "Town", "includes": ["parts/house.json"], "objects": [
        {"template": "House", "name": "House 1", "transform": {"position": [1, 0, 0]}},
        {"template": "House", "name": "House 2", "set": {"Door:Fields.speed": 2.5}}]})");
    engine::Engine engine({dir.path()});
    engine::SceneLoader loader(engine);
    auto scene = loader.load(file);
    auto* first = scene->find("House 1/Door")->getComponent<Fields>();
    auto* second = scene->find("House 2/Door")->getComponent<Fields>();
    EXPECT_EQ(first->speed, 1.0f);
    EXPECT_EQ(second->speed, 2.5f);
    EXPECT_EQ(first->target.get(), scene->find("House 1")) << "relative paths stay inside each copy";
    EXPECT_EQ(second->target.get(), scene->find("House 2"));
    EXPECT_EQ(scene->find("House 1")->transform().localPosition(), engine::Vec3(1, 0, 0));
}

} // namespace

namespace {

TEST(SceneFileMaterials, AMeshRendererReadsItsMaterialAndRefusesUnknownKeys) {
    engine::TypeRegistry::global().add<engine::MeshRenderer>();
    TempDir dir;
    // Here the material is written in place, with its own name, instead of referring to a table of
    // named ones. It gives no emission, and neither does the expected value below.
    auto good = dir.write("good.json", R"({"scene": "S", "objects": [{"name": "Santa", "components": [
        {"type": "MeshRenderer", "mesh": "capsule", "material": {"name": "santa_red", "color": [1, 0, 0, 1]}}]}]})");
    auto bad = dir.write("bad.json", R"({"scene": "S", "objects": [{"components": [
        {"type": "MeshRenderer", "material": {"name": "x", "colour": [1, 0, 0, 1]}}]}]})");
    engine::Engine engine({dir.path()});
    engine::SceneLoader loader(engine);
    auto scene = loader.load(good);
    auto* renderer = scene->find("Santa")->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->mesh, "capsule");
    EXPECT_EQ(renderer->material, (engine::Material{"santa_red", {1, 0, 0, 1}}));
    // The inner catch looks at the text and throws the error on; if it kept it, EXPECT_THROW would
    // see nothing thrown and fail.
    EXPECT_THROW(
        {
            try {
                loader.load(bad);
            } catch (const engine::SceneFileError& e) {
                EXPECT_NE(std::string(e.what()).find("a material has a name, a color and an emission, not \"colour\""),
                          std::string::npos);
                throw;
            }
        },
        engine::SceneFileError);
}

} // namespace

namespace {

// Wraps the leaf in the given number of objects, each holding the next in its "children" list.
// Depth 2 gives N in N around the leaf: three objects deep, but five levels of JSON, because each
// wrapper adds an object and a list. A depth of 0 returns the leaf alone.
std::string nestedChildren(int depth, const std::string& leaf = R"({"name": "Leaf"})") {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += R"({"name": "N", "children": [)";
    }
    text += leaf;
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

// Template i holds two of template i - 1: 2^29 objects from a few lines.
std::string doublingTemplates(int times) {
    std::string templates = R"("T0": {"name": "Leaf"})";
    // T1 has two T0 as children, T2 two T1, and so on, so the text grows by one short entry per
    // round while the objects double: T0 is 1 object, T1 is 3, T2 is 7, and T15 would already be
    // 65535, over the limit of 50000. Even T29 nests just 30 objects deep, so the depth limit does
    // not step in first.
    for (int i = 1; i <= times; ++i) {
        const std::string previous = "\"T" + std::to_string(i - 1) + "\"";
        templates += ", \"T" + std::to_string(i) + "\": {\"children\": [{\"template\": " + previous +
                     "}, {\"template\": " + previous + "}]}";
    }
    // The scene uses the last template once; the rest follows from the references between them.
    return R"({"scene": "S", "templates": {)" + templates + R"(}, "objects": [{"template": "T)" +
           std::to_string(times) + "\"}]}";
}

// Files that crashed the game (the stack), ran it out of memory or were read wrongly stop the load
// with a message naming the file and the place.
TEST(SceneFileLimits, HostileFilesStopTheLoadNamingFileAndPlace) {
    engine::TypeRegistry::global().add<Fields>();
    TempDir dir;
    // One byte over the limit and nothing but blanks. This is not valid JSON either, yet the error
    // has to be about the size.
    dir.write("parts/large.json", std::string(engine::JsonReader::kLargestFile + 1, ' '));
    // The 60 wrappers come to 123 levels of JSON here, under the limit of 128, and the scene that
    // uses the template has as many. Each file thus parses, and it is the objects put together, 60
    // + 60 and the leaf, that pass 100.
    dir.write("parts/deep.json", R"({"templates": {"Deep": )" + nestedChildren(60) + "}}");
    struct Case {
        std::string what;
        std::string text;
        std::string message;
    };
    // Several numbers are picked for what a careless reader would make of them: 1e400 is beyond
    // the largest double, about 1.8e308, and 18446744073709551615 is 2^64 - 1, which turns into -1
    // when forced into a signed type. The 10000 nested children make some 20000 levels of JSON, so
    // the depth has to be checked while parsing. /dev/zero delivers bytes without end, so it must
    // be refused for what it is and not after reading it.
    const std::vector<Case> cases = {
        {"10000 nested children", R"({"scene": "S", "objects": [)" + nestedChildren(10'000) + "]}",
         "lists and objects nest more than 128 deep"},
        {"a template doubling itself", doublingTemplates(29), "hostile.json: /templates/T1: more than 50000 objects"},
        {"templates nesting deep inside each other",
         R"({"scene": "S", "includes": ["parts/deep.json"], "objects": [)" +
             nestedChildren(60, R"({"template": "Deep"})") + "]}",
         "objects nest more than 100 deep"},
        {"a number beyond a double",
         R"({"scene": "S", "objects": [{"components": [{"type": "Fields", "speed": 1e400}]}]})",
         "the number '1e400' is out of range"},
        {"a key twice", R"({"scene": "S", "objects": [{"name": "A", "tag": "T", "name": "B"}]})",
         "/objects/0: the key \"name\" appears twice in this object"},
        {"a negative build index", R"({"scene": "S", "buildIndex": -1})",
         "/buildIndex: expected a build index (a whole number, 0 or more), got the number -1"},
        {"a number that wraps to -1",
         R"({"scene": "S", "objects": [{"components": [{"type": "Fields", "count": 18446744073709551615}]}]})",
         "does not fit a 32-bit whole number"},
        {"an include that never ends", R"({"scene": "S", "includes": ["/dev/zero"]})",
         "hostile.json: /includes/0: /dev/zero: is a device, not a JSON file"},
        {"an include too large", R"({"scene": "S", "includes": ["parts/large.json"]})",
         "large.json: is larger than 16 MiB"},
    };
    // One engine and one loader serve all the cases, so a failed load must leave the loader fit
    // for the next.
    engine::Engine engine({dir.path()});
    engine::SceneLoader loader(engine);
    for (const Case& c : cases) {
        // Adds the case's name to failures inside the loop, which would otherwise look alike.
        SCOPED_TRACE(c.what);
        const auto file = dir.write("hostile.json", c.text);
        try {
            loader.load(file);
            // Unlike FAIL(), this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
            // Looks for any JSON file name, not hostile.json, because an error inside an include
            // names the included file, as with large.json.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(".json: "));
        }
    }
}

TEST(SceneFileLimits, ABuildListNamingTwoScenesAlikeIsRefused) {
    TempDir dir;
    // The repeated name is at index 2 and its first use at 0, with another between them, so
    // comparing neighbours would miss it. None of the three scene files exists; the list is
    // refused for its names.
    const auto list = dir.write("build.json", R"({"scenes": [{"name": "Menu", "file": "a.json"},
        {"name": "Game", "file": "b.json"}, {"name": "Menu", "file": "c.json"}]})");
    engine::Engine engine({dir.path()});
    try {
        engine.scenes().loadBuildList(list);
        ADD_FAILURE() << "accepted";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(e.what(),
                    ::testing::HasSubstr(list.string() +
                                         ": /scenes/2: the name \"Menu\" is already that of /scenes/0"));
    }
}

} // namespace

namespace {

// A table of named materials shared by a scene and the part it includes (read once, though both
// name it), used by a template, by a template made from it and by an override.
class NamedMaterialsTest : public ::testing::Test {
protected:
    // Runs after the members below are set up, so the directory is there to write into.
    NamedMaterialsTest() {
        engine::TypeRegistry::global().add<engine::MeshRenderer>();
        // "snow" gives no name of its own and is known by its key; "wall_slate" is looked up by
        // its key, but the material it yields is called "house_wall".
        dir.write("materials.json", R"({"materials": {
            "snow": {"color": [0.9, 0.9, 1, 1]},
            "wall_slate": {"name": "house_wall", "color": [0.5, 0.6, 0.7, 1]}}})");
        // The include is relative to the file that holds it, hence the "..". In "set", nothing
        // stands before the colon, which means the template's own top object.
        dir.write("parts/house.json", R"({"includes": ["../materials.json"], "templates": {
            "House": {"name": "House", "components": [{"type": "MeshRenderer", "material": "snow"}]},
            "SlateHouse": {"template": "House", "set": {":MeshRenderer.material": "wall_slate"}}}})");
    }
    const engine::Material& material(engine::SceneObject& object) {
        return object.getComponent<engine::MeshRenderer>()->material;
    }

    // The order of these three matters: the engine is built from the directory's path and the
    // loader from the engine, and they go away in reverse.
    TempDir dir;
    engine::Engine engine{{dir.path()}};
    engine::SceneLoader loader{engine};
};

TEST_F(NamedMaterialsTest, ANamedMaterialReachesTheRendererWhereverItIsUsed) {
    // materials.json is reached twice, directly and through house.json, and must not count as
    // naming its materials twice. "lamp" is defined in the scene alone, yet an override on a
    // template from an included file can use it.
    auto file =
        dir.write("town.json", R"({"scene": "Town", "includes": ["materials.json", "parts/house.json"],
        "materials": {"lamp": {"color": [1, 1, 0, 1]}},
        "objects": [{"template": "House", "name": "Plain"}, {"template": "SlateHouse", "name": "Slate"},
                    {"template": "House", "name": "Lit", "set": {":MeshRenderer.material": "lamp"}}]})");
    auto scene = loader.load(file);
    EXPECT_EQ(material(*scene->find("Plain")), (engine::Material{"snow", {0.9f, 0.9f, 1, 1}}))
        << "an entry is known by its key";
    EXPECT_EQ(material(*scene->find("Slate")), (engine::Material{"house_wall", {0.5f, 0.6f, 0.7f, 1}}))
        << "or by the name it gives";
    EXPECT_EQ(material(*scene->find("Lit")), (engine::Material{"lamp", {1, 1, 0, 1}}));
    // Built after load() has returned, when the override "wall_slate" still has to be looked up.
    engine::SceneObject& later = loader.build(scene->findTemplate("SlateHouse"), *scene, nullptr);
    EXPECT_EQ(material(later).name, "house_wall") << "a template built later still knows the names";
}

TEST_F(NamedMaterialsTest, AMaterialNamedInTwoFilesStopsTheLoadNamingBoth) {
    // Here "snow" really is defined in two files: in this scene and in materials.json, which comes
    // in through house.json. The error has to name both, even though the scene does not include
    // the second one itself.
    auto file = dir.write("town.json", R"({"scene": "Town", "includes": ["parts/house.json"],
        "materials": {"snow": {"color": [1, 1, 1, 1]}}})");
    try {
        loader.load(file);
        FAIL() << "loaded a material named twice";
    } catch (const engine::SceneFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string() + ": /materials/snow: a material \"snow\" is already named in "),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("materials.json"), std::string::npos) << message;
    }
}

} // namespace
