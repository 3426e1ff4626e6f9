/*
 * Asks how the views are to be published, remembers the answers, and passes them on as a request
 * to be written. `publishViews` at the end runs the steps: it works out the names of the sides,
 * shows a modal `PublishDialog`, checks for files already there, and only then calls the overload
 * that writes. The dialog starts from the saved settings and saves them again when accepted. The
 * views' tick boxes, `viewKeys` and `allPublishedViews` are matched by index, so the three must
 * stay in the same order.
 */
#include "ui/PublishDialog.h"

#include "editor/EditorParts.h"
#include "kits/KitShelf.h"
#include "platform/Platform.h"
#include "publish/ViewPublishing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>
#include <unordered_map>

namespace {

// Each `QSettings` object must enter this group before its first read or write, or the keys below
// land beside those of the rest of the program.
const char* const settingsGroup = "publishViews";

// A `QSettings` can be neither copied nor moved, so it has to be returned straight from the
// expression that makes it, not through a local variable.
QSettings settings() {
    return QSettings(QStringLiteral("Tarvex"), QStringLiteral("Tarvex"));
}

// A preset's row in the size list is its index here, and "Other size" comes right after the last
// one: row 2 with two presets. The loops and comparisons below use `std::size`, so a new preset
// needs only a new entry.
struct SizePreset {
    const char* text;
    int width, height;
};
const SizePreset sizePresets[] = {{"1920 x 1080 (Full HD)", 1920, 1080},
                                  {"3840 x 2160 (4K)", 3840, 2160}};

// The names the choices are remembered by, in the order of `allPublishedViews`.
const char* const viewKeys[] = {"minusZSide", "plusZSide", "leftEnd", "rightEnd", "isometric"};

// The values are the rows of the names list: `ask` casts the row to this type and the row number
// is what is saved. The texts below must keep the same order, and reordering both changes what a
// saved number means.
enum class NamesShown { None, Codes, Labels };
const char* const namesTexts[] = {"None", "Codes", "Labels (codes where none)"};

// How each view's box reads: "From the snake side", "From the left end", "Isometric".
QString viewChoiceText(PublishedView view, const SidelineNames& sides) {
    // The name depends on `sides`, so the same view can read differently from one layout to
    // another.
    const QString name = QString::fromStdString(publishedViewName(view, sides));
    if (view == PublishedView::Isometric)
        return QStringLiteral("Isometric");
    return QStringLiteral("From the ") + name;
}

// The folder last published to for this layout, else the layout's own, else
// the last one used, else the home folder.
QString startingFolder(const LayoutDocument& document, const QSettings& store) {
    // The path is empty for a layout with no file yet; the last folder used is then good enough,
    // whichever layout it was for.
    const QString layout = QString::fromStdString(document.path());
    const QString last = store.value(QStringLiteral("folder")).toString();
    const bool lastExists = !last.isEmpty() && QFileInfo(last).isDir();
    // With "/out" last used for plan A, opening plan B from "/plans" gives "/plans", while opening
    // A again gives "/out". If "/out" has since been deleted, A gets its own folder instead.
    if (lastExists && (layout.isEmpty() || store.value(QStringLiteral("layout")) == layout))
        return last;
    if (!layout.isEmpty())
        return QFileInfo(layout).absolutePath();
    return QDir::homePath();
}

// "320–3840 px": what a side may be, shown beside its box.
QString rangeText(int smallest, int largest) {
    return QStringLiteral("%1\u2013%2 px").arg(smallest).arg(largest);
}

// Makes one box of the size, with its allowed range in the tooltip, such as "Width 320–3840 px".
// `name` also serves as the accessible name, since the box has no label of its own.
QSpinBox* sideBox(const char* name, int smallest, int largest, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // The range has to come before the value: a new spin box stops at 99 and would cut 1920 down
    // to that.
    box->setRange(smallest, largest);
    // A saved value may be out of range or not a number at all; `toInt` then gives 0, which
    // becomes `smallest`.
    box->setValue(std::clamp(value, smallest, largest));
    box->setSuffix(QStringLiteral(" px"));
    box->setAccessibleName(QString::fromLatin1(name));
    box->setToolTip(QString::fromLatin1(name) + QStringLiteral(" ") + rangeText(smallest, largest));
    return box;
}

// The widgets are children of the dialog and are deleted with it, so the plain pointers own
// nothing. `editor` is held by reference and must outlive the dialog.
class PublishDialog : public QDialog {
public:
    PublishDialog(EditorParts& editor, const SidelineNames& sides, QWidget* owner);
    // The request as answered, its choices remembered; none when cancelled.
    std::optional<PublishRequest> ask();

private:
    void followPreset();
    void chooseFolder();
    void updatePublishable();

    EditorParts& editor;
    SidelineNames sides;
    QComboBox* preset;
    QSpinBox* width;
    QSpinBox* height;
    std::vector<QCheckBox*> views;
    QLineEdit* folder;
    // A relative folder typed is taken from here, never from the current folder.
    QString firstFolder;
    QComboBox* names;
    QPushButton* publish;
};

PublishDialog::PublishDialog(EditorParts& editor, const SidelineNames& sides, QWidget* owner)
    : QDialog(owner), editor(editor), sides(sides) {
    setWindowTitle(QStringLiteral("Publish Views"));
    setAccessibleName(QStringLiteral("Publish Views"));
    QSettings store = settings();
    store.beginGroup(QString::fromLatin1(settingsGroup));
    auto* form = new QFormLayout;

    preset = new QComboBox(this);
    preset->setAccessibleName(QStringLiteral("Size"));
    for (const SizePreset& size : sizePresets)
        preset->addItem(QString::fromLatin1(size.text));
    preset->addItem(QStringLiteral("Other size"));
    width = sideBox("Width", smallestPublishedWidth, largestPublishedWidth,
                    store.value(QStringLiteral("width"), 1920).toInt(), this);
    height = sideBox("Height", smallestPublishedHeight, largestPublishedHeight,
                     store.value(QStringLiteral("height"), 1080).toInt(), this);
    // Called before the signals are connected, so that the list shows the preset matching the
    // saved size from the start.
    followPreset();
    // `activated` comes only from the user's choice, not from `setCurrentIndex`, so `followPreset`
    // can't set this off again. Choosing "Other size" leaves both numbers as they are.
    connect(preset, &QComboBox::activated, this, [this](int index) {
        if (index < static_cast<int>(std::size(sizePresets))) {
            // This already runs `followPreset`. Going from 1920 x 1080 to row 1, the size is
            // briefly 3840 x 1080 and the list shows "Other size", until the height follows and
            // row 1 is shown again. So the code must use `index` here, not the list's current row.
            width->setValue(sizePresets[index].width);
            height->setValue(sizePresets[index].height);
        }
    });
    connect(width, &QSpinBox::valueChanged, this, [this] { followPreset(); });
    connect(height, &QSpinBox::valueChanged, this, [this] { followPreset(); });
    auto* size = new QHBoxLayout;
    size->addWidget(preset);
    size->addWidget(width);
    size->addWidget(new QLabel(QStringLiteral("x"), this));
    size->addWidget(height);
    form->addRow(QStringLiteral("Size:"), size);
    // A number typed out of range is brought into it as the box is left: the
    // ranges are in sight so that this is no surprise.
    form->addRow(QString(),
                 new QLabel(QStringLiteral("Width ") +
                                rangeText(smallestPublishedWidth, largestPublishedWidth) +
                                QStringLiteral(", height ") +
                                rangeText(smallestPublishedHeight, largestPublishedHeight),
                            this));

    auto* viewColumn = new QVBoxLayout;
    // With nothing saved, every view is ticked. Views are saved by key, not by number, so a key
    // that is no longer known is simply ignored.
    const QStringList chosen =
        store.value(QStringLiteral("views"), QStringList(std::begin(viewKeys), std::end(viewKeys)))
            .toStringList();
    for (std::size_t i = 0; i < allPublishedViews.size(); ++i) {
        auto* box = new QCheckBox(viewChoiceText(allPublishedViews[i], sides), this);
        box->setAccessibleName(box->text());
        box->setChecked(chosen.contains(QString::fromLatin1(viewKeys[i])));
        // Connected after `setChecked`, because `updatePublishable` uses `folder` and `publish`,
        // which don't exist yet at this point.
        connect(box, &QCheckBox::toggled, this, [this] { updatePublishable(); });
        viewColumn->addWidget(box);
        views.push_back(box);
    }
    form->addRow(QStringLiteral("Views:"), viewColumn);
    form->addRow(QString(), new QLabel(QStringLiteral("The views show the sky, terrain and lines "
                                                      "as View > Options shows them."),
                                       this));

    // Reads its keys through `store`, so it relies on the group entered above.
    firstFolder = startingFolder(editor.document, store);
    folder = new QLineEdit(firstFolder, this);
    folder->setAccessibleName(QStringLiteral("Folder"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    // Without this, Return with the focus on Browse would open the folder dialog; now it goes to
    // Publish, the default button.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] { chooseFolder(); });
    auto* where = new QHBoxLayout;
    where->addWidget(folder, 1);
    where->addWidget(browse);
    form->addRow(QStringLiteral("Folder:"), where);

    names = new QComboBox(this);
    names->setAccessibleName(QStringLiteral("Names over bunkers"));
    for (const char* text : namesTexts)
        names->addItem(QString::fromLatin1(text));
    // The saved row is clamped so that the cast to `NamesShown` in `ask` gets a row that exists.
    names->setCurrentIndex(std::clamp(store.value(QStringLiteral("names"), 0).toInt(), 0,
                                      static_cast<int>(std::size(namesTexts)) - 1));
    form->addRow(QStringLiteral("Names over bunkers:"), names);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    publish = buttons->addButton(QStringLiteral("&Publish"), QDialogButtonBox::AcceptRole);
    publish->setDefault(true);
    // Sets the button's first state, now that everything it depends on has been made; after this
    // the signals keep it up to date.
    updatePublishable();
    connect(folder, &QLineEdit::textChanged, this, [this] { updatePublishable(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

// Finds the list's row from the two numbers, so that typing 3840 and 2160 by hand shows the 4K
// preset. The numbers are what is published and saved; the list only reflects them.
void PublishDialog::followPreset() {
    int shown = static_cast<int>(std::size(sizePresets)); // "Other size"
    for (int i = 0; i < static_cast<int>(std::size(sizePresets)); ++i)
        if (width->value() == sizePresets[i].width && height->value() == sizePresets[i].height)
            shown = i;
    preset->setCurrentIndex(shown);
}

// Publishing needs a folder that isn't just spaces and at least one ticked view, so an accepted
// request has both.
void PublishDialog::updatePublishable() {
    publish->setEnabled(
        !folder->text().trimmed().isEmpty() &&
        std::any_of(views.begin(), views.end(), [](QCheckBox* view) { return view->isChecked(); }));
}

void PublishDialog::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Publish Views To"), folder->text(), QFileDialog::DontUseNativeDialog);
    // Cancelling gives an empty string, and the folder typed so far stays. Setting the text also
    // updates the Publish button through `textChanged`.
    if (!chosen.isEmpty())
        folder->setText(chosen);
}

std::optional<PublishRequest> PublishDialog::ask() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    PublishRequest request;
    request.width = static_cast<unsigned>(width->value());
    request.height = static_cast<unsigned>(height->value());
    // Leaves only the ticked views in the request, whatever list it starts with.
    request.views.clear();
    QStringList chosen;
    for (std::size_t i = 0; i < views.size(); ++i)
        if (views[i]->isChecked()) {
            request.views.push_back(allPublishedViews[i]);
            chosen << QString::fromLatin1(viewKeys[i]);
        }
    // An absolute folder is kept as typed. With `firstFolder` "/plans/a", "shots" becomes
    // "/plans/a/shots" and "../shots" becomes "/plans/shots".
    const QString where =
        QDir::cleanPath(QDir(firstFolder).absoluteFilePath(folder->text().trimmed()));
    request.folder = where.toStdString();
    request.layoutName = editor.document.displayName();
    request.sides = sides;

    const auto shown = static_cast<NamesShown>(names->currentIndex());
    // For None, no names are added to the request.
    if (shown != NamesShown::None) {
        std::unordered_map<std::string, std::string> codes;
        for (const Bunker& bunker : editor.document.layout().bunkers()) {
            // Bunkers often share a mesh, so each mesh's code is looked up once and kept for the
            // rest of the loop.
            auto code = codes.find(bunker.mesh);
            if (code == codes.end())
                code = codes.emplace(bunker.mesh, modelCode(editor.kits, bunker.mesh)).first;
            // A bunker with an empty label falls back to its code, even when labels were asked
            // for.
            const bool labelled = shown == NamesShown::Labels && !bunker.label.empty();
            request.names.emplace_back(bunker.id, labelled ? bunker.label : code->second);
        }
    }

    // Saved before anything is written, so the choices are remembered even if the user then
    // refuses to replace files or publishing fails.
    QSettings store = settings();
    store.beginGroup(QString::fromLatin1(settingsGroup));
    store.setValue(QStringLiteral("width"), width->value());
    store.setValue(QStringLiteral("height"), height->value());
    store.setValue(QStringLiteral("views"), chosen);
    // Saved as the full path, together with the layout it was for; `startingFolder` compares the
    // two next time.
    store.setValue(QStringLiteral("folder"), where);
    store.setValue(QStringLiteral("layout"), QString::fromStdString(editor.document.path()));
    store.setValue(QStringLiteral("names"), names->currentIndex());
    return request;
}

// Files of the views' names already there are replaced only when the user says so.
bool mayReplace(const PublishRequest& request) {
    // Gathers the names of all files already there, so that one question covers them all.
    std::string existing;
    int count = 0;
    for (const std::string& path : publishedPaths(request))
        if (QFileInfo::exists(QString::fromStdString(path))) {
            existing += "\n" + QFileInfo(QString::fromStdString(path)).fileName().toStdString();
            ++count;
        }
    if (count == 0)
        return true;
    // For one file it reads "This file is in /out already:", the name, then "Replace it?"; for
    // three it begins "3 files are" and ends "Replace them?".
    const std::string text =
        (count == 1 ? std::string("This file is") : std::to_string(count) + " files are") + " in " +
        request.folder + " already:" + existing + "\n\nReplace " + (count == 1 ? "it" : "them") +
        "?";
    // Any answer but Yes counts as a refusal.
    return platform().messageBox(text, "Replace Published Views", BoxButtons::YesNo,
                                 BoxLook::Plain) == BoxAnswer::Yes;
}

} // namespace

// Cancelling the dialog or refusing to replace files ends here without a message and with nothing
// written.
void publishViews(EditorParts& editor, QWidget* owner) {
    const SidelineNames sides =
        sidelineNamesOf(editor.document.layout(), [&editor](const std::string& mesh) {
            return modelCode(editor.kits, mesh);
        });
    PublishDialog dialog(editor, sides, owner);
    const std::optional<PublishRequest> request = dialog.ask();
    if (!request || !mayReplace(*request))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string problem = publishViews(editor.scene, *request);
    // Must match the `setOverrideCursor` above, as Qt stacks these cursors. It comes before the
    // error box so that the box isn't shown under a wait cursor.
    QApplication::restoreOverrideCursor();
    // An empty string means success; anything else is the reason shown to the user.
    if (!problem.empty()) {
        showErrorBox("Failed To Publish Views: " + problem);
        return;
    }
    editor.log("Published The Views");
}
