/*
 * Reads a JSON list of bunkers in one pass, without building a tree of values. `readJsonEntries`
 * drives a `Scanner` whose position `at` only its own methods move: `entry` takes one object,
 * `value` checks and passes over a member of any kind, and `string`, `number` and `word` handle
 * the leaves. Problems are recorded in the scanner rather than thrown, so loops test `failed()`
 * before going on. A failure anywhere leaves the result with an error and no entries.
 */
#include "exchange/JsonEntries.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

// A name's position here is its index into `JsonEntry::members`, so the two orders must change
// together or values land under the wrong member.
const std::array<const char*, jsonMemberCount> jsonMemberNames = {
    "bunkerID", "xPosition", "yPosition", "zPosition", "xRotation", "yRotation", "zRotation"};

namespace {

// Deeper nesting than this inside an entry is refused rather than followed.
constexpr int deepest = 64;

// A number of at most 15 digits and a power of ten up to 22 is one exact value
// times or over another, which a double rounds once and correctly: most of a
// list's numbers, read without the general reader's cost. Nothing for the rest.
std::optional<double> shortNumber(std::string_view written) {
    constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t at = 0;
    // The text must already have passed the grammar check in `number`: characters here are turned
    // into digits without a test.
    const bool negative = !written.empty() && written[0] == '-';
    at += negative;
    std::uint64_t mantissa = 0;
    int digits = 0, exponent = 0;
    bool fraction = false;
    for (; at < written.size() && written[at] != 'e' && written[at] != 'E'; ++at) {
        if (written[at] == '.') {
            fraction = true;
            continue;
        }
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(written[at] - '0');
        // Leading zeros do not count as digits: 0.05 has one digit, mantissa 5 and exponent -2.
        // Stopping at the 16th digit also keeps the mantissa far from overflowing 64 bits.
        if (mantissa != 0 && ++digits > 15)
            return std::nullopt;
        exponent -= fraction;
    }
    if (at < written.size())
        return std::nullopt; // an exponent: the general reader
    if (exponent < -22)
        return std::nullopt;
    // "-12.50" arrives as mantissa 1250 and exponent -2, giving 1250 / 100 = 12.5, then the sign.
    // The check above keeps the index within the table.
    const double value = static_cast<double>(mantissa) / powers[-exponent];
    return negative ? -value : value;
}

// A cursor over the text, which it views and does not own. `peek`, `take` and `expect` skip blanks
// first, so blanks between tokens need no handling by callers. After a failure the return values
// mean little; `failed()` decides.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text(text) {}

    bool failed() const { return !problem.empty(); }
    std::string error() const {
        const auto line = 1 + std::count(text.begin(), text.begin() + failedAt, '\n');
        return "line " + std::to_string(line) + ": not JSON (" + problem + ")";
    }

    void skipBlanks() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    }
    bool atEnd() {
        skipBlanks();
        return at >= text.size();
    }
    char peek() {
        skipBlanks();
        return at < text.size() ? text[at] : '\0';
    }
    bool take(char c) {
        if (peek() != c)
            return false;
        ++at;
        return true;
    }
    bool expect(char c) {
        if (take(c))
            return true;
        fail(std::string("expected '") + c + "'");
        return false;
    }
    void fail(const std::string& why) {
        // The first problem wins: callers unwinding from a nested failure may report again, and
        // that must not hide the real cause or its line.
        if (problem.empty()) {
            problem = why;
            failedAt = std::min(at, text.size());
        }
    }

    // A string's text; escapes are checked, and kept as written (no member's name has one).
    std::optional<std::string_view> string() {
        if (!expect('"'))
            return std::nullopt;
        const std::size_t start = at;
        while (at < text.size() && text[at] != '"') {
            const unsigned char c = static_cast<unsigned char>(text[at]);
            if (c < 0x20) {
                fail("a control character in a string");
                return std::nullopt;
            }
            if (c == '\\') {
                ++at;
                if (at >= text.size())
                    break;
                if (text[at] == 'u') {
                    const bool hex =
                        at + 4 < text.size() &&
                        std::all_of(text.begin() + at + 1, text.begin() + at + 5, [](char h) {
                            return std::isxdigit(static_cast<unsigned char>(h)) != 0;
                        });
                    if (!hex) {
                        fail("a \\u escape without four hex digits");
                        return std::nullopt;
                    }
                    // This lands on the last hex digit; the step at the end of the loop then
                    // passes it.
                    at += 4;
                } else if (std::string_view("\"\\/bfnrt").find(text[at]) ==
                           std::string_view::npos) {
                    fail("an unknown escape");
                    return std::nullopt;
                }
            }
            ++at;
        }
        if (at >= text.size()) {
            fail("a string is not closed");
            return std::nullopt;
        }
        // The view ends before the closing quote, while `at` moves past it. It points into the
        // scanned text, so nothing is copied.
        return text.substr(start, at++ - start);
    }

    // A number as JSON writes it; one too large for a double is refused.
    std::optional<double> number() {
        skipBlanks();
        const std::size_t start = at;
        const auto digits = [&] {
            const std::size_t from = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                ++at;
            return at > from;
        };
        if (at < text.size() && text[at] == '-')
            ++at;
        // JSON allows a zero in front only when it is the whole integer part: "0.5" passes and
        // "01" is refused. `std::from_chars` alone would accept "01", hence the separate grammar
        // check.
        const bool leadingZero = at < text.size() && text[at] == '0';
        const std::size_t integer = at;
        bool ok = digits() && !(leadingZero && at - integer > 1);
        if (ok && at < text.size() && text[at] == '.')
            ++at, ok = digits();
        if (ok && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-'))
                ++at;
            ok = digits();
        }
        if (ok)
            if (const std::optional<double> quick = shortNumber(text.substr(start, at - start)))
                return quick;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data() + start, text.data() + at, value);
        if (!ok || error != std::errc() || end != text.data() + at || !std::isfinite(value)) {
            // Going back to the start makes the error name the line where the number begins.
            at = start;
            fail("illegal number");
            return std::nullopt;
        }
        return value;
    }

    // Expects `at` to stand on the word's first letter already, as `peek` in `value` leaves it.
    // Letters left after the word, as in "truex", fail at the next token.
    bool word(std::string_view name) {
        if (text.substr(at, name.size()) != name) {
            fail("illegal value");
            return false;
        }
        at += name.size();
        return true;
    }

    // Any value, checked and passed over; whether it was a number, and its value.
    JsonValue value(int depth) {
        // The limit bounds the recursion, and so the stack used by hostile or broken nesting.
        // Depth 0 is the outermost value, 1 an entry of the list and 2 a member's value, which is
        // why `entry` starts at 1 or 2.
        if (depth > deepest) {
            fail("nested too deeply");
            return {};
        }
        switch (peek()) {
        case '{':
            ++at;
            if (take('}'))
                return {JsonValue::Other};
            // Each comma must be followed by another member, so `{"a":1,}` fails in `string` at
            // the brace. Lists refuse a trailing comma the same way, in `number`.
            do {
                if (!string() || !expect(':'))
                    return {};
                value(depth + 1);
            } while (!failed() && take(','));
            expect('}');
            return {JsonValue::Other};
        case '[':
            ++at;
            if (take(']'))
                return {JsonValue::Other};
            do
                value(depth + 1);
            while (!failed() && take(','));
            expect(']');
            return {JsonValue::Other};
        case '"':
            string();
            return {JsonValue::Other};
        case 't':
            word("true");
            return {JsonValue::Other};
        case 'f':
            word("false");
            return {JsonValue::Other};
        case 'n':
            word("null");
            return {JsonValue::Other};
        // Whatever starts no other kind of value is tried as a number, so a stray character or the
        // end of the text is reported as "illegal number".
        default:
            if (const std::optional<double> read = number())
                return {JsonValue::Number, *read};
            return {};
        }
    }

    // An entry: its known members, others passed over; a value of another kind is no object.
    JsonEntry entry() {
        JsonEntry read;
        if (peek() != '{') {
            value(1);
            return read;
        }
        read.object = true;
        ++at;
        if (take('}'))
            return read;
        do {
            const std::optional<std::string_view> key = string();
            if (!key || !expect(':'))
                return read;
            const JsonValue member = value(2);
            const auto known = std::find(jsonMemberNames.begin(), jsonMemberNames.end(), *key);
            // Keys must match exactly, letter case included. When a key is repeated, the last
            // value replaces the earlier ones.
            if (known != jsonMemberNames.end())
                read.members[static_cast<std::size_t>(known - jsonMemberNames.begin())] = member;
        } while (!failed() && take(','));
        expect('}');
        return read;
    }

private:
    std::string_view text;
    std::size_t at = 0;
    std::string problem;
    std::size_t failedAt = 0;
};

} // namespace

JsonEntries readJsonEntries(std::string_view text, std::size_t mostEntries) {
    JsonEntries read;
    Scanner scan(text);
    const char first = scan.peek();
    if (first != '[') {
        // Text that is no list is still checked as JSON first, so a syntax error with its line
        // takes precedence over "not a list". Empty text ends up here too and fails as not JSON.
        scan.value(0);
        if (!scan.failed() && !scan.atEnd())
            scan.fail("text after the value");
        read.error = scan.failed() ? scan.error()
                     : first == '{'
                         ? "not a list: the file holds one JSON object, where a list [ ... ] of "
                           "bunkers is expected"
                         : "not a list of bunkers";
        return read;
    }
    scan.take('[');
    if (!scan.take(']')) {
        do {
            const JsonEntry entry = scan.entry();
            // Entries past the limit are parsed and counted but not stored, so memory stays
            // bounded while `count` gives the true total: with a limit of 2, a list of 5 leaves 2
            // entries and a count of 5.
            if (++read.count <= mostEntries)
                read.entries.push_back(entry);
        } while (!scan.failed() && scan.take(','));
        if (!scan.failed())
            scan.expect(']');
    }
    // Only blanks may follow the closing bracket.
    if (!scan.failed() && !scan.atEnd())
        scan.fail("text after the list");
    if (scan.failed()) {
        read.error = scan.error();
        // Entries read before the failure are dropped, but `count` keeps its value, so `error`
        // must be looked at first.
        read.entries.clear();
    }
    return read;
}
