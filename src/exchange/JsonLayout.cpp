#include "exchange/JsonLayout.h"

#include "exchange/ExchangeText.h"
#include "exchange/JsonEntries.h"
#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Units.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int meterDecimals = 5;
constexpr int degreeDecimals = 4;
const char* const positionKeys[] = {"xPosition", "yPosition", "zPosition"};
const char* const rotationKeys[] = {"xRotation", "yRotation", "zRotation"};

// Mirror.cpp reflects a bunker across the 50 as (w, x, y, z) -> (w, x, -y, -z): a
// turn by h about the vertical becomes one by -h, so headingOf gives 360 - h. The
// other tools' mirrored pairs (x -> -x, yRotation -> -yRotation) are the same pairs
// only if yRotation is measured from the field's length, as the heading is (an
// angle from the across axis would go to 180 - a), and its sense is that of a
// turn about y in their frame of x along, y up, z across, which is the scene's
// own: counter-clockwise seen from above. So yRotation is the heading, written in
// (-180, 180], less the kind's heading offset.
double yRotationOf(double heading, double offset) {
    double degrees = std::fmod(heading - offset, 360.0);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees <= -180)
        degrees += 360;
    return degrees;
}

double sceneLengthOfMeter() {
    return static_cast<double>(meters().scale) * fieldSpace::sceneScale;
}

std::string entryText(std::size_t index) {
    return "entry " + std::to_string(index + 1) + ": ";
}

// The list's entries, or the reason the text is no list of bunkers.
std::optional<std::vector<JsonEntry>> entriesOf(std::string_view text, std::string& error) {
    text = withoutByteOrderMark(text);
    if (text.size() > exchangeFormat::largestFile) {
        error = "the file is larger than a list of the most bunkers a layout holds";
        return std::nullopt;
    }
    JsonEntries read = readJsonEntries(text, exchangeFormat::mostBunkers);
    if (!read.error.empty()) {
        error = read.error;
        return std::nullopt;
    }
    if (read.count > exchangeFormat::mostBunkers) {
        error = tooManyBunkers(read.count, "the list");
        return std::nullopt;
    }
    return std::move(read.entries);
}

// The entry's kind, or the reason it has none.
std::optional<Kind> kindOf(const JsonEntry& entry, std::string& error) {
    if (!entry.object) {
        error = "it is not an object";
        return std::nullopt;
    }
    const JsonValue& value = entry[JsonMember::BunkerId];
    if (value.type != JsonValue::Number || value.number < 0 || value.number > largestKind ||
        std::floor(value.number) != value.number) {
        error = value.type == JsonValue::Absent
                    ? "it has no bunkerID"
                    : "its bunkerID is not a whole number from 0 to " + std::to_string(largestKind);
        return std::nullopt;
    }
    return static_cast<Kind>(value.number);
}

// The member's number (0 when an optional one is absent).
std::optional<double> numberOf(const JsonEntry& entry, JsonMember member, bool needed,
                               std::string& error) {
    const JsonValue& value = entry[member];
    if (value.type == JsonValue::Number || (value.type == JsonValue::Absent && !needed))
        return value.number;
    error = std::string(jsonMemberNames[static_cast<std::size_t>(member)]) +
            (value.type == JsonValue::Absent ? " is missing" : " is not a number");
    return std::nullopt;
}

} // namespace

JsonKinds kindsInJsonList(std::string_view text) {
    JsonKinds found;
    const auto entries = entriesOf(text, found.error);
    if (!entries)
        return found;
    std::map<Kind, std::size_t> counts;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        std::string why;
        const std::optional<Kind> kind = kindOf((*entries)[i], why);
        if (!kind) {
            found.error = entryText(i) + why;
            return found;
        }
        ++counts[*kind];
    }
    found.kinds.assign(counts.begin(), counts.end());
    return found;
}

ExchangeRead readJsonLayout(std::string_view text, const KindModels& kinds,
                            const FieldDimensions& field) {
    ExchangeRead read;
    const auto entries = entriesOf(text, read.error);
    if (!entries)
        return read;
    Layout layout;
    layout.dimensions = field;
    const double unit = sceneLengthOfMeter();
    const JsonMember positions[] = {JsonMember::XPosition, JsonMember::YPosition,
                                    JsonMember::ZPosition};
    const JsonMember rotations[] = {JsonMember::XRotation, JsonMember::YRotation,
                                    JsonMember::ZRotation};
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const auto refuse = [&](const std::string& why) {
            read.error = entryText(i) + why;
            return read;
        };
        const JsonEntry& entry = (*entries)[i];
        std::string why;
        const std::optional<Kind> kind = kindOf(entry, why);
        if (!kind)
            return refuse(why);
        const KindModel* model = kinds.find(*kind);
        if (!model)
            return refuse("kind " + std::to_string(*kind) +
                          " has no model in the mapping (a row \"" + std::to_string(*kind) +
                          ",MODEL\", or \"" + std::to_string(*kind) + ",\" for a missing model)");
        double values[6] = {};
        for (int k = 0; k < 3; ++k) {
            const auto position = numberOf(entry, positions[k], k != 1, why);
            const auto rotation = numberOf(entry, rotations[k], false, why);
            if (!position || !rotation)
                return refuse(why);
            values[k] = *position;
            values[3 + k] = *rotation;
        }
        const Vec3 position{static_cast<float>(fieldSpace::centreX + values[0] * unit),
                            static_cast<float>(values[1] * unit),
                            static_cast<float>(fieldSpace::centreZ + values[2] * unit)};
        if (!withinReach(position.x, position.y, position.z))
            return refuse("the bunker stands too far from the field to be shown");
        const Quat turn = withHeading(Quat{}, std::fmod(values[4], 360.0) + model->headingOffset);
        layout.place(model->mesh, BunkerPose{position, turn});
    }
    read.layout = std::move(layout);
    return read;
}

ExchangeWritten writeJsonLayout(const Layout& layout, const KindModels& kinds) {
    ExchangeWritten written;
    KindsForModels kindsOfModels(kinds);
    const double unit = sceneLengthOfMeter();
    written.text = "[";
    const char* separator = "\n";
    for (const Bunker& bunker : layout.bunkers()) {
        const auto [kind, offset] = kindsOfModels.kindOf(bunker.mesh, written.warnings);
        const double position[3] = {(bunker.position.x - fieldSpace::centreX) / unit,
                                    bunker.position.y / unit,
                                    (bunker.position.z - fieldSpace::centreZ) / unit};
        written.text += separator;
        written.text += "  {\"bunkerID\": " + std::to_string(kind);
        for (int k = 0; k < 3; ++k)
            written.text += std::string(", \"") + positionKeys[k] +
                            "\": " + numberText(position[k], meterDecimals);
        const double yRotation = yRotationOf(headingOf(bunker.orientation), offset);
        for (int k = 0; k < 3; ++k)
            written.text += std::string(", \"") + rotationKeys[k] +
                            "\": " + numberText(k == 1 ? yRotation : 0.0, degreeDecimals);
        written.text += "}";
        separator = ",\n";
    }
    written.text += "\n]\n";
    return written;
}
