/*
 * Checks the JSON text reader against nlohmann's own parser, which supplies the expected values
 * and error messages. Broken text must be reported as the plain parser would report it, and
 * nesting past a limit must be refused. Further tests cap the length of abridged values and follow
 * the depth error through three engine readers. Small helpers build text nested to a chosen depth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/physics/PhysicsLayerConfig.h"
#include "engine/reflect/JsonText.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Lists(2) is [[]], and Objects(2) is {"a":{"a":0}}; the innermost 0 does not count as a level.
std::string Lists(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }
std::string Objects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    text += "0";
    for (int i = 0; i < depth; ++i) text += "}";
    return text;
}

// nlohmann's own verdict on `text`: empty when it parses, else its message as JsonText words it.
std::string ParserError(const std::string& text) {
    try {
        [[maybe_unused]] const nlohmann::json parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The exception text opens with a bracketed identifier, so everything up to the first "] "
        // is cut off before the reader's own prefix is added.
        const std::string what = e.what();
        return "invalid JSON: " + what.substr(what.find("] ") + 2);
    }
    return "";
}

}  // namespace

// Whitespace is squeezed before parsing; values, and the lines and columns errors name, stay
// those of the text as written.
TEST(JsonText, ReadsIndentedTextAsWrittenAndNamesWhereItBreaks) {
    // Blanks inside strings must survive, so escapes matter: in the second case the first string
    // is one backslash and ends there, while the next contains a quote. Blanks between tokens
    // cannot vanish entirely either: [1 2] would become the valid [12], and `tru e` would become
    // true.
    const std::string cases[] = {
        "{\n    \"a  b\" :  [1,\t2 ,\r\n     3.5e2 ],\n    \"q\": \"x \\\"  y\\\\\",  \"t\" : true }\n",
        "  [ \"\\\\\"  ,  \"  \\\"  \" , null ]  ",
        "[1 2]",
        "{\n    \"a\": 1,\n    \"b\":   tru e\n}",
        "[\"a\n    b\"]",
        "{\n    \"open\":   \"never closed\n\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        const nlohmann::json parsed = JsonText::Parse(text, &error);
        const nlohmann::ordered_json ordered = JsonText::ParseOrdered(text);
        const std::string expected = ParserError(text);
        EXPECT_EQ(error, expected);
        // Broken text has no value to compare, and the plain parse calls below would throw on it.
        if (!expected.empty()) continue;
        EXPECT_EQ(parsed, nlohmann::json::parse(text));
        EXPECT_EQ(ordered, nlohmann::ordered_json::parse(text));
    }
}

TEST(JsonText, RefusesNestingPastTheLimitAndKeepsEverythingUpToIt) {
    // The limit itself is accepted and one level more is refused, for lists and objects alike. The
    // last case puts the deep part inside a list with more text after it.
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {Lists(JsonText::kMaxDepth), true},
        {Objects(JsonText::kMaxDepth), true},
        {Lists(JsonText::kMaxDepth + 1), false},
        {Objects(JsonText::kMaxDepth + 1), false},
        {Lists(100000), false},
        {"[" + Objects(100000) + ", 1]", false},
    };
    for (const auto& c : cases) {
        std::string error;
        const nlohmann::json parsed = JsonText::Parse(c.text, &error);
        const nlohmann::ordered_json ordered = JsonText::ParseOrdered(c.text);
        // Refusal shows as a discarded value, not as an exception. Only the text's size is
        // printed, as the text can be hundreds of thousands of characters long.
        EXPECT_EQ(!parsed.is_discarded(), c.accepted) << c.text.size();
        EXPECT_EQ(!ordered.is_discarded(), c.accepted) << c.text.size();
        if (c.accepted) EXPECT_EQ(parsed.dump(), nlohmann::json::parse(c.text).dump());
        else EXPECT_EQ(error, "nested deeper than 256 levels");
    }
    std::string error;
    EXPECT_TRUE(JsonText::Parse("{\"a\": 1,}", &error).is_discarded());
    // rfind with position 0 tests for a prefix, leaving the rest of the parser's wording open.
    EXPECT_EQ(error.rfind("invalid JSON: parse error at line 1", 0), 0u) << error;
}

TEST(JsonText, AbridgedQuotesNoMoreThanAsked) {
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(i);
    // One value is too long by its element count, one by a single string and one by nesting alone:
    // 256 levels make 512 brackets.
    const nlohmann::json cases[] = {wide, nlohmann::json{{"k", std::string(1000000, 'x')}}, JsonText::Parse(Lists(256))};
    for (const auto& value : cases) {
        const std::string shown = JsonText::Abridged(value, 40);
        // The dots count towards the 40 characters.
        EXPECT_LE(shown.size(), 40u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    }
    EXPECT_EQ(JsonText::Abridged(nlohmann::json{{"a", {1, "b"}}}), R"({"a":[1,"b"]})");
}

// Every engine reader of JSON files turns a too-deep document into its own error.
TEST(JsonText, EngineReadersRefuseTooDeepDocuments) {
    testsupport::LogCapture log;
    for (const std::string& text : {Lists(100000), Objects(100000)}) {
        log.Clear();
        EXPECT_EQ(AnimatorController::Parse(text, "deep.json"), nullptr);
        EXPECT_EQ(SkeletonData::Parse(text, "deep.json"), nullptr);
        std::string error;
        EXPECT_FALSE(PhysicsLayerConfig::Parse(text, "deep.json", error));
        // Two readers report through the log and the third through its string. Together they must
        // give exactly three messages, so none may stay silent or report twice.
        std::vector<std::string> errors = log.Texts();
        errors.push_back(error);
        ASSERT_EQ(errors.size(), 3u);
        for (const std::string& e : errors) EXPECT_NE(e.find("deep.json: not valid JSON (nested deeper than 256 levels)"), std::string::npos) << e;
    }
}
