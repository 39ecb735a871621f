/*
 * Checks how JSON values become the fields of a registered record and how they are written back. A
 * sample record covering many kinds of value is registered under test names, read from JSON text,
 * written out and read again. Two tables then feed other accepted spellings, and wrong values
 * whose error text must contain the path of the field. The last test skips JSON, uses the fields'
 * own copy functions and holds the outcome against writing and reading. Types must be registered
 * before a record is read, so the reading helper registers them itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Records.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;
using nlohmann::json;

namespace {

// The values skip 1, so a JSON number has to be taken as the enumerator's value: 2 means Fast,
// though only two names exist.
enum class Mode { Slow = 0, Fast = 2 };
// FreezeAll is the union of the three axis bits (1 + 2 + 4 = 7) and leaves FreezeRotation out, so
// a set can hold FreezeRotation and some axes without containing FreezeAll.
enum Constraints : unsigned { None = 0, FreezeX = 1, FreezeY = 2, FreezeZ = 4, FreezeAll = 7, FreezeRotation = 8 };

struct Inner {
    float weight = 1.0f;
    // Lets whole vectors of Inner be compared with EXPECT_EQ; weights are compared exactly, so the
    // tests use values such as 0.5 that a float holds without rounding.
    bool operator==(const Inner&) const = default;
};
// Deliberately kept out of Register(), to show what a field does when its own type is unknown to
// the registry.
struct NotRegistered {
    int x = 0;
};

// The defaults are part of the tests: a field absent from the JSON keeps its default, and the copy
// test takes a fresh Sample as the picture of an untouched target.
struct Sample {
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    // The constructor takes w first, so this is the identity; the JSON form puts w last, as in [0,
    // 0, 0, 2].
    glm::quat rotation{1, 0, 0, 0};
    Color tint;
    Mode mode = Mode::Slow;
    Constraints constraints = None;
    std::vector<int> list;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // list code that binds to an element's address or reference does not work for it.
    std::vector<bool> bits;
    // Starts with a value so that reading null visibly empties it; an empty default could not tell
    // null from a field that was skipped.
    std::optional<float> maybe = 5.0f;
    Inner inner;
    std::vector<Inner> inners;
    Ref<GameObject> target;
    NotRegistered stray;
};

// Runs again for every read in this suite, so the registry has to accept the same names and types
// repeatedly. That keeps each test able to run alone and in any order.
void Register() {
    auto& r = TypeRegistry::Instance();
    r.RegisterEnum<Mode>("codec_test::Mode", {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
    r.RegisterFlags<Constraints>("codec_test::Constraints", {{"None", None}, {"FreezeX", FreezeX}, {"FreezeY", FreezeY},
                                                             {"FreezeZ", FreezeZ}, {"FreezeAll", FreezeAll},
                                                             {"FreezeRotation", FreezeRotation}});
    r.Register<Inner>("codec_test::Inner").Field("weight", &Inner::weight);
    r.Register<Sample>("codec_test::Sample")
        .Field("flag", &Sample::flag).Field("count", &Sample::count).Field("big", &Sample::big)
        .Field("speed", &Sample::speed).Field("precise", &Sample::precise).Field("label", &Sample::label)
        .Field("v2", &Sample::v2).Field("v3", &Sample::v3).Field("v4", &Sample::v4)
        .Field("rotation", &Sample::rotation).Field("tint", &Sample::tint).Field("mode", &Sample::mode)
        .Field("constraints", &Sample::constraints).Field("list", &Sample::list).Field("bits", &Sample::bits)
        .Field("maybe", &Sample::maybe).Field("inner", &Sample::inner).Field("inners", &Sample::inners)
        .Field("target", &Sample::target).Field("stray", &Sample::stray);
}

// Gives an empty optional when the record is refused, with the reason in `error`. The text is not
// cleared here, so callers that judge the message pass a fresh string.
std::optional<Sample> Read(const json& j, std::string& error) {
    Register();
    FieldContext context("configs/Sample.json");
    return CreateRecord<Sample>(j, context, error);
}

// A quaternion and its negation are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so a tolerance of 1e-6
// still admits about 0.16 degrees.
void ExpectNear(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6f) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

}  // namespace

TEST(FieldCodec, ReadsEveryKindOfValueAndWritesItBack) {
    std::string error;
    // The values are chosen to expose narrowing and defaults: 9000000000 does not fit 32 bits,
    // `speed` is an integer for a float field, and the empty object in `inners` must keep the
    // default weight of 1. `target` and `stray` are left out.
    auto s = Read(json::parse(R"({
        "flag": true, "count": -42, "big": 9000000000, "speed": 2, "precise": 0.125, "label": "雷霆",
        "v2": [1, 2], "v3": [1, 2, 3.5], "v4": [1, 2, 3, 4], "rotation": [0, 90, 0], "tint": "#FF800080",
        "mode": "Fast", "constraints": ["FreezeX", "FreezeZ", 8], "list": [3, 1, 2], "bits": [true, false],
        "maybe": null, "inner": {"weight": 4}, "inners": [{}, {"weight": 0.5}]
    })"), error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->count, -42);
    EXPECT_EQ(s->big, 9000000000LL);
    EXPECT_FLOAT_EQ(s->speed, 2.0f);
    EXPECT_DOUBLE_EQ(s->precise, 0.125);
    EXPECT_EQ(s->label, "雷霆");
    EXPECT_EQ(s->v2, glm::vec2(1, 2));
    EXPECT_EQ(s->v3, glm::vec3(1, 2, 3.5f));
    EXPECT_EQ(s->v4, glm::vec4(1, 2, 3, 4));
    ExpectNear(s->rotation, glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    // Digits go in pairs as red, green, blue, alpha: FF is 1, 80 is 128 / 255, 00 is 0. The
    // comparison is exact, so each byte has to be divided by 255 and not by 256.
    EXPECT_EQ(glm::vec4(s->tint), glm::vec4(1, 128 / 255.0f, 0, 128 / 255.0f));
    EXPECT_EQ(s->mode, Mode::Fast);
    // Names and plain numbers may be mixed in one list: 1 | 4 | 8 gives 13.
    EXPECT_EQ(s->constraints, FreezeX | FreezeZ | FreezeRotation);
    EXPECT_EQ(s->list, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(s->bits, (std::vector<bool>{true, false}));
    EXPECT_FALSE(s->maybe);
    EXPECT_FLOAT_EQ(s->inner.weight, 4.0f);
    EXPECT_EQ(s->inners, (std::vector<Inner>{{1.0f}, {0.5f}}));

    FieldContext context;
    json written = WriteRecord(*s, context);
    written.erase("stray");  // its type was never registered: nothing to read it back with
    EXPECT_EQ(written["mode"], "Fast");
    // 13 is split back into names. FreezeAll must not appear, because 13 & 7 is 5 and bit 2 is
    // missing; None must not appear beside set bits.
    EXPECT_EQ(written["constraints"], json::parse(R"(["FreezeX", "FreezeZ", "FreezeRotation"])"));
    EXPECT_EQ(written["maybe"], nullptr);
    // An unset reference is written as null, and the second read has to accept that null even
    // though it happens outside a template or scene.
    EXPECT_EQ(written["target"], nullptr);
    auto again = Read(written, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->rotation, s->rotation) << "written as a quaternion, so a copy is exact";
    EXPECT_EQ(glm::vec4(again->tint), glm::vec4(s->tint));
    EXPECT_EQ(again->constraints, s->constraints);
    EXPECT_EQ(again->inners, s->inners);
    EXPECT_EQ(again->big, s->big);
}

TEST(FieldCodec, OtherSpellingsOfTheSameValues) {
    // Worked values: 0x33 is 51 and 51 / 255 is 0.2; colours without an alpha get 1; the
    // quaternion of length 2 is scaled to unit length; mode 7 has no name but is kept as a number;
    // 2147483647 is the largest 32-bit int and must still pass.
    const struct {
        const char* json;
        // Lambdas without captures convert to plain function pointers, which keeps the table a
        // simple array.
        void (*check)(const Sample&);
    } cases[] = {
        {R"({"tint": "#336699"})", [](const Sample& s) { EXPECT_EQ(glm::vec4(s.tint), glm::vec4(0.2f, 0.4f, 0.6f, 1)); }},
        {R"({"tint": [0.5, 0.25, 1]})", [](const Sample& s) { EXPECT_EQ(glm::vec4(s.tint), glm::vec4(0.5f, 0.25f, 1, 1)); }},
        {R"({"rotation": [0, 0, 0, 2]})", [](const Sample& s) { EXPECT_EQ(s.rotation, glm::quat(1, 0, 0, 0)); }},
        {R"({"mode": 2})", [](const Sample& s) { EXPECT_EQ(s.mode, Mode::Fast); }},
        {R"({"mode": 7})", [](const Sample& s) { EXPECT_EQ(static_cast<int>(s.mode), 7); }},
        {R"({"constraints": "FreezeAll"})", [](const Sample& s) { EXPECT_EQ(s.constraints, FreezeAll); }},
        {R"({"constraints": []})", [](const Sample& s) { EXPECT_EQ(s.constraints, None); }},
        {R"({"maybe": 1.5})", [](const Sample& s) { EXPECT_EQ(s.maybe, 1.5f); }},
        {R"({"count": 2147483647})", [](const Sample& s) { EXPECT_EQ(s.count, 2147483647); }},
    };
    for (const auto& c : cases) {
        std::string error;
        auto s = Read(json::parse(c.json), error);
        ASSERT_TRUE(s) << c.json << ": " << error;
        c.check(*s);
    }
}

TEST(FieldCodec, WrongValuesNameTheFieldAndSayWhatWasExpected) {
    // The second text is only a part of the expected message. Paths grow as the reader descends: a
    // list adds its index and a nested record adds a dot and the field, giving `inners[1].nope`.
    // Range errors depend on the target: 3000000000 is too large for an int and 1e300 for a float.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"flag": 1})", "flag: expected true or false, got 1"},
        {R"({"count": 1.5})", "count: expected an integer, got 1.5"},
        {R"({"count": 3000000000})", "count: integer 3000000000 is out of range"},
        {R"({"count": "3"})", "count: expected an integer, got \"3\""},
        {R"({"big": true})", "big: expected an integer"},
        {R"({"speed": "fast"})", "speed: expected a number, got \"fast\""},
        {R"({"speed": 1e300})", "speed: number 1e+300 is out of range"},
        {R"({"precise": null})", "precise: expected a number, got null"},
        {R"({"label": 3})", "label: expected a text, got 3"},
        {R"({"v2": [1, 2, 3]})", "v2: expected [x, y]"},
        {R"({"v3": [1, "2", 3]})", "v3: expected [x, y, z]"},
        {R"({"v4": {"x": 1}})", "v4: expected [x, y, z, w]"},
        {R"({"rotation": [0, 0, 0, 0]})", "rotation: a rotation quaternion must not be zero"},
        {R"({"rotation": [0, 0]})", "rotation: expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]"},
        {R"({"tint": "#12345"})", "tint: expected a colour"},
        {R"({"tint": "#GG0000"})", "tint: expected a colour"},
        {R"({"tint": [1, 1]})", "tint: expected a colour"},
        {R"({"mode": "Sideways"})", "mode: 'Sideways' is not a value of codec_test::Mode"},
        {R"({"mode": true})", "mode: expected a name or a number of codec_test::Mode"},
        {R"({"mode": ["Fast"]})", "mode: expected a name or a number"},
        {R"({"constraints": ["FreezeX", "Bogus"]})", "constraints[1]: 'Bogus' is not a value of codec_test::Constraints"},
        {R"({"list": [1, "two"]})", "list[1]: expected an integer, got \"two\""},
        {R"({"list": 1})", "list: expected a list, got 1"},
        {R"({"bits": [true, 0]})", "bits[1]: expected true or false"},
        {R"({"maybe": "x"})", "maybe: expected a number"},
        {R"({"inner": {"weight": "x"}})", "inner.weight: expected a number"},
        {R"({"inner": 3})", "inner: expected an object of codec_test::Inner"},
        {R"({"inners": [{}, {"nope": 1}]})", "inners[1].nope: unknown field of codec_test::Inner"},
        {R"({"unknownField": 1})", "unknownField: unknown field of codec_test::Sample"},
        {R"({"target": "#hero"})", "target: a reference to an object is only possible inside a template or scene"},
        {R"({"stray": {"x": 1}})", "stray: type"},
        {R"([1, 2])", "expected an object of codec_test::Sample"},
    };
    for (const auto& [text, message] : cases) {
        // A fresh string per row, so that a message left by the row before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Read(json::parse(text), error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
    }
}

// A copy without the JSON between gives exactly what writing and reading back gives, and leaves
// the values a read would refuse or change to that round trip.
TEST(FieldCodec, CopiesAsTheRoundTripWouldOrLeavesItToIt) {
    // Must come before the lookup below, whose result is dereferenced without a check.
    Register();
    const TypeInfo& type = *TypeRegistry::Instance().Find<Sample>();
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
    // `plain` holds ordinary values, `edges` holds extremes that must still be copied, and
    // `refused` holds five values that copying must decline. Its remaining fields are defaults and
    // copy normally.
    Sample plain, edges, refused;
    plain.flag = true;
    plain.count = -7;
    plain.big = std::int64_t{1} << 40;
    // Negative zero compares equal to zero, so only the comparison of dumped text further down can
    // notice a lost sign.
    plain.speed = -0.0f;
    plain.precise = 1e300;
    plain.label = "a label longer than a short string's own buffer";
    plain.v2 = {1.5f, -2.0f};
    plain.v3 = {big, tiny, 3.0f};
    plain.v4 = {0.1f, 0.2f, 0.3f, 0.4f};
    plain.rotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    plain.tint = Color(0.2f, 0.4f, 0.6f, 0.8f);
    edges.speed = big;
    edges.rotation = glm::quat(1.000004f, 0, 0, 0);  // close enough to unit length to be kept as it is
    edges.v3 = {-big, -tiny, 0.0f};
    refused.speed = inf;
    refused.v2 = {nan, 0.0f};
    refused.v3 = {0.0f, -inf, 0.0f};
    // Reading would scale this to unit length, so a verbatim copy would differ from the round trip
    // and has to be declined.
    refused.rotation = glm::quat(2, 0, 0, 0);
    refused.tint = Color(nan, 0, 0, 1);
    FieldContext context("configs/Sample.json");
    int copied = 0, left = 0;
    for (const Sample* source : {&plain, &edges, &refused}) {
        for (const FieldInfo& field : type.fields) {
            if (!field.copy) continue;
            SCOPED_TRACE(field.name);
            // New targets for each field, so one field at most differs from the defaults when they
            // are compared.
            Sample viaCopy, viaJson;
            json written, fromCopy, untouched;
            // The field functions take the address of the whole record, not of the member. This
            // write and read also run for declined values, but their result is judged only if the
            // copy succeeds.
            field.write(source, written, context);
            std::string error;
            const bool read = field.read(&viaJson, written, context, error);
            if (field.copy(source, &viaCopy)) {
                ++copied;
                EXPECT_TRUE(read) << error;
                json fromRead;
                // Both targets are written out and compared as text, which works for every field
                // type without needing an equality operator.
                field.write(&viaCopy, fromCopy, context);
                field.write(&viaJson, fromRead, context);
                EXPECT_EQ(fromCopy.dump(), fromRead.dump());
            } else {
                ++left;
                // A copy that returns false must not have changed its target, not even partly: for
                // {0, -inf, 0} no component may have been stored before the refusal.
                const Sample fresh;
                field.write(&viaCopy, fromCopy, context);
                field.write(&fresh, untouched, context);
                EXPECT_EQ(fromCopy.dump(), untouched.dump());
            }
        }
    }
    // The five are speed, v2, v3, rotation and tint of `refused`. If the eleven fields set on
    // `plain` are the copyable ones, three sources make 33 attempts, of which 28 succeed.
    EXPECT_EQ(left, 5);
    EXPECT_GT(copied, 25);
    // These must have no copy function at all, which differs from one that returns false: the loop
    // above passes over them.
    for (const char* name : {"mode", "list", "maybe", "inner", "target"})
        EXPECT_FALSE(type.FindField(name)->copy) << name << " goes through its codec";
}
