/*
 * Lets the user tie points of the underlay's picture to places on the field by typing numbers. The
 * table is filled from the document's pins; on OK it is read back, turned into scene positions
 * and, if a distance was given, replaced by pins worked out from the first two points. The result
 * must yield a placement before it goes to the document as one change. An underlay must exist
 * before the dialog is built, which calibrateUnderlay checks.
 */
#include "ui/UnderlayDialog.h"

#include "editor/EditorParts.h"
#include "model/FieldCoordinates.h"
#include "model/UnderlayCalibration.h"
#include "model/Units.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The order is shared by the header labels and the array of values that fills a row, so all three
// change together. The last entry is the number of columns and sizes the arrays.
enum Column { ImageX, ImageY, Along, Across, Columns };

QString number(double value) {
    return QString::number(value, 'f', 2);
}

std::optional<double> cellValue(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    const QString text = item ? item->text().trimmed() : QString();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

class CalibrationDialog : public QDialog {
public:
    CalibrationDialog(EditorParts& editor, QWidget* parent) : QDialog(parent), editor(editor) {
        setWindowTitle(QStringLiteral("Calibrate Underlay"));
        const FieldDimensions& d = editor.document.layout().dimensions;
        // A scale that matches no known unit gives null, and the texts then say "units".
        const FieldUnit* unit = fieldUnitOf(d.unitScale);
        const QString unitName = QString::fromUtf8(unit ? unit->abbreviation : "units");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(
            QStringLiteral("Up to four points of the picture, in its pixels from the top left, "
                           "and where each stands on the field (along from the 50, across "
                           "from the centre line, in %1). A row left empty is not used.")
                .arg(unitName),
            this));
        pins.setRowCount(int(mostUnderlayPins));
        pins.setColumnCount(Columns);
        pins.setHorizontalHeaderLabels({QStringLiteral("Picture x (px)"),
                                        QStringLiteral("Picture y (px)"),
                                        QStringLiteral("Along (%1)").arg(unitName),
                                        QStringLiteral("Across (%1)").arg(unitName)});
        pins.setAccessibleName(QStringLiteral("Pins"));
        pins.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        const Underlay& underlay = *editor.document.underlay();
        for (std::size_t i = 0; i < underlay.pins.size(); ++i) {
            const UnderlayPin& pin = underlay.pins[i];
            // Pins hold scene x and z on the ground, while the table speaks in field units along
            // and across, so each is converted here and back again in apply.
            const FieldPoint at =
                fieldPointOf(Vec3{float(pin.ground.x), 0, float(pin.ground.z)}, d);
            const double values[] = {pin.image.x, pin.image.y, at.along, at.across};
            for (int column = 0; column < Columns; ++column)
                pins.setItem(int(i), column, new QTableWidgetItem(number(values[column])));
        }
        layout->addWidget(&pins);
        layout->addWidget(new QLabel(
            QStringLiteral("Or the distance between the first two points on the field, in %1 "
                           "(the first stays where it is, the second is put that far from it):")
                .arg(unitName),
            this));
        distance.setAccessibleName(QStringLiteral("Distance"));
        layout->addWidget(&distance);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // OK leads to apply rather than straight to accept, so the dialog closes only when the
        // numbers hold; after a refusal the typed text is still there to correct.
        connect(buttons, &QDialogButtonBox::accepted, this, &CalibrationDialog::apply);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        resize(620, 330);
    }

private:
    // Works on a copy of the underlay, so each early return leaves the document untouched.
    void apply() {
        Underlay underlay = *editor.document.underlay();
        const FieldDimensions& d = editor.document.layout().dimensions;
        std::vector<UnderlayPin> typed;
        std::vector<ImagePoint> points;
        for (int row = 0; row < int(mostUnderlayPins); ++row) {
            std::optional<double> values[Columns];
            int given = 0;
            for (int column = 0; column < Columns; ++column)
                given += (values[column] = cellValue(pins, row, column)).has_value();
            // Skipped rows leave no gap: with only rows 2 and 4 filled, those two become the first
            // and second points for the distance.
            if (given == 0)
                continue;
            const bool placed = values[Along] && values[Across];
            // The picture point is needed in each used row. The field position may be missing only
            // when a distance is typed, as the pins then come from that.
            if (!values[ImageX] || !values[ImageY] || (!placed && distance.text().isEmpty())) {
                refuse(QStringLiteral("Row %1 needs every number.").arg(row + 1));
                return;
            }
            points.push_back({*values[ImageX], *values[ImageY]});
            if (placed) {
                const Vec3 at = scenePointOf({*values[Along], *values[Across]}, d);
                typed.push_back({points.back(), {at.x, at.z}});
            }
        }
        if (!distance.text().trimmed().isEmpty()) {
            bool ok = false;
            const double units = distance.text().trimmed().toDouble(&ok);
            // Written as "not above 0" so that a NaN, which fails every comparison, is refused
            // too.
            if (!ok || !(units > 0) || !std::isfinite(units) || points.size() < 2) {
                refuse(QStringLiteral(
                    "The distance needs a length above 0 and the first two rows' points."));
                return;
            }
            std::string error;
            // The underlay still carries the document's pins at this point, not the typed ones.
            // The length is passed in scene units: 10 typed, with a unit 2 scene lengths long,
            // gives 20.
            const auto pinned = pinsForDistance(underlay, d, points[0], points[1],
                                                units * sceneLengthOfUnit(d), error);
            if (!pinned) {
                refuse(QString::fromStdString(error));
                return;
            }
            // Pins worked out from the distance replace those gathered from the rows; the two are
            // not mixed.
            typed.assign(pinned->begin(), pinned->end());
        }
        underlay.pins = typed;
        std::string error;
        // Called only as a test: the placement itself is dropped, and a failure supplies the
        // reason shown to the user.
        if (!placementOf(underlay, d, error)) {
            refuse(QString::fromStdString(error));
            return;
        }
        editor.document.setUnderlay(QStringLiteral("Calibrate Underlay"), underlay);
        accept();
    }
    void refuse(const QString& why) {
        QMessageBox::warning(this, QStringLiteral("Calibrate Underlay"), why);
    }

    EditorParts& editor;
    // Members with a parent: they are destroyed before the QDialog base and so leave its list of
    // children before it deletes what remains there.
    QTableWidget pins{this};
    QLineEdit distance{this};
};

} // namespace

// The dialog reads the underlay without checking for one, so it must not be built when there is
// none.
void calibrateUnderlay(EditorParts& editor, QWidget* parent) {
    if (!editor.document.underlay())
        return;
    CalibrationDialog dialog(editor, parent);
    dialog.exec();
}
