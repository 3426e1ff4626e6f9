#include "ui/PropertiesPanel.h"

#include "editor/EditorParts.h"
#include "editor/KitModels.h"
#include "kits/ItemNames.h"
#include "kits/KitShelf.h"
#include "tools/LayoutEditing.h"
#include "ui/MainMenu.h"
#include "ui/PlayerProperties.h"
#include "ui/StatusBar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

QString number(double value) {
    // A negative zero reads as zero.
    return QString::number(std::abs(value) < 0.005 ? 0.0 : value, 'f', 2);
}

// A field's value: the exact one when its text is still what was shown (the
// shown text is rounded), else what was typed; nothing when that is no number.
std::optional<double> typed(const QLineEdit* edit, double exact) {
    if (edit->text() == number(exact))
        return exact;
    bool ok = false;
    const double value = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QList<QKeySequence> menuKeys(const char* name) {
    const MenuItem* item = menuItemNamed(name);
    return item ? shortcutsOf(*item) : QList<QKeySequence>();
}

bool isOneOf(const QKeyEvent* event, const QList<QKeySequence>& keys) {
    return keys.contains(QKeySequence(event->keyCombination()));
}

} // namespace

PropertiesPanel::PropertiesPanel(EditorParts& editor, QWidget* parent)
    : QWidget(parent), editor(editor), undoKeys(menuKeys("actionUndo")),
      redoKeys(menuKeys("actionRedo")) {
    setObjectName(QStringLiteral("properties"));
    setAccessibleName(QStringLiteral("Properties"));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(8, 4, 8, 4);
    auto* title = new QLabel(QStringLiteral("<b>Properties</b>"), this);
    form->addRow(title);
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("Selected"));
    summary->setAccessibleName(QStringLiteral("Selected"));
    summary->setWordWrap(true);
    form->addRow(summary);
    model = new QComboBox(this);
    model->setObjectName(QStringLiteral("Model"));
    model->setAccessibleName(QStringLiteral("Model"));
    model->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(model, &QComboBox::activated, this, [this](int index) { chooseModel(index); });
    form->addRow(QStringLiteral("Model"), model);
    label = new QLineEdit(this);
    label->setObjectName(QStringLiteral("Label"));
    label->setAccessibleName(QStringLiteral("Label"));
    label->installEventFilter(this);
    connect(label, &QLineEdit::editingFinished, this, [this] { applyLabel(); });
    form->addRow(QStringLiteral("Label"), label);
    along = field("Along");
    across = field("Across");
    heading = field("Heading");
    form->addRow(QStringLiteral("Along"), along);
    form->addRow(QStringLiteral("Across"), across);
    form->addRow(QStringLiteral("Heading"), heading);
    player = new PlayerProperties(editor, this);
    form->addRow(player);
    refresh();
}

QLineEdit* PropertiesPanel::field(const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setAccessibleName(QString::fromUtf8(name));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::returnPressed, this, [this] { apply(); });
    return edit;
}

// The kits' items in the palette's order, listed again only when a kit changed.
void PropertiesPanel::listKitModels() {
    std::vector<std::pair<std::string, std::string>> items; // caption, model
    for (std::size_t k = 0; k < editor.kits.size(); ++k)
        for (std::size_t i : familyOrder(editor.kits.kit(k)))
            items.emplace_back(caption(editor.kits.kit(k), i),
                               editor.kits.kit(k).items[i].modelName);
    bool same = model->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < model->count(); ++i)
        same = model->itemData(i).toString().toStdString() == items[i].second &&
               model->itemText(i).toStdString() == items[i].first;
    if (same)
        return;
    const QSignalBlocker quiet(model);
    model->clear();
    for (const auto& [text, mesh] : items)
        model->addItem(QString::fromStdString(text), QString::fromStdString(mesh));
}

// The selection's model when they share one the kit lists; else no item, and
// the placeholder says why.
void PropertiesPanel::showModelOf(const std::vector<std::string>& meshes) {
    const QSignalBlocker quiet(model);
    int index = -1;
    QString placeholder;
    if (!meshes.empty() && std::all_of(meshes.begin(), meshes.end(),
                                       [&](const std::string& m) { return m == meshes.front(); })) {
        index = model->findData(QString::fromStdString(meshes.front()));
        placeholder = modelDisplayName(&editor.kits, meshes.front());
    } else if (!meshes.empty()) {
        placeholder = QStringLiteral("Several models");
    }
    model->setPlaceholderText(placeholder);
    model->setCurrentIndex(index);
}

void PropertiesPanel::refresh() {
    // Hidden, it need not follow every drag step; showing it refreshes it.
    if (isHidden())
        return;
    const LayoutDocument& document = editor.document;
    const std::vector<BunkerId> ids = document.selectedInOrder();
    const Layout& layout = document.layout();
    listKitModels();
    model->setEnabled(!ids.empty() && model->count() > 0);
    for (QLineEdit* edit : {label, along, across, heading})
        edit->setEnabled(!ids.empty());
    std::vector<std::string> meshes;
    for (BunkerId id : ids)
        meshes.push_back(layout.find(id)->mesh);
    showModelOf(meshes);
    showLabelOf(ids);
    player->refresh();
    if (ids.empty()) {
        summary->setText(document.selectedPlayer() ? QStringLiteral("One player")
                                                   : QStringLiteral("Nothing selected"));
        for (QLineEdit* edit : {along, across, heading})
            edit->clear();
        return;
    }
    std::vector<BunkerPose> poses;
    for (BunkerId id : ids)
        poses.push_back(poseOf(*layout.find(id)));
    const FieldPoint centre = fieldPointOf(centreOf(poses), layout.dimensions);
    along->setText(number(centre.along));
    across->setText(number(centre.across));
    if (ids.size() == 1) {
        summary->setText(QStringLiteral("One bunker"));
        heading->setText(number(headingOf(poses.front().orientation)));
    } else {
        // A group's heading is each bunker's own: only its centre is typed.
        summary->setText(QStringLiteral("%1 bunkers (their centre)").arg(ids.size()));
        heading->clear();
        heading->setEnabled(false);
    }
}

// The label the selected bunkers share; else none, and the placeholder says
// what is shown on the field instead (the code) or that they differ.
void PropertiesPanel::showLabelOf(const std::vector<BunkerId>& ids) {
    const Layout& layout = editor.document.layout();
    std::optional<std::string> shared;
    bool same = true;
    for (BunkerId id : ids) {
        const std::string& own = layout.find(id)->label;
        same = same && (!shared || *shared == own);
        shared = own;
    }
    QString placeholder;
    if (!same)
        placeholder = QStringLiteral("Several labels");
    else if (!ids.empty())
        placeholder =
            QString::fromStdString(modelCode(editor.kits, layout.find(ids.front())->mesh));
    label->setPlaceholderText(placeholder);
    const QString text = same && shared ? QString::fromStdString(*shared) : QString();
    if (label->text() != text)
        label->setText(text);
    label->setModified(false);
}

void PropertiesPanel::applyLabel() {
    if (!label->isModified())
        return;
    label->setModified(false);
    editor.document.setLabel(editor.document.selectedInOrder(), label->text().toStdString());
    // Shown again as kept (cleaned), even when that is what was typed.
    label->setText(QString());
    refresh();
}

void PropertiesPanel::chooseModel(int index) {
    changeSelectedModel(editor.document, KitModels(editor.kits),
                        model->itemData(index).toString().toStdString());
    // A model that could not be used leaves the list showing what stands.
    refresh();
}

void PropertiesPanel::apply() {
    const LayoutDocument& document = editor.document;
    const std::vector<BunkerId> ids = document.selectedInOrder();
    if (ids.empty())
        return;
    const Layout& layout = document.layout();
    std::vector<BunkerPose> poses;
    for (BunkerId id : ids)
        poses.push_back(poseOf(*layout.find(id)));
    const FieldPoint centre = fieldPointOf(centreOf(poses), layout.dimensions);
    const auto alongValue = typed(along, centre.along);
    const auto acrossValue = typed(across, centre.across);
    std::optional<double> headingValue;
    if (ids.size() == 1) {
        const double now = headingOf(poses.front().orientation);
        headingValue = typed(heading, now);
        // Untouched, the heading stays exactly as it is.
        if (headingValue && *headingValue == now)
            headingValue.reset();
    }
    if (alongValue && acrossValue)
        placeSelectionAt(editor.document, {*alongValue, *acrossValue}, headingValue);
    refresh();
}

void PropertiesPanel::focusFirstField() {
    along->setFocus(Qt::ShortcutFocusReason);
    along->selectAll();
}

bool PropertiesPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && undoKey(edit, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// The undo keys in a field: its own text's history while it has one, else the
// layout's. The line edit would take them all, the menu's shortcuts none.
bool PropertiesPanel::undoKey(QLineEdit* edit, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = isOneOf(key, undoKeys), redo = !undo && isOneOf(key, redoKeys);
    if (!undo && !redo)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Not a shortcut: the key press comes here and is decided below.
        event->accept();
        return true;
    }
    if (undo && edit->isUndoAvailable())
        edit->undo();
    else if (redo && edit->isRedoAvailable())
        edit->redo();
    else if (undo)
        editor.document.undoStack().undo();
    else if (!edit->isUndoAvailable()) // typed text with nothing to redo keeps its text
        editor.document.undoStack().redo();
    return true;
}
