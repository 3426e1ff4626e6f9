/*
 * Converts numbers and names between text and values without consulting the locale, through
 * `std::from_chars` and `std::to_chars`. The trimming functions return views into the caller's
 * text, so that text must outlive the result.
 */
#include "exchange/ExchangeText.h"

#include <charconv>
#include <cmath>

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> numberIn(std::string_view text) {
    text = trimmed(text);
    // from_chars takes no '+', which spreadsheets write.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text: "1,5" stops at the comma and "12ft" at the f, so
    // both give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string numberText(double value, int decimals) {
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string written = error == std::errc() ? std::string(text, end) : std::string("0");
    // Rounding can leave a sign on nothing: -0.004 with 2 decimals comes out as "-0.00" and is
    // written "0.00".
    if (written.front() == '-' && written.find_first_not_of("-0.") == std::string::npos)
        written.erase(0, 1);
    return written;
}

std::string lowered(std::string_view text) {
    std::string small(text);
    for (char& c : small)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return small;
}

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}
