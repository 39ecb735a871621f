/*
 * Feeds broken templates, configs and scenes to the loader and checks that each one fails with a
 * single, precise error and leaves the scene untouched. One table holds the cases: the files to
 * write, the path to load and the phrases the message must contain. The first test runs the whole
 * table on its own; the second takes the template cases again, nested in a scene, and expects the
 * same message inside the scene's error. Cached assets, files and captured messages are cleared
 * between cases, because many cases reuse the same paths.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"

using namespace engine;
using namespace assets_test;

namespace {

// Selects the loader a case goes through: a template, a LevelOrder record, or a whole scene.
enum class Kind { Template, Config, Scene };

struct BrokenCase {
    const char* what;
    Kind kind;
    // Pairs of path below the assets root and file text. An empty list means that nothing is
    // written, for the cases where the asset itself is missing.
    std::vector<std::pair<std::string, std::string>> files;
    // The path as a caller would give it, without the .json extension.
    std::string load;
    std::vector<std::string> mentions;  // the one error names all of these
};

// A template "T" with one component, in a child "Body", so that messages must name the object.
std::string WithMover(const std::string& fields) {
    // The fields are spliced in right after the type's closing quote, so they must begin with a
    // comma, as in: , "speed": 1. Every such case reports its error at T/Body: components[0]
    // (Mover).
    return R"({"name": "T", "children": [{"name": "Body", "components": [{"type": "Mover")" + fields + "}]}]}";
}

// `depth` levels of nested lists, or of children of children.
std::string NestedLists(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }
// The result is well-formed JSON, so only its depth can be at fault. A depth of 2 gives
// {"children": [{"children": []}]}.
std::string NestedChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Built once on first use and shared by both tests, which matters for the entries with 100,000
// levels or half a million numbers.
const std::vector<BrokenCase>& Cases() {
    static const std::vector<BrokenCase> cases = {
        {"bad JSON", Kind::Template, {{"templates/T.json", "{\"name\": \"T\",}"}}, "templates/T",
         {"templates/T.json: invalid JSON", "line 1"}},
        {"missing file", Kind::Template, {}, "templates/None", {"templates/None.json: no such asset"}},
        {"path outside the assets", Kind::Template, {}, "../secrets", {"'../secrets' is not an asset path"}},
        {"unknown component type", Kind::Template,
         {{"templates/T.json", R"({"name": "T", "components": [{"type": "Nope"}]})"}}, "templates/T",
         {"templates/T.json: T: components[0]: unknown component type 'Nope'"}},
        {"a record is not a component", Kind::Template,
         {{"templates/T.json", R"({"name": "T", "components": [{"type": "assets_test::LevelOrder"}]})"}}, "templates/T",
         {"templates/T.json: T: components[0]", "not a component type"}},
        {"unknown field", Kind::Template, {{"templates/T.json", WithMover(R"(, "sped": 1)")}}, "templates/T",
         {"templates/T.json: T/Body: components[0] (Mover).sped: unknown field"}},
        {"wrong value type", Kind::Template, {{"templates/T.json", WithMover(R"(, "speed": "fast")")}}, "templates/T",
         {"templates/T.json: T/Body: components[0] (Mover).speed: expected a number, got \"fast\""}},
        {"wrong value type of a list", Kind::Template, {{"templates/T.json", WithMover(R"(, "team": "Body")")}},
         "templates/T", {"(Mover).team: expected a list"}},
        {"unknown key of an object", Kind::Template, {{"templates/T.json", R"({"name": "T", "colour": "red"})"}},
         "templates/T", {"templates/T.json: T: colour: unknown key"}},
        {"unknown layer", Kind::Template, {{"templates/T.json", R"({"name": "T", "layer": "Nowhere"})"}}, "templates/T",
         {"templates/T.json: T: layer: expected a layer name"}},
        {"id used twice", Kind::Template,
         {{"templates/T.json", R"({"name": "T", "id": "x", "children": [{"name": "C", "id": "x"}]})"}}, "templates/T",
         {"templates/T.json: T/C: id: the id 'x' is used twice"}},
        {"missing nested template", Kind::Template,
         {{"templates/T.json", R"({"name": "T", "children": [{"template": "templates/Missing"}]})"}}, "templates/T",
         {"templates/T.json", "template: cannot load 'templates/Missing'", "templates/Missing.json: no such asset"}},
        {"broken nested template", Kind::Template,
         {{"templates/T.json", R"({"name": "T", "children": [{"template": "templates/B"}]})"},
          {"templates/B.json", R"({"name": "B", "components": [{"type": "Mover", "speed": true}]})"}},
         "templates/T", {"templates/T.json", "templates/B.json: B: components[0] (Mover).speed: expected a number"}},
        {"nested template with a key it cannot override", Kind::Template,
         {{"templates/T.json", R"({"name": "T", "children": [{"template": "templates/B", "tag": "x"}]})"},
          {"templates/B.json", R"({"name": "B"})"}},
         "templates/T", {"templates/T.json: T/GameObject: tag: cannot be set on a nested template"}},
        {"nesting cycle", Kind::Template,
         {{"templates/A.json", R"({"children": [{"template": "templates/B"}]})"},
          {"templates/B.json", R"({"children": [{"template": "templates/A"}]})"}},
         "templates/A", {"templates/A.json", "nesting cycle templates/A -> templates/B -> templates/A"}},
        {"a template nesting itself", Kind::Template,
         {{"templates/A.json", R"({"children": [{"template": "templates/A.json"}]})"}}, "templates/A",
         {"nesting cycle templates/A -> templates/A"}},
        {"reference to no path", Kind::Template, {{"templates/T.json", WithMover(R"(, "target": "Body/Nope")")}},
         "templates/T", {"templates/T.json: T/Body: components[0] (Mover).target: no object at the path 'Body/Nope'"}},
        {"reference to no id", Kind::Template, {{"templates/T.json", WithMover(R"(, "buddy": "#ghost")")}},
         "templates/T", {"(Mover).buddy: no object or component has the id 'ghost'"}},
        {"reference to an object without that component", Kind::Template,
         {{"templates/T.json", R"({"name": "T", "components": [{"type": "Mover", "buddy": "Body"}],
                                   "children": [{"name": "Body"}]})"}},
         "templates/T", {"T: components[0] (Mover).buddy: 'Body' has no component assets_test::Mover"}},
        {"reference to a component of another type", Kind::Template,
         {{"templates/T.json", R"({"name": "T", "components": [{"type": "Mover", "buddy": "#r"},
                                                              {"type": "Recorder", "id": "r"}]})"}},
         "templates/T", {"(Mover).buddy: '#r' is a assets_test::Recorder, not a assets_test::Mover"}},
        {"asset field naming a missing config", Kind::Template,
         {{"templates/T.json", WithMover(R"(, "levels": "configs/Missing")")}}, "templates/T",
         {"(Mover).levels: cannot load 'configs/Missing'", "configs/Missing.json: no such asset"}},
        {"config value of the wrong type", Kind::Config,
         {{"configs/C.json", R"({"levelSequence": [{"prefabName": "A"}, {"rewardSkinIndex": "four"}]})"}}, "configs/C",
         {"configs/C.json: levelSequence[1].rewardSkinIndex: expected an integer, got \"four\""}},
        {"config with an unknown field", Kind::Config, {{"configs/C.json", R"({"levelSequense": []})"}}, "configs/C",
         {"configs/C.json: levelSequense: unknown field"}},
        {"config that is not an object", Kind::Config, {{"configs/C.json", "[]"}}, "configs/C",
         {"configs/C.json", "expected an object"}},
        {"template nested 30,000 deep", Kind::Template, {{"templates/T.json", NestedChildren(30000)}}, "templates/T",
         {"templates/T.json: nested deeper than 256 levels"}},
        {"scene nested 100,000 deep", Kind::Scene, {{"scenes/S.json", NestedLists(100000)}}, "scenes/S",
         {"scenes/S.json: nested deeper than 256 levels"}},
        {"config value nested 100,000 deep", Kind::Config,
         {{"configs/C.json", R"({"levelPrefabPath": )" + NestedLists(100000) + "}"}}, "configs/C",
         {"configs/C.json: nested deeper than 256 levels"}},
        {"config value too long to quote", Kind::Config,
         {{"configs/C.json", [] {
             // Produces a list of 500,001 ones, about a megabyte, where a text is expected. The
             // message should quote only its beginning, and the size check in the test holds it to
             // that.
             std::string list = R"({"levelPrefabPath": [1)";
             for (int i = 0; i < 500000; ++i) list += ",1";
             return list + "]}";
         }()}}, "configs/C",
         {"configs/C.json: levelPrefabPath: expected a text, got [1,1,1"}},
        {"scene that is not a list", Kind::Scene, {{"scenes/S.json", "{}"}}, "scenes/S",
         {"scenes/S.json", "expected a list of root objects"}},
        {"scene reference pointing nowhere", Kind::Scene,
         {{"scenes/S.json", R"([{"name": "A", "components": [{"type": "Recorder"}]},
                               {"name": "B", "components": [{"type": "Mover", "target": "A/Z"}]}])"}},
         "scenes/S", {"scenes/S.json: B: components[0] (Mover).target: no object at the path 'A/Z'"}},
    };
    return cases;
}

class BrokenAssetTest : public AssetTest {};

}  // namespace

TEST_F(BrokenAssetTest, EachGivesOneErrorNamingFileAndFieldAndBuildsNothing) {
    // Gives the scene one healthy object, so the checks can tell an untouched scene from one that
    // was emptied or added to.
    GameObject& existing = scene().CreateGameObject("Existing");
    existing.AddComponent<Recorder>();
    for (const BrokenCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Many cases load templates/T with different contents. Without this, a result remembered
        // from an earlier case could answer for the current one.
        Resources::Clear();
        for (const auto& [path, text] : c.files) Write(path, text);
        log.Clear();
        // Drops the entries made by the healthy object and by earlier cases, so whatever is in the
        // journal afterwards came from this load.
        Journal().clear();
        const std::size_t objects = scene().ObjectCount();

        // Starts as true, so a case that reached no loader would fail the check below instead of
        // passing by accident.
        bool loaded = true;
        switch (c.kind) {
            case Kind::Template: loaded = Resources::Load<Template>(c.load) != nullptr; break;
            case Kind::Config: loaded = Resources::Load<LevelOrder>(c.load) != nullptr; break;
            case Kind::Scene: loaded = Resources::LoadScene(scene(), c.load); break;
        }
        EXPECT_FALSE(loaded);
        // One error exactly: a fault in a nested template is folded into the message of the file
        // that uses it and not logged a second time. Stopping here also protects the indexing of
        // the first message below.
        ASSERT_EQ(log.Texts().size(), 1u);
        for (const auto& mention : c.mentions) EXPECT_NE(log.Texts()[0].find(mention), std::string::npos) << log.Texts()[0];
        EXPECT_LT(log.Texts()[0].size(), 600u) << "bad input is quoted, not written out";
        // Counts all objects, so that objects built before the error was found must be gone. In
        // the last scene case, object A is valid and only B's reference fails, yet neither may
        // remain.
        EXPECT_EQ(scene().ObjectCount(), objects);
        EXPECT_EQ(scene().RootTransforms().size(), 1u);
        // No Awake, OnEnable or Start may have run on a Recorder from the broken file, so
        // references are resolved before the components come alive.
        EXPECT_TRUE(Journal().empty());
        // A leftover file could supply a nested template that a later case means to be missing, or
        // one with the wrong contents.
        for (const auto& [path, text] : c.files) std::filesystem::remove(root / path);
    }
}

// Inside a scene, the documents it names are read ahead on other threads (a long list of objects
// before the nested template gives them time): a broken template gives the error it gives alone.
TEST_F(BrokenAssetTest, ABrokenTemplateInASceneGivesTheErrorItGivesAlone) {
    std::string filler;
    // Each filler object ends with a comma, which leads on to the Holder object in the scene list
    // and keeps the JSON valid.
    for (int i = 0; i < 2000; ++i) filler += R"({"name": "Filler"},)";
    int templates = 0;
    for (const BrokenCase& c : Cases()) {
        // Only templates can be nested in a scene by path, so configs and scenes are left out.
        if (c.kind != Kind::Template) continue;
        SCOPED_TRACE(c.what);
        ++templates;
        Resources::Clear();
        for (const auto& [path, text] : c.files) Write(path, text);
        log.Clear();
        EXPECT_FALSE(Resources::Load<Template>(c.load));
        ASSERT_EQ(log.Texts().size(), 1u);
        // Cuts the log prefix, because in the scene's error this text appears in the middle, after
        // the scene's own file and object. The rest must match word for word, including the chain
        // of a nesting cycle, which still begins at the template and not at the scene.
        const std::string alone = log.Texts()[0].substr(std::string("[Resources] ").size());
        // Cleared a second time so that the scene reads the template afresh and cannot reuse the
        // outcome of the load just made.
        Resources::Clear();
        // For the path templates/T the list ends with an object named Holder whose only child is
        // {"template": "templates/T"}.
        Write("scenes/S.json", "[" + filler + R"({"name": "Holder", "children": [{"template": ")" + c.load + R"("}]}])");
        log.Clear();
        EXPECT_FALSE(Resources::LoadScene(scene(), "scenes/S"));
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_NE(log.Texts()[0].find(alone), std::string::npos) << log.Texts()[0] << "\nalone: " << alone;
        for (const auto& [path, text] : c.files) std::filesystem::remove(root / path);
    }
    // Guards against a filter or table change that would leave the loop with little or nothing to
    // check while the test still passes.
    EXPECT_GT(templates, 10);
}
