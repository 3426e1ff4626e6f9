#include "exchange/JsonLayout.h"

#include "exchange/ExchangeText.h"
#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Units.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
std::optional<QJsonArray> entriesOf(std::string_view text, std::string& error) {
    text = withoutByteOrderMark(text);
    if (text.size() > exchangeFormat::largestFile) {
        error = "the file is larger than a list of the most bunkers a layout holds";
        return std::nullopt;
    }
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())), &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        const std::string_view before = text.substr(0, static_cast<std::size_t>(parsed.offset));
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        error = "line " + std::to_string(line) + ": not JSON (" +
                parsed.errorString().toStdString() + ")";
        return std::nullopt;
    }
    if (!document.isArray()) {
        error = "not a list: the file holds one JSON object, where a list [ ... ] of bunkers "
                "is expected";
        if (!document.isObject())
            error = "not a list of bunkers";
        return std::nullopt;
    }
    const QJsonArray entries = document.array();
    if (static_cast<std::size_t>(entries.size()) > exchangeFormat::mostBunkers) {
        error = tooManyBunkers(static_cast<std::size_t>(entries.size()), "the list");
        return std::nullopt;
    }
    return entries;
}

// The entry's kind, or the reason it has none.
std::optional<Kind> kindOf(const QJsonObject& entry, std::string& error) {
    const QJsonValue value = entry.value(QLatin1String("bunkerID"));
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 0 || number > largestKind || std::floor(number) != number) {
        error = value.isUndefined()
                    ? "it has no bunkerID"
                    : "its bunkerID is not a whole number from 0 to " + std::to_string(largestKind);
        return std::nullopt;
    }
    return static_cast<Kind>(number);
}

// The named number of the entry (0 when an optional one is absent).
std::optional<double> numberOf(const QJsonObject& entry, const char* key, bool needed,
                               std::string& error) {
    const QJsonValue value = entry.value(QLatin1String(key));
    if (value.isUndefined() && !needed)
        return 0.0;
    if (!value.isDouble() || !std::isfinite(value.toDouble())) {
        error = std::string(key) + (value.isUndefined() ? " is missing" : " is not a number");
        return std::nullopt;
    }
    return value.toDouble();
}

} // namespace

JsonKinds kindsInJsonList(std::string_view text) {
    JsonKinds found;
    const std::optional<QJsonArray> entries = entriesOf(text, found.error);
    if (!entries)
        return found;
    std::map<Kind, std::size_t> counts;
    for (qsizetype i = 0; i < entries->size(); ++i) {
        std::string why = "it is not an object";
        const std::optional<Kind> kind =
            entries->at(i).isObject() ? kindOf(entries->at(i).toObject(), why) : std::nullopt;
        if (!kind) {
            found.error = entryText(static_cast<std::size_t>(i)) + why;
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
    const std::optional<QJsonArray> entries = entriesOf(text, read.error);
    if (!entries)
        return read;
    Layout layout;
    layout.dimensions = field;
    const double unit = sceneLengthOfMeter();
    for (qsizetype i = 0; i < entries->size(); ++i) {
        const auto refuse = [&](const std::string& why) {
            read.error = entryText(static_cast<std::size_t>(i)) + why;
            return read;
        };
        if (!entries->at(i).isObject())
            return refuse("it is not an object");
        const QJsonObject entry = entries->at(i).toObject();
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
            const auto position = numberOf(entry, positionKeys[k], k != 1, why);
            const auto rotation = numberOf(entry, rotationKeys[k], false, why);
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
        const Quat turn = withHeading(Quat{}, values[4] + model->headingOffset);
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
