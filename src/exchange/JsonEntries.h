#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON list of bunkers read straight from its text: the whole text is checked
// as JSON, and of each entry (an object) only the members the list defines are
// kept. Written for this one shape, as a general reader spends most of its time
// building values no one asks for.

enum class JsonMember {
    BunkerId,
    XPosition,
    YPosition,
    ZPosition,
    XRotation,
    YRotation,
    ZRotation
};
constexpr std::size_t jsonMemberCount = 7;
// The members' names, in the order of `JsonMember`.
extern const std::array<const char*, jsonMemberCount> jsonMemberNames;

struct JsonValue {
    enum Type { Absent, Number, Other } type = Absent;
    double number = 0;
};

struct JsonEntry {
    bool object = false; // false: an entry that is no object
    std::array<JsonValue, jsonMemberCount> members;
    const JsonValue& operator[](JsonMember member) const {
        return members[static_cast<std::size_t>(member)];
    }
};

struct JsonEntries {
    std::vector<JsonEntry> entries; // the first `mostEntries`
    std::size_t count = 0;          // all of them
    // "line 3: not JSON (...)", or "not a list ..."; then no entries.
    std::string error;
};

// The entries of the list the text holds, all checked, the first `mostEntries` kept.
JsonEntries readJsonEntries(std::string_view text, std::size_t mostEntries);
