/*
 * Converts single field values between JSON and C++. The scalar, vector, rotation and colour
 * codecs check the JSON's kind and range, build the result in a local or convert it last, and
 * report misfits through the FieldContext, which puts the field path in front. The functions in
 * namespace codec do the type-erased work for the header's templates: they look up enums and
 * records in TypeRegistry by type_info and leave references to the context's resolver. Reading can
 * fail with a message; writing has no error result, so it falls back to a plain number, an empty
 * object or null.
 */
#include "engine/reflect/FieldCodec.h"

#include <cmath>
#include <typeindex>

#include "engine/core/TypeName.h"
#include "engine/reflect/Records.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

// Shared by the integer and enum codecs. A number with a fraction part, even 1.0, is stored by the
// JSON library as a float and so is refused. `out` is set only on success.
bool ReadInteger(std::int64_t& out, std::int64_t min, std::int64_t max, const json& j, FieldContext& context,
                 std::string& error) {
    if (!j.is_number_integer()) return context.Expected(error, "an integer", j);
    // Unsigned values are compared as unsigned, because one above the int64 maximum would turn
    // negative if fetched as int64 and could then pass the range check. This branch doesn't look
    // at `min`, so it relies on `min` being zero or less and `max` not being negative. For an int
    // field, 3000000000 is above 2147483647 and fails here.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) return context.Fail(error, "integer " + JsonText::Abridged(j) + " is out of range");
        out = static_cast<std::int64_t>(u);
        return true;
    }
    const auto v = j.get<std::int64_t>();
    if (v < min || v > max) return context.Fail(error, "integer " + JsonText::Abridged(j) + " is out of range");
    out = v;
    return true;
}

// Fills `out` as it goes, so a bad item leaves the earlier ones already written; callers that must
// keep their old value on failure pass a local. The error shows the whole array, not the item that
// failed.
template <int N>
bool ReadFloats(float* out, const json& j, FieldContext& context, std::string& error, const char* expected) {
    if (!j.is_array() || j.size() != N) return context.Expected(error, expected, j);
    for (int i = 0; i < N; ++i) {
        const json& item = j[static_cast<std::size_t>(i)];
        if (!item.is_number()) return context.Expected(error, expected, j);
        out[i] = static_cast<float>(item.get<double>());
    }
    return true;
}

// Each float widens to a double without loss, so reading the number back narrows to the same
// float.
void WriteFloats(const float* values, int n, json& out) {
    out = json::array();
    for (int i = 0; i < n; ++i) out.push_back(values[i]);
}

// Gives -1 for anything but a hex digit, which callers must test before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---- scalars -------------------------------------------------------------------------------

std::string FieldCodec<bool>::Name() { return "bool"; }
bool FieldCodec<bool>::Read(bool& value, const json& j, FieldContext& context, std::string& error) {
    if (!j.is_boolean()) return context.Expected(error, "true or false", j);
    value = j.get<bool>();
    return true;
}
void FieldCodec<bool>::Write(const bool& value, json& out, FieldContext&) { out = value; }

std::string FieldCodec<int>::Name() { return "int"; }
bool FieldCodec<int>::Read(int& value, const json& j, FieldContext& context, std::string& error) {
    std::int64_t v = 0;
    if (!ReadInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), j, context, error)) return false;
    value = static_cast<int>(v);
    return true;
}
void FieldCodec<int>::Write(const int& value, json& out, FieldContext&) { out = value; }

std::string FieldCodec<std::int64_t>::Name() { return "int64"; }
bool FieldCodec<std::int64_t>::Read(std::int64_t& value, const json& j, FieldContext& context, std::string& error) {
    return ReadInteger(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), j,
                       context, error);
}
void FieldCodec<std::int64_t>::Write(const std::int64_t& value, json& out, FieldContext&) { out = value; }

std::string FieldCodec<float>::Name() { return "float"; }
bool FieldCodec<float>::Read(float& value, const json& j, FieldContext& context, std::string& error) {
    if (!j.is_number()) return context.Expected(error, "a number", j);
    const double d = j.get<double>();
    // Checked while still a double, since converting a value beyond float's range is undefined.
    // 1e39 is a valid double but is refused here.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return context.Fail(error, "number " + JsonText::Abridged(j) + " is out of range");
    value = static_cast<float>(d);
    return true;
}
void FieldCodec<float>::Write(const float& value, json& out, FieldContext&) { out = value; }

std::string FieldCodec<double>::Name() { return "double"; }
bool FieldCodec<double>::Read(double& value, const json& j, FieldContext& context, std::string& error) {
    if (!j.is_number()) return context.Expected(error, "a number", j);
    value = j.get<double>();
    return true;
}
void FieldCodec<double>::Write(const double& value, json& out, FieldContext&) { out = value; }

std::string FieldCodec<std::string>::Name() { return "text"; }
bool FieldCodec<std::string>::Read(std::string& value, const json& j, FieldContext& context, std::string& error) {
    if (!j.is_string()) return context.Expected(error, "a text", j);
    value = j.get<std::string>();
    return true;
}
void FieldCodec<std::string>::Write(const std::string& value, json& out, FieldContext&) { out = value; }

// ---- vectors, rotations, colours -------------------------------------------------------------

std::string FieldCodec<glm::vec2>::Name() { return "vec2"; }
bool FieldCodec<glm::vec2>::Read(glm::vec2& value, const json& j, FieldContext& context, std::string& error) {
    // Read into a local so that a list with a bad item leaves `value` as it was; the other vector
    // codecs do the same.
    glm::vec2 v;
    if (!ReadFloats<2>(&v.x, j, context, error, "[x, y]")) return false;
    value = v;
    return true;
}
void FieldCodec<glm::vec2>::Write(const glm::vec2& value, json& out, FieldContext&) { WriteFloats(&value.x, 2, out); }

std::string FieldCodec<glm::vec3>::Name() { return "vec3"; }
bool FieldCodec<glm::vec3>::Read(glm::vec3& value, const json& j, FieldContext& context, std::string& error) {
    glm::vec3 v;
    if (!ReadFloats<3>(&v.x, j, context, error, "[x, y, z]")) return false;
    value = v;
    return true;
}
void FieldCodec<glm::vec3>::Write(const glm::vec3& value, json& out, FieldContext&) { WriteFloats(&value.x, 3, out); }

std::string FieldCodec<glm::vec4>::Name() { return "vec4"; }
bool FieldCodec<glm::vec4>::Read(glm::vec4& value, const json& j, FieldContext& context, std::string& error) {
    glm::vec4 v;
    if (!ReadFloats<4>(&v.x, j, context, error, "[x, y, z, w]")) return false;
    value = v;
    return true;
}
void FieldCodec<glm::vec4>::Write(const glm::vec4& value, json& out, FieldContext&) { WriteFloats(&value.x, 4, out); }

std::string FieldCodec<glm::quat>::Name() { return "rotation"; }
bool FieldCodec<glm::quat>::Read(glm::quat& value, const json& j, FieldContext& context, std::string& error) {
    constexpr const char* expected = "Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
    // The length of the array picks the form: three items are Euler angles in degrees. Everything
    // else, including JSON that is no array, goes on to the four-item read, whose error names both
    // forms.
    if (j.is_array() && j.size() == 3) {
        glm::vec3 degrees;
        if (!ReadFloats<3>(&degrees.x, j, context, error, expected)) return false;
        value = glm::quat(glm::radians(degrees));
        return true;
    }
    float q[4];
    if (!ReadFloats<4>(q, j, context, error, expected)) return false;
    // The JSON has w last but this constructor takes it first: [0, 0, 0, 1] becomes read(1, 0, 0,
    // 0), the identity.
    const glm::quat read(q[3], q[0], q[1], q[2]);
    const float length = glm::length(read);
    // Must come before the normalising below, which would divide by a length of almost zero. Other
    // lengths are accepted: [0, 0, 0, 2] has length 2 and ends up as [0, 0, 0, 1].
    if (length < 1e-6f) return context.Fail(error, "a rotation quaternion must not be zero");
    // One already of unit length is kept bit for bit, so that copying a rotation changes nothing.
    value = std::fabs(length - 1.0f) > 1e-5f ? glm::normalize(read) : read;
    return true;
}
// The components are named one by one, so the written order doesn't depend on how glm lays out a
// quaternion in memory.
void FieldCodec<glm::quat>::Write(const glm::quat& value, json& out, FieldContext&) {
    out = json::array({value.x, value.y, value.z, value.w});
}

std::string FieldCodec<Color>::Name() { return "colour"; }
bool FieldCodec<Color>::Read(Color& value, const json& j, FieldContext& context, std::string& error) {
    constexpr const char* expected = "a colour [r, g, b, a] or \"#RRGGBB(AA)\"";
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return context.Expected(error, expected, j);
        float channels[4] = {0, 0, 0, 1};
        // Seven characters give three rounds and nine give four, so without an alpha pair
        // channels[3] keeps its 1. "#FF8000" reads as 255/255, 128/255 and 0/255, that is 1, about
        // 0.502 and 0, with alpha 1.
        for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
            const int hi = HexDigit(text[1 + c * 2]);
            const int lo = HexDigit(text[2 + c * 2]);
            if (hi < 0 || lo < 0) return context.Expected(error, expected, j);
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        value = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    // Alpha starts at 1 for the three-item form, which fills only the first three. Unlike hex
    // pairs, list items are not held to 0..1.
    float c[4] = {0, 0, 0, 1};
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats<3>(c, j, context, error, expected)) return false;
    } else if (!ReadFloats<4>(c, j, context, error, expected)) {
        return false;
    }
    value = Color(c[0], c[1], c[2], c[3]);
    return true;
}
void FieldCodec<Color>::Write(const Color& value, json& out, FieldContext&) { WriteFloats(&value.x, 4, out); }

// ---- the parts the templates share ----------------------------------------------------------

namespace codec {

// Used for type names in error messages and codec names, so a type that isn't registered still
// gets a readable one.
std::string DisplayName(const std::type_info& type) {
    const auto& registry = TypeRegistry::Instance();
    if (const TypeInfo* info = registry.Find(std::type_index(type))) return info->name;
    if (const EnumInfo* info = registry.FindEnum(std::type_index(type))) return info->name;
    return DemangledTypeName(type);
}

namespace {
// Reads one name or number. A number needs only to lie within the range, not to match a registered
// value, so numbers also work for an enum that isn't registered (`info` null), while every name
// then fails.
bool EnumItem(std::int64_t& out, const EnumInfo* info, const std::type_info& type, std::int64_t min,
              std::int64_t max, const json& j, FieldContext& context, std::string& error) {
    if (j.is_number_integer()) return ReadInteger(out, min, max, j, context, error);
    if (!j.is_string()) return context.Expected(error, "a name or a number of " + DisplayName(type), j);
    const auto& text = j.get_ref<const std::string&>();
    if (info)
        if (auto value = info->ValueOf(text)) {
            out = *value;
            return true;
        }
    return context.Fail(error, "'" + text + "' is not a value of " + DisplayName(type));
}
}  // namespace

bool ReadEnum(std::int64_t& out, const std::type_info& type, std::int64_t min, std::int64_t max, const json& j,
              FieldContext& context, std::string& error) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(std::type_index(type));
    // Only flag sets take a list; for other enums an array falls through to EnumItem, which
    // refuses it. Items are combined with OR, so repeats do no harm, and an empty list gives 0.
    // With a flag A of 1, ["A", 4] gives 5.
    if (info && info->flags && j.is_array()) {
        std::int64_t combined = 0;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Puts the item's index in the field path, so an error points at the item rather than
            // the list.
            FieldContext::Scope scope(context, "[" + std::to_string(i) + "]");
            std::int64_t one = 0;
            if (!EnumItem(one, info, type, min, max, j[i], context, error)) return false;
            combined |= one;
        }
        out = combined;
        return true;
    }
    return EnumItem(out, info, type, min, max, j, context, error);
}

void WriteEnum(std::int64_t value, const std::type_info& type, json& out) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(std::type_index(type));
    if (!info) {
        out = value;
        return;
    }
    // An exact match wins before any splitting, so a combination registered under its own name is
    // written as that single name.
    if (const std::string* name = info->NameOf(value)) {
        out = *name;
        return;
    }
    if (info->flags) {
        // The named flags that make up the value, in the order they were registered.
        json names = json::array();
        std::int64_t left = value;
        // A flag is taken only if all its bits are still left, and its bits are then cleared, so
        // no bit is named twice. Zero entries are skipped because they would match every value.
        for (const auto& [name, bits] : info->values)
            if (bits != 0 && (left & bits) == bits) {
                names.push_back(name);
                left &= ~bits;
            }
        // Bits without a name would be lost in a list, so the whole value is then written as a
        // number. With flags of 1 and 2, 3 becomes two names but 5 leaves 4 over and is written as
        // 5. An unnamed 0 becomes an empty list, which reads back as 0.
        if (left == 0) {
            out = std::move(names);
            return;
        }
    }
    out = value;
}

// `record` carries no type of its own, so it must point at an object of exactly `type`; the fields
// are found through that type's registration.
bool ReadRecord(const std::type_info& type, void* record, const json& j, FieldContext& context, std::string& error) {
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type));
    if (!info) return context.Fail(error, "type " + DemangledTypeName(type) + " is not registered");
    return ReadFields(*info, record, j, context, error);
}

void WriteRecord(const std::type_info& type, const void* record, json& out, FieldContext& context) {
    if (const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type))) WriteFields(*info, record, out, context);
    else out = json::object();
}

// A null result means failure, with the reason in `error`. A JSON null meaning "no reference" is
// handled by the Ref codec before it calls this.
Object* ResolveRef(const json& j, const RefQuery& query, FieldContext& context, std::string& error) {
    if (!context.Resolver()) {
        context.Fail(error, "a reference to an object is only possible inside a template or scene");
        return nullptr;
    }
    return context.Resolver()->Resolve(j, query, context, error);
}

// An empty reference and a context without a resolver both give null, which the Ref codec reads
// back as an empty reference.
void DescribeRef(const Object* target, json& out, FieldContext& context) {
    if (target && context.Resolver()) context.Resolver()->Describe(*target, out);
    else out = nullptr;
}

}  // namespace codec
}  // namespace engine
