#include "document/LaneFile.h"

#include "document/LabelText.h"
#include "model/StoredUnits.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

std::string lanesFileOf(const std::string& fieldPath) {
    return fieldPath + ".lanes";
}

namespace {

QJsonObject pointObject(const Vec3& point) {
    return QJsonObject{{QStringLiteral("x"), point.x}, {QStringLiteral("z"), point.z}};
}

// A finite scene coordinate, or nothing.
std::optional<float> coordinate(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::abs(number) > 1e7)
        return std::nullopt;
    return static_cast<float>(number);
}

std::optional<Vec3> pointFrom(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const auto x = coordinate(object.value(QStringLiteral("x")));
    const auto z = coordinate(object.value(QStringLiteral("z")));
    if (!x || !z)
        return std::nullopt;
    return Vec3{*x, 0, *z};
}

} // namespace

LayoutCompanion companionOf(const Layout& layout) {
    std::vector<std::string> labels;
    const std::vector<Bunker>& bunkers = layout.bunkers();
    for (std::size_t i = 0; i < bunkers.size(); ++i)
        if (!bunkers[i].label.empty()) {
            labels.resize(i + 1);
            labels[i] = bunkers[i].label;
        }
    return {layout.lanes, layout.dimensions.gridStep, layout.kits, std::move(labels)};
}

void takeCompanion(Layout& layout, LayoutCompanion companion) {
    layout.lanes = std::move(companion.lanes);
    layout.dimensions.gridStep = companion.gridStep;
    layout.kits = std::move(companion.kits);
    // Labels of bunkers the layout file no longer holds are let go.
    const std::vector<Bunker>& bunkers = layout.bunkers();
    for (std::size_t i = 0; i < companion.labels.size() && i < bunkers.size(); ++i)
        layout.setLabel(bunkers[i].id, companion.labels[i]);
}

std::string encodeCompanion(const LayoutCompanion& companion, const FieldDimensions& dimensions) {
    const StoredConvention convention = storedConventionOf(fieldUnitOf(dimensions.unitScale));
    QJsonArray list;
    for (const Lane& lane : companion.lanes)
        list.append(QJsonObject{
            {QStringLiteral("from"), pointObject(storedFromScene(lane.from, convention))},
            {QStringLiteral("to"), pointObject(storedFromScene(lane.to, convention))},
            {QStringLiteral("stance"), QString::fromUtf8(stanceKey(lane.stance))}});
    QJsonObject root{{QStringLiteral("version"), lanesFormat::version},
                     {QStringLiteral("lanes"), list}};
    if (companion.gridStep > 0)
        root.insert(QStringLiteral("gridStep"), static_cast<int>(companion.gridStep));
    if (!companion.kits.empty()) {
        QJsonArray kits;
        for (const KitReference& kit : companion.kits)
            kits.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(kit.name)},
                                    {QStringLiteral("file"), QString::fromStdString(kit.file)}});
        root.insert(QStringLiteral("kits"), kits);
    }
    QJsonArray labels;
    for (std::size_t i = 0; i < companion.labels.size(); ++i)
        if (!companion.labels[i].empty())
            labels.append(QJsonObject{
                {QStringLiteral("bunker"), static_cast<qint64>(i + 1)},
                {QStringLiteral("label"), QString::fromStdString(companion.labels[i])}});
    if (!labels.isEmpty())
        root.insert(QStringLiteral("labels"), labels);
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

std::string encodeLanes(const std::vector<Lane>& lanes) {
    return encodeCompanion({lanes, 0, {}}, FieldDimensions{});
}

std::optional<std::vector<Lane>> decodeLanes(const std::string& bytes, std::string& error) {
    std::optional<LayoutCompanion> companion = decodeCompanion(bytes, FieldDimensions{}, error);
    if (!companion)
        return std::nullopt;
    return std::move(companion->lanes);
}

namespace {

// A grid step the layout may choose; 0 when the file chose none.
std::optional<std::uint32_t> gridStepFrom(const QJsonValue& value) {
    if (value.isUndefined())
        return 0;
    for (std::uint32_t step : gridStepChoices)
        if (value.isDouble() && value.toDouble() == step)
            return step;
    return std::nullopt;
}

// The kits a file names: each a name and a plain file name (no folder, so a
// file never leads the program elsewhere). None when the file names none.
bool kitsFrom(const QJsonValue& value, std::vector<KitReference>& kits, std::string& error) {
    if (value.isUndefined())
        return true;
    if (!value.isArray() || value.toArray().size() > qsizetype(lanesFormat::mostKits)) {
        error = "the list of kits is not one";
        return false;
    }
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject object = entry.toObject();
        const QJsonValue name = object.value(QStringLiteral("name"));
        const QJsonValue file = object.value(QStringLiteral("file"));
        const QString fileName = file.toString();
        if (!name.isString() || !file.isString() || fileName.isEmpty() ||
            fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
            fileName == QStringLiteral("..") || fileName == QStringLiteral(".")) {
            error = "kit " + std::to_string(kits.size() + 1) + " is not a name and a file name";
            return false;
        }
        kits.push_back({name.toString().toStdString(), fileName.toStdString()});
    }
    return true;
}

// The labels a file gives, by bunker number; a number is a whole number from 1
// to the most bunkers a layout holds, and the text is cleaned as typed text is.
bool labelsFrom(const QJsonValue& value, std::vector<std::string>& labels, std::string& error) {
    if (value.isUndefined())
        return true;
    if (!value.isArray() || value.toArray().size() > qsizetype(lanesFormat::mostLabels)) {
        error = "the list of labels is not one";
        return false;
    }
    std::size_t count = 0;
    for (const QJsonValue& entry : value.toArray()) {
        ++count;
        const QJsonObject object = entry.toObject();
        const QJsonValue number = object.value(QStringLiteral("bunker"));
        const QJsonValue text = object.value(QStringLiteral("label"));
        const double n = number.toDouble(0);
        if (!number.isDouble() || !text.isString() || n < 1 ||
            n > double(lanesFormat::mostLabels) || n != std::floor(n)) {
            error = "label " + std::to_string(count) + " is not a bunker's number and a text";
            return false;
        }
        const auto index = static_cast<std::size_t>(n) - 1;
        if (labels.size() <= index)
            labels.resize(index + 1);
        labels[index] = cleanLabel(text.toString().toStdString());
    }
    return true;
}

} // namespace

std::optional<LayoutCompanion>
decodeCompanion(const std::string& bytes, const FieldDimensions& dimensions, std::string& error) {
    if (bytes.size() > lanesFormat::largestFile) {
        error = "the file is too large";
        return std::nullopt;
    }
    QJsonParseError parse{};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &parse);
    if (parse.error != QJsonParseError::NoError || !json.isObject()) {
        error = "not a lanes file";
        return std::nullopt;
    }
    const QJsonObject root = json.object();
    const int version = root.value(QStringLiteral("version")).toInt(-1);
    if (version != 1 && version != lanesFormat::version) {
        error = "version 1 or " + std::to_string(lanesFormat::version) + " expected";
        return std::nullopt;
    }
    const QJsonValue listValue = root.value(QStringLiteral("lanes"));
    if (!listValue.isArray()) {
        error = "no list of lanes";
        return std::nullopt;
    }
    if (listValue.toArray().size() > qsizetype(lanesFormat::mostLanes)) {
        error = "more than " + std::to_string(lanesFormat::mostLanes) + " lanes";
        return std::nullopt;
    }
    LayoutCompanion companion;
    const std::optional<std::uint32_t> gridStep =
        gridStepFrom(root.value(QStringLiteral("gridStep")));
    if (!gridStep) {
        error = "a grid step other than 1, 5 or 10";
        return std::nullopt;
    }
    companion.gridStep = *gridStep;
    if (!kitsFrom(root.value(QStringLiteral("kits")), companion.kits, error) ||
        !labelsFrom(root.value(QStringLiteral("labels")), companion.labels, error))
        return std::nullopt;
    const StoredConvention convention = storedConventionOf(fieldUnitOf(dimensions.unitScale));
    std::vector<Lane>& lanes = companion.lanes;
    LaneId id = 1;
    for (const QJsonValue& entry : listValue.toArray()) {
        const QJsonObject object = entry.toObject();
        const auto from = pointFrom(object.value(QStringLiteral("from")));
        const auto to = pointFrom(object.value(QStringLiteral("to")));
        Lane lane;
        const std::string stance = object.value(QStringLiteral("stance")).toString().toStdString();
        if (!from || !to || !stanceFromKey(stance.c_str(), lane.stance)) {
            error = "lane " + std::to_string(id) + " is incomplete";
            return std::nullopt;
        }
        lane.id = id++;
        // Coordinates are bounded above, so the scene holds them.
        lane.from = *sceneFromStored(*from, convention);
        lane.to = *sceneFromStored(*to, convention);
        lanes.push_back(lane);
    }
    return companion;
}

std::optional<LayoutCompanion> readCompanionBeside(const std::string& fieldPath,
                                                   const FieldDimensions& dimensions,
                                                   std::string& error) {
    const QString path = QString::fromStdString(lanesFileOf(fieldPath));
    QFile file(path);
    if (!file.exists())
        return LayoutCompanion{};
    if (!file.open(QIODevice::ReadOnly)) {
        error = path.toStdString() + " (" + file.errorString().toStdString() + ")";
        return std::nullopt;
    }
    const QByteArray bytes = file.read(qint64(lanesFormat::largestFile) + 1);
    std::string reason;
    std::optional<LayoutCompanion> companion =
        decodeCompanion(bytes.toStdString(), dimensions, reason);
    if (!companion)
        error = path.toStdString() + " (" + reason + ")";
    return companion;
}
