#include "engine/core/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"

/// Most objects are a few members, which a scan finds fastest. A table of rows by id gets an index.
struct Json::ObjectData {
    static constexpr size_t kIndexedFrom = 24;

    std::vector<Member> members;
    std::unordered_multimap<size_t, size_t> placesByHash;

    Member* Find(std::string_view key) {
        if (members.size() < kIndexedFrom) {
            const auto found = std::ranges::find(members, key, &Member::first);
            return found == members.end() ? nullptr : &*found;
        }
        for (auto [entry, end] = placesByHash.equal_range(Hash(key)); entry != end; ++entry) {
            if (members[entry->second].first == key) return &members[entry->second];
        }
        return nullptr;
    }

    void IndexNewMembers() {
        if (members.size() < kIndexedFrom) return;
        for (size_t place = placesByHash.size(); place < members.size(); ++place) {
            placesByHash.emplace(Hash(members[place].first), place);
        }
    }

    static size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }
};

namespace {

const Json& Absent() {
    static const Json absent;
    return absent;
}

void WriteQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (size_t offset = 0; offset < text.size();) {
        switch (const char32_t c = Strings::NextCodePoint(text, offset)) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < ' ') {
                    out += Format("\\u{0:x4}", static_cast<int>(c));
                } else {
                    Strings::AppendCodePoint(out, c);
                }
        }
    }
    out += '"';
}

void BreakLine(std::string& out, int indent, int depth) {
    if (indent > 0) out.append("\n").append(static_cast<size_t>(indent * depth), ' ');
}

}  // namespace

Json::Json(float number) : m_value(Strings::ToDouble(ToText(number))) {}

Json Json::Array(std::initializer_list<Json> items) {
    Json array;
    array.m_value = std::make_shared<std::vector<Json>>(items);
    return array;
}

Json Json::Object(std::initializer_list<Member> members) {
    Json object;
    object.m_value = std::make_shared<ObjectData>();
    for (const auto& [key, value] : members) object.Set(key, value);
    return object;
}

Json::Kind Json::GetKind() const {
    static constexpr Kind kinds[] = {Kind::Null,   Kind::Bool,  Kind::Number, Kind::Number,
                                     Kind::String, Kind::Array, Kind::Object};
    return kinds[m_value.index()];
}

std::string Json::AsString(std::string_view fallback) const {
    if (const auto* text = std::get_if<std::string>(&m_value)) return *text;
    return IsNumber() || IsBool() ? ToString() : std::string(fallback);
}

int Json::AsInt(int fallback) const {
    return Numbers::ToInt(AsDouble(fallback));
}

int64_t Json::AsLong(int64_t fallback) const {
    if (const auto* integer = std::get_if<int64_t>(&m_value)) return *integer;
    if (const auto* text = std::get_if<std::string>(&m_value)) {
        if (const auto integer = Strings::ParseLong(*text)) return *integer;
    }
    const double number = AsDouble(std::numeric_limits<double>::quiet_NaN());
    return std::isnan(number) ? fallback : Numbers::ToLong(number);
}

float Json::AsFloat(float fallback) const {
    return static_cast<float>(AsDouble(fallback));
}

double Json::AsDouble(double fallback) const {
    if (const auto* integer = std::get_if<int64_t>(&m_value)) return static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&m_value)) return *number;
    if (const auto* text = std::get_if<std::string>(&m_value)) return Strings::ParseDouble(*text).value_or(fallback);
    if (const auto* truth = std::get_if<bool>(&m_value)) return *truth ? 1 : 0;
    return fallback;
}

bool Json::AsBool(bool fallback) const {
    if (const auto* text = std::get_if<std::string>(&m_value)) {
        if (const auto truth = Strings::ParseBool(*text)) return *truth;
    }
    return AsDouble(fallback ? 1 : 0) != 0;
}

std::vector<std::string> Json::AsStrings() const {
    std::vector<std::string> texts;
    for (const Json& item : Items()) texts.push_back(item.AsString());
    return texts;
}

int Json::Count() const {
    return static_cast<int>(Items().size() + Members().size());
}

bool Json::Has(std::string_view key) const {
    return &(*this)[key] != &Absent();
}

const Json& Json::operator[](std::string_view key) const {
    const Member* member = IsObject() ? std::get<ObjectPointer>(m_value)->Find(key) : nullptr;
    return member ? member->second : Absent();
}

const Json& Json::operator[](int index) const {
    if (index < 0 || index >= Count()) return Absent();
    return IsArray() ? Items()[index] : Members()[index].second;
}

std::vector<std::string> Json::Keys() const {
    std::vector<std::string> keys;
    for (const Member& member : Members()) keys.push_back(member.first);
    return keys;
}

std::span<const Json> Json::Items() const {
    if (const auto* array = std::get_if<ArrayPointer>(&m_value); array && *array) return **array;
    return {};
}

std::span<const Json::Member> Json::Members() const {
    if (const auto* object = std::get_if<ObjectPointer>(&m_value); object && *object) return (*object)->members;
    return {};
}

Json& Json::Set(std::string_view key, Json value) {
    if (!IsObject()) *this = Object();
    ObjectData& object = *std::get<ObjectPointer>(m_value);
    if (Member* member = object.Find(key)) {
        member->second = std::move(value);
    } else {
        object.members.emplace_back(key, std::move(value));
        object.IndexNewMembers();
    }
    return *this;
}

Json& Json::Set(int index, Json value) {
    if (!IsArray() || index < 0 || index >= Count()) return Add(std::move(value));
    (*std::get<ArrayPointer>(m_value))[index] = std::move(value);
    return *this;
}

Json& Json::Add(Json value) {
    if (!IsArray()) *this = Array();
    std::get<ArrayPointer>(m_value)->push_back(std::move(value));
    return *this;
}

bool Json::Remove(std::string_view key) {
    const Member* member = IsObject() ? std::get<ObjectPointer>(m_value)->Find(key) : nullptr;
    return member && RemoveAt(static_cast<int>(member - Members().data()));
}

bool Json::RemoveAt(int index) {
    if (index < 0 || index >= Count()) return false;
    if (const auto* array = std::get_if<ArrayPointer>(&m_value)) {
        (*array)->erase((*array)->begin() + index);
        return true;
    }
    ObjectData& object = *std::get<ObjectPointer>(m_value);
    object.members.erase(object.members.begin() + index);
    object.placesByHash.clear();
    object.IndexNewMembers();
    return true;
}

void Json::Clear() {
    if (IsArray()) std::get<ArrayPointer>(m_value)->clear();
    if (IsObject()) *std::get<ObjectPointer>(m_value) = {};
}

Json Json::Clone() const {
    Json copy = IsArray() ? Array() : IsObject() ? Object() : *this;
    for (const Json& item : Items()) copy.Add(item.Clone());
    for (const auto& [key, value] : Members()) copy.Set(key, value.Clone());
    return copy;
}

std::string Json::ToString(int indent) const {
    std::string out;
    Write(out, indent, 0);
    return out;
}

void Json::Write(std::string& out, int indent, int depth) const {
    switch (GetKind()) {
        case Kind::Null: out += "null"; return;
        case Kind::Bool: out += AsBool() ? "true" : "false"; return;
        case Kind::String: return WriteQuoted(out, std::get<std::string>(m_value));
        case Kind::Number:
            out += IsInteger() ? ToText(AsLong()) : std::isfinite(AsDouble()) ? ToText(AsDouble()) : "null";
            return;
        case Kind::Array:
        case Kind::Object: break;
    }

    out += IsArray() ? '[' : '{';
    for (int index = 0; index < Count(); ++index) {
        if (index > 0) out += ',';
        BreakLine(out, indent, depth + 1);
        if (IsObject()) {
            WriteQuoted(out, Members()[index].first);
            out += indent > 0 ? ": " : ":";
        }
        (*this)[index].Write(out, indent, depth + 1);
    }
    if (Count() > 0) BreakLine(out, indent, depth);
    out += IsArray() ? ']' : '}';
}

bool Json::operator==(const Json& other) const {
    if (GetKind() != other.GetKind() || Count() != other.Count()) return false;
    if (IsArray()) return std::ranges::equal(Items(), other.Items());
    if (IsObject()) {
        return std::ranges::all_of(Members(), [&](const Member& member) {
            return other.Has(member.first) && other[member.first] == member.second;
        });
    }
    return IsInteger() != other.IsInteger() ? AsDouble() == other.AsDouble() : m_value == other.m_value;
}
