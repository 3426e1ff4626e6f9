/*
 * Asks for the field's size and for a model for each bunker kind before a layout is imported, and
 * remembers the models between runs. askKinds fills its choosers from the stored settings and
 * writes them back once the dialog is accepted; rememberedKinds reads the same settings without
 * asking. Both work in one settings group, where the key is the kind's number and the value is the
 * mesh name, empty for a missing model.
 */
#include "ui/KindsDialog.h"

#include "exchange/FieldSize.h"
#include "model/Units.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

namespace {

const char* const kindsGroup = "layoutKinds";
constexpr int largestSide = 1000;

// Both public functions open the store through here, so that what one writes the other finds.
QSettings settings() {
    return QSettings(QStringLiteral("Tarvex"), QStringLiteral("Tarvex"));
}

QSpinBox* sideBox(std::uint32_t value, const char* name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // The range has to be set before the value: a spin box starts with 0 to 99 and would cut a
    // side of 150 down to 99. Sides outside 1 to 1000 are clamped.
    box->setRange(1, largestSide);
    box->setValue(static_cast<int>(value));
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(name));
    return box;
}

// A kind's chooser: "Missing model", then the kits' models by their shown names.
QComboBox* modelBox(Kind kind, const ModelCatalogue& catalogue, const QString& remembered,
                    QWidget* parent) {
    auto* box = new QComboBox(parent);
    // The empty data of this first entry is what later marks a kind as having no model.
    box->addItem(QStringLiteral("Missing model"), QString());
    // The entry shows the model's name, or its mesh when it has none; the data is the mesh in both
    // cases.
    for (const CatalogueModel& model : catalogue.models())
        box->addItem(QString::fromStdString(model.shown.empty() ? model.mesh : model.shown),
                     QString::fromStdString(model.mesh));
    // A remembered mesh that the catalogue no longer holds is not found (-1), and the chooser
    // falls back to "Missing model".
    const int chosen = box->findData(remembered);
    box->setCurrentIndex(chosen < 0 ? 0 : chosen);
    const QString name = QStringLiteral("kind %1").arg(kind);
    box->setObjectName(name);
    box->setAccessibleName(name);
    return box;
}

} // namespace

// Returns nothing when the dialog is cancelled. Otherwise the result starts from the default
// exchange field, with its sides, grid and unit replaced by what was entered.
std::optional<KindsChoice> askKinds(const JsonKinds& found, const ModelCatalogue& catalogue,
                                    QWidget* owner) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Import Layout: Field And Kinds"));
    auto* layout = new QVBoxLayout(&dialog);

    const FieldDimensions field = defaultExchangeField();
    auto* size = new QHBoxLayout;
    QSpinBox* width = sideBox(field.fieldWidth, "field width", &dialog);
    QSpinBox* length = sideBox(field.fieldLength, "field length", &dialog);
    auto* unit = new QComboBox(&dialog);
    unit->setAccessibleName(QStringLiteral("unit"));
    // Each unit carries its scale as item data, so the accepted choice is read back as a number
    // and not looked up by name.
    for (const FieldUnit* u = fieldUnitsBegin(); u != fieldUnitsEnd(); ++u)
        unit->addItem(QString::fromLatin1(u->abbreviation), static_cast<double>(u->scale));
    unit->setCurrentIndex(unit->findText(QString::fromLatin1(feet().abbreviation)));
    size->addWidget(new QLabel(QStringLiteral("Field width"), &dialog));
    size->addWidget(width);
    size->addWidget(new QLabel(QStringLiteral("length"), &dialog));
    size->addWidget(length);
    size->addWidget(unit);
    layout->addLayout(size);

    // A list may name many kinds: they scroll.
    auto* rows = new QWidget;
    auto* form = new QFormLayout(rows);
    QSettings store = settings();
    store.beginGroup(QString::fromLatin1(kindsGroup));
    // Keeps each kind beside its box, so the answers can be read in the same order after the
    // dialog closes.
    std::vector<std::pair<Kind, QComboBox*>> choosers;
    for (const auto& [kind, count] : found.kinds) {
        QComboBox* box =
            modelBox(kind, catalogue, store.value(QString::number(kind)).toString(), rows);
        form->addRow(QStringLiteral("Kind %1 (%2 bunkers)").arg(kind).arg(count), box);
        choosers.emplace_back(kind, box);
    }
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    layout->addWidget(new QLabel(QStringLiteral("The model of each kind in the list:"), &dialog));
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    // Leaving here comes before any setValue, so a cancelled dialog keeps the remembered models as
    // they were.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    KindsChoice choice{field, {}};
    // The grid takes the same sides as the field, so a width of 150 sets both fieldWidth and
    // gridWidth to 150.
    choice.field.fieldWidth = choice.field.gridWidth = static_cast<std::uint32_t>(width->value());
    choice.field.fieldLength = choice.field.gridLength =
        static_cast<std::uint32_t>(length->value());
    choice.field.unitScale = static_cast<float>(unit->currentData().toDouble());
    for (const auto& [kind, box] : choosers) {
        const QString mesh = box->currentData().toString();
        store.setValue(QString::number(kind), mesh);
        choice.kinds.set(kind, {mesh.isEmpty() ? missingModelOf(kind) : mesh.toStdString(), 0});
    }
    return choice;
}

// Gives the stored choices without a dialog. Kinds that were never stored are absent from the
// result.
KindModels rememberedKinds() {
    KindModels kinds;
    QSettings store = settings();
    store.beginGroup(QString::fromLatin1(kindsGroup));
    for (const QString& key : store.childKeys()) {
        bool number = false;
        const Kind kind = key.toLongLong(&number);
        // The settings may hold keys that are no kinds: "abc" fails to convert, and -1 or a number
        // above largestKind is out of range. Such keys are skipped and the rest still count.
        if (!number || kind < 0 || kind > largestKind)
            continue;
        const std::string mesh = store.value(key).toString().toStdString();
        // An empty mesh is turned into the kind's missing model, just as askKinds does, so both
        // ways give the same result.
        kinds.set(kind, {mesh.empty() ? missingModelOf(kind) : mesh, 0});
    }
    return kinds;
}
