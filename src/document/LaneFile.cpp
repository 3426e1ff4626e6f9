/*
 * Keeps a layout's lanes, grid step, kits, labels, underlay and players as JSON in a file beside
 * the field file. For saving, companionOf gathers them and encodeCompanion writes them; for
 * loading, decodeCompanion checks the bytes and takeCompanion hands the result to a layout. Labels
 * and covers name bunkers by their place in the list, so the layout must already hold its bunkers,
 * in the same order, when takeCompanion runs. Points are converted by the dimensions' unit, so
 * reading needs the unit used in writing. A single bad value refuses the file, with the reason in
 * `error`.
 */
#include "document/LaneFile.h"

#include "document/LabelText.h"
#include "document/PlayEntries.h"
#include "model/StoredUnits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

// The suffix follows the whole name, extension included: "arena.fld" gives "arena.fld.lanes".
std::string lanesFileOf(const std::string& fieldPath) {
    return fieldPath + ".lanes";
}

namespace {

// Height is not written, as these points lie on the ground; pointFrom puts y back as 0.
QJsonObject pointObject(const Vec3& point) {
    return QJsonObject{{QStringLiteral("x"), point.x}, {QStringLiteral("z"), point.z}};
}

// A finite scene coordinate, or nothing.
std::optional<float> coordinate(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Checked on the double before narrowing, as a value such as 1e300 does not fit a float. The
    // decoders also count on this bound when they unwrap sceneFromStored.
    if (!std::isfinite(number) || std::abs(number) > 1e7)
        return std::nullopt;
    return static_cast<float>(number);
}

std::optional<Vec3> pointFrom(const QJsonValue& value) {
    // A value of another kind gives an empty object here, so it is refused below for its missing
    // coordinates.
    const QJsonObject object = value.toObject();
    const auto x = coordinate(object.value(QStringLiteral("x")));
    const auto z = coordinate(object.value(QStringLiteral("z")));
    if (!x || !z)
        return std::nullopt;
    return Vec3{*x, 0, *z};
}

// Ground points go through the stored convention as lane ends do; image points are written as they
// are.
QJsonObject underlayObject(const Underlay& underlay, const StoredConvention& convention) {
    QJsonArray pins;
    for (const UnderlayPin& pin : underlay.pins) {
        const Vec3 ground{float(pin.ground.x), 0, float(pin.ground.z)};
        pins.append(QJsonObject{
            {QStringLiteral("image"),
             QJsonObject{{QStringLiteral("x"), pin.image.x}, {QStringLiteral("y"), pin.image.y}}},
            {QStringLiteral("ground"), pointObject(storedFromScene(ground, convention))}});
    }
    return QJsonObject{{QStringLiteral("image"), QString::fromStdString(underlay.image)},
                       {QStringLiteral("page"), underlay.page},
                       {QStringLiteral("width"), underlay.imageWidth},
                       {QStringLiteral("height"), underlay.imageHeight},
                       {QStringLiteral("pins"), pins},
                       {QStringLiteral("opacity"), underlay.opacity},
                       {QStringLiteral("hidden"), underlay.hidden},
                       {QStringLiteral("locked"), underlay.locked}};
}

} // namespace

// Turns bunker ids into places in the list, since the file refers to bunkers by number. The
// players' `cover` in the result is such a number and no longer an id until takeCompanion converts
// it back.
LayoutCompanion companionOf(const Layout& layout) {
    std::vector<std::string> labels;
    const std::vector<Bunker>& bunkers = layout.bunkers();
    for (std::size_t i = 0; i < bunkers.size(); ++i)
        if (!bunkers[i].label.empty()) {
            // Grows only as far as the last labelled bunker: with labels on bunkers 2 and 4 of 6
            // the list has four entries, the first and third empty.
            labels.resize(i + 1);
            labels[i] = bunkers[i].label;
        }
    std::vector<Player> players = layout.players;
    for (Player& player : players)
        if (player.cover) {
            // A bunker at index 2 is written as 3, whatever its id. A cover that is no longer in
            // the layout becomes none.
            const std::optional<std::size_t> index = layout.indexOf(*player.cover);
            player.cover = index ? std::optional<BunkerId>(BunkerId(*index + 1)) : std::nullopt;
        }
    return {layout.lanes,    layout.dimensions.gridStep, layout.kits, std::move(labels),
            layout.underlay, std::move(players)};
}

// The reverse of companionOf. The companion is taken by value, so its lists can be moved into the
// layout.
void takeCompanion(Layout& layout, LayoutCompanion companion) {
    layout.lanes = std::move(companion.lanes);
    layout.dimensions.gridStep = companion.gridStep;
    layout.kits = std::move(companion.kits);
    layout.underlay = std::move(companion.underlay);
    // Labels of bunkers the layout file no longer holds are let go.
    const std::vector<Bunker>& bunkers = layout.bunkers();
    // Empty entries are set too, so an unlabelled bunker within the list loses any label it had,
    // while bunkers past its end keep theirs.
    for (std::size_t i = 0; i < companion.labels.size() && i < bunkers.size(); ++i)
        layout.setLabel(bunkers[i].id, companion.labels[i]);
    // A cover past the bunkers the layout file holds is let go as its labels are.
    for (Player& player : companion.players)
        if (player.cover)
            player.cover = *player.cover >= 1 && *player.cover <= bunkers.size()
                               ? std::optional<BunkerId>(bunkers[*player.cover - 1].id)
                               : std::nullopt;
    // Moved in last, once the cover numbers have become ids again.
    layout.players = std::move(companion.players);
}

// Optional parts are written only when there is something to keep, and decodeCompanion reads their
// absence as none. The version and the list of lanes are written even when the list is empty,
// because decoding refuses a file without them.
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
    // 0 means that no step was chosen; leaving the key out reads back as 0.
    if (companion.gridStep > 0)
        root.insert(QStringLiteral("gridStep"), static_cast<int>(companion.gridStep));
    if (!companion.kits.empty()) {
        QJsonArray kits;
        for (const KitReference& kit : companion.kits)
            kits.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(kit.name)},
                                    {QStringLiteral("file"), QString::fromStdString(kit.file)}});
        root.insert(QStringLiteral("kits"), kits);
    }
    // Only bunkers with a label get an entry, each with its number: an empty first label and
    // "Snake" second give one entry, for bunker 2.
    QJsonArray labels;
    for (std::size_t i = 0; i < companion.labels.size(); ++i)
        if (!companion.labels[i].empty())
            labels.append(QJsonObject{
                {QStringLiteral("bunker"), static_cast<qint64>(i + 1)},
                {QStringLiteral("label"), QString::fromStdString(companion.labels[i])}});
    if (!labels.isEmpty())
        root.insert(QStringLiteral("labels"), labels);
    if (companion.underlay)
        root.insert(QStringLiteral("underlay"), underlayObject(*companion.underlay, convention));
    if (!companion.players.empty())
        root.insert(QStringLiteral("players"), playersArray(companion.players, convention));
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

// Uses the unit of default dimensions, as decodeLanes does, so the two belong together. Lanes from
// a field in another unit need encodeCompanion with that field's dimensions.
std::string encodeLanes(const std::vector<Lane>& lanes) {
    return encodeCompanion({lanes, 0, {}}, FieldDimensions{});
}

// The whole file is still checked, so a faulty kit or label refuses the lanes as well.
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
    // The value must equal a choice exactly: 5.5 or the text "5" gives nothing, which the caller
    // treats as an error, unlike the 0 of an absent key.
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
    // The length is checked before any entry is read.
    if (!value.isArray() || value.toArray().size() > qsizetype(lanesFormat::mostKits)) {
        error = "the list of kits is not one";
        return false;
    }
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject object = entry.toObject();
        const QJsonValue name = object.value(QStringLiteral("name"));
        const QJsonValue file = object.value(QStringLiteral("file"));
        const QString fileName = file.toString();
        // Both separators are refused on every platform. The two dot names hold no separator, so
        // they are barred by name.
        if (!name.isString() || !file.isString() || fileName.isEmpty() ||
            fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
            fileName == QStringLiteral("..") || fileName == QStringLiteral(".")) {
            // Kits accepted so far plus one is the number of the faulty entry, counted from 1.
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
    // Counts entries for the error message; it is the place in the file's list, not the bunker's
    // number.
    std::size_t count = 0;
    for (const QJsonValue& entry : value.toArray()) {
        ++count;
        const QJsonObject object = entry.toObject();
        const QJsonValue number = object.value(QStringLiteral("bunker"));
        const QJsonValue text = object.value(QStringLiteral("label"));
        const double n = number.toDouble(0);
        // Range and wholeness are tested on the double, because converting one that does not fit
        // an integer is undefined. A missing number reads as 0 and fails the test for less than 1.
        if (!number.isDouble() || !text.isString() || n < 1 ||
            n > double(lanesFormat::mostLabels) || n != std::floor(n)) {
            error = "label " + std::to_string(count) + " is not a bunker's number and a text";
            return false;
        }
        const auto index = static_cast<std::size_t>(n) - 1;
        // Entries may come in any order: number 5 and then 2 leaves five labels, with the second
        // and fifth filled. When a number comes twice, the later label replaces the earlier.
        if (labels.size() <= index)
            labels.resize(index + 1);
        labels[index] = cleanLabel(text.toString().toStdString());
    }
    return true;
}

// A number from `least` to `most`; absent: `otherwise`.
std::optional<double> numberFrom(const QJsonValue& value, double least, double most,
                                 double otherwise) {
    if (value.isUndefined())
        return otherwise;
    // The comparison is written so that NaN fails it. `otherwise` is returned unchecked and may
    // lie outside the range, which underlayFrom uses for its sizes.
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || !(number >= least && number <= most))
        return std::nullopt;
    return number;
}

// Three outcomes: absent is false, true or false is taken as given, and any other kind of value is
// nothing, which the caller refuses.
std::optional<bool> flagFrom(const QJsonValue& value) {
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<UnderlayPin> pinFrom(const QJsonValue& value, const StoredConvention& convention) {
    const QJsonObject object = value.toObject();
    const QJsonObject image = object.value(QStringLiteral("image")).toObject();
    const auto x = coordinate(image.value(QStringLiteral("x")));
    const auto y = coordinate(image.value(QStringLiteral("y")));
    const auto stored = pointFrom(object.value(QStringLiteral("ground")));
    // `x` and `y` serve only as a check; the image point is read again as doubles below, so it
    // does not lose digits by passing through a float.
    if (!x || !y || !stored)
        return std::nullopt;
    const Vec3 ground = *sceneFromStored(*stored, convention);
    return UnderlayPin{
        {image.value(QStringLiteral("x")).toDouble(), image.value(QStringLiteral("y")).toDouble()},
        {ground.x, ground.z}};
}

// The underlay a file keeps; none when it keeps none. Every value is checked:
// a value out of its range refuses the file rather than being taken.
bool underlayFrom(const QJsonValue& value, const StoredConvention& convention,
                  std::optional<Underlay>& underlay, std::string& error) {
    if (value.isUndefined())
        return true;
    const QJsonObject object = value.toObject();
    const auto field = [&](const char* key) { return object.value(QLatin1String(key)); };
    // Filled apart from the result and moved there at the very end, so a refused underlay leaves
    // the caller's value untouched.
    Underlay kept;
    const auto page = numberFrom(field("page"), 0, lanesFormat::mostUnderlayPages, 0);
    // An absent size becomes -1, and 0 passes the range, so the later test for more than 0 turns
    // away both.
    const auto width = numberFrom(field("width"), 0, lanesFormat::largestUnderlaySide, -1);
    const auto height = numberFrom(field("height"), 0, lanesFormat::largestUnderlaySide, -1);
    // An absent opacity takes the value a new Underlay starts with.
    const auto opacity = numberFrom(field("opacity"), 0, 1, kept.opacity);
    const auto hidden = flagFrom(field("hidden")), locked = flagFrom(field("locked"));
    const QJsonValue pins = field("pins");
    // Only the first fault found is reported. Each optional is tested before it is read, so the
    // order within the conditions matters.
    if (!value.isObject() || !field("image").isString() || field("image").toString().isEmpty())
        error = "the underlay names no image";
    else if (!page || *page != std::floor(*page))
        error = "the underlay's page is not a whole number from 0";
    else if (!width || !height || !(*width > 0) || !(*height > 0))
        error = "the underlay's size is not a width and a height in pixels";
    else if (!opacity)
        error = "the underlay's opacity is not from 0 to 1";
    else if (!hidden || !locked)
        error = "the underlay's hidden or locked is not true or false";
    else if (!pins.isUndefined() &&
             (!pins.isArray() || pins.toArray().size() > qsizetype(mostUnderlayPins)))
        error = "the underlay's pins are not a list of at most " + std::to_string(mostUnderlayPins);
    // `error` doubles as the sign of a fault, so it must be empty when this is called.
    if (!error.empty())
        return false;
    // Absent pins give an empty array, so an underlay without pins is accepted.
    for (const QJsonValue& entry : pins.toArray()) {
        const std::optional<UnderlayPin> pin = pinFrom(entry, convention);
        if (!pin) {
            error = "the underlay's pin " + std::to_string(kept.pins.size() + 1) +
                    " is not an image point and a point on the field";
            return false;
        }
        kept.pins.push_back(*pin);
    }
    kept.image = field("image").toString().toStdString();
    // The page was found whole and within range above, so the conversion is exact.
    kept.page = static_cast<int>(*page);
    kept.imageWidth = *width;
    kept.imageHeight = *height;
    kept.opacity = *opacity;
    kept.hidden = *hidden;
    kept.locked = *locked;
    underlay = std::move(kept);
    return true;
}

} // namespace

// Checks run from the outside in: size, JSON, version, then each part. Nothing is returned until
// the last lane has passed, so a caller never gets a half-read companion.
std::optional<LayoutCompanion> decodeCompanion(const std::string& bytes,
                                               const FieldDimensions& dimensions,
                                               std::string& error, std::size_t bunkerCount) {
    // Tested before parsing, so an oversized file costs no parsing.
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
    // A missing version, a text or a fraction gives -1, which matches neither accepted version.
    const int version = root.value(QStringLiteral("version")).toInt(-1);
    if (version != 1 && version != lanesFormat::version) {
        error = "version 1 or " + std::to_string(lanesFormat::version) + " expected";
        return std::nullopt;
    }
    // The one list a file must have; the parts read below may be absent.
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
    const StoredConvention convention = storedConventionOf(fieldUnitOf(dimensions.unitScale));
    // Evaluation stops at the first part that fails, so `error` keeps that part's reason. The
    // bunker count matters only to the players.
    if (!kitsFrom(root.value(QStringLiteral("kits")), companion.kits, error) ||
        !labelsFrom(root.value(QStringLiteral("labels")), companion.labels, error) ||
        !underlayFrom(root.value(QStringLiteral("underlay")), convention, companion.underlay,
                      error) ||
        !playersFrom(root.value(QStringLiteral("players")), convention, bunkerCount,
                     companion.players, error))
        return std::nullopt;
    std::vector<Lane>& lanes = companion.lanes;
    // Ids are not stored: lanes are numbered from 1 in the file's order, so an id may change over
    // a save and a load. The same number names a faulty lane in the message.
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

// No file beside the field is an ordinary case and gives an empty companion. Nothing is returned
// only when the file cannot be opened or its content is refused, and `error` then begins with its
// path.
std::optional<LayoutCompanion> readCompanionBeside(const std::string& fieldPath,
                                                   const FieldDimensions& dimensions,
                                                   std::string& error, std::size_t bunkerCount) {
    const QString path = QString::fromStdString(lanesFileOf(fieldPath));
    QFile file(path);
    if (!file.exists())
        return LayoutCompanion{};
    if (!file.open(QIODevice::ReadOnly)) {
        error = path.toStdString() + " (" + file.errorString().toStdString() + ")";
        return std::nullopt;
    }
    // One byte past the limit is enough for decodeCompanion to see that the file is too large,
    // without reading the rest of it.
    const QByteArray bytes = file.read(qint64(lanesFormat::largestFile) + 1);
    // Kept apart from `error` so that the path can go in front, as in "arena.fld.lanes (no list of
    // lanes)".
    std::string reason;
    std::optional<LayoutCompanion> companion =
        decodeCompanion(bytes.toStdString(), dimensions, reason, bunkerCount);
    if (!companion)
        error = path.toStdString() + " (" + reason + ")";
    return companion;
}

// Rewrites the image path as seen from the field file's folder, so field and image can be moved
// together: for "/maps/arena.fld", "/maps/img/plan.png" becomes "img/plan.png".
void nameUnderlayRelativeTo(LayoutCompanion& companion, const std::string& fieldPath) {
    if (!companion.underlay)
        return;
    const QDir folder = QFileInfo(QString::fromStdString(fieldPath)).absoluteDir();
    std::string& image = companion.underlay->image;
    image = folder.relativeFilePath(QString::fromStdString(image)).toStdString();
}

// The reverse step after reading, which readCompanionBeside does not do itself. An image path that
// is already absolute keeps its place.
void nameUnderlayAbsoluteFrom(LayoutCompanion& companion, const std::string& fieldPath) {
    if (!companion.underlay)
        return;
    const QDir folder = QFileInfo(QString::fromStdString(fieldPath)).absoluteDir();
    std::string& image = companion.underlay->image;
    // cleanPath removes the steps up that a relative name can hold: "../img/plan.png" from
    // "/maps/fields" becomes "/maps/img/plan.png".
    image = QDir::cleanPath(folder.absoluteFilePath(QString::fromStdString(image))).toStdString();
}
