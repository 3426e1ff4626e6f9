/*
 * Picks a layout format from a path's extension and words the message for a layout with too many
 * bunkers.
 */
#include "exchange/ExchangeRead.h"

#include "exchange/ExchangeText.h"

LayoutFormat layoutFormatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: `sets.csv/layout` has no extension and
    // is Unknown, while `a.b.csv` is Csv.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return LayoutFormat::Unknown;
    const std::string extension = lowered(path.substr(dot + 1));
    if (extension == "field")
        return LayoutFormat::Field;
    if (extension == "csv")
        return LayoutFormat::Csv;
    if (extension == "json")
        return LayoutFormat::Json;
    return LayoutFormat::Unknown;
}

std::string tooManyBunkers(std::size_t count, const char* what) {
    return std::string(what) + " holds " + std::to_string(count) +
           " bunkers; a layout holds at most " + std::to_string(exchangeFormat::mostBunkers);
}
