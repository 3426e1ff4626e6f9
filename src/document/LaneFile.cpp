#include "document/LaneFile.h"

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

std::string encodeLanes(const std::vector<Lane>& lanes) {
    QJsonArray list;
    for (const Lane& lane : lanes)
        list.append(QJsonObject{{QStringLiteral("from"), pointObject(lane.from)},
                                {QStringLiteral("to"), pointObject(lane.to)},
                                {QStringLiteral("stance"), QString::fromUtf8(stanceKey(lane.stance))}});
    const QJsonObject root{{QStringLiteral("version"), lanesFormat::version},
                           {QStringLiteral("lanes"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

std::optional<std::vector<Lane>> decodeLanes(const std::string& bytes, std::string& error) {
    if (bytes.size() > lanesFormat::largestFile) {
        error = "the file is too large";
        return std::nullopt;
    }
    QJsonParseError parse{};
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &parse);
    if (parse.error != QJsonParseError::NoError || !json.isObject()) {
        error = "not a lanes file";
        return std::nullopt;
    }
    const QJsonObject root = json.object();
    if (root.value(QStringLiteral("version")).toInt(-1) != lanesFormat::version) {
        error = "version " + std::to_string(lanesFormat::version) + " expected";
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
    std::vector<Lane> lanes;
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
        lane.from = *from;
        lane.to = *to;
        lanes.push_back(lane);
    }
    return lanes;
}

std::optional<std::vector<Lane>> readLanesBeside(const std::string& fieldPath, std::string& error) {
    const QString path = QString::fromStdString(lanesFileOf(fieldPath));
    QFile file(path);
    if (!file.exists())
        return std::vector<Lane>{};
    if (!file.open(QIODevice::ReadOnly)) {
        error = path.toStdString() + " (" + file.errorString().toStdString() + ")";
        return std::nullopt;
    }
    const QByteArray bytes = file.read(qint64(lanesFormat::largestFile) + 1);
    std::string reason;
    std::optional<std::vector<Lane>> lanes = decodeLanes(bytes.toStdString(), reason);
    if (!lanes)
        error = path.toStdString() + " (" + reason + ")";
    return lanes;
}
