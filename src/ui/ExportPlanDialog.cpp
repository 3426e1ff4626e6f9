/*
 * Builds the plan export dialog, keeps its controls consistent with each other and turns them into
 * a PlanExportChoice. The constructor fills the controls from QSettings through restore() and
 * connects the signals after that, then updateEnabled() settles what may be used. Later changes
 * come back to updateEnabled(), which also asks the offer's pageCount how many pages the current
 * choice makes. Format and file extension follow each other through formatChosen() and
 * pathEdited(). Nothing is written to the plan file here: the caller reads choice() and calls
 * remember() to store the answers.
 */
#include "ui/ExportPlanDialog.h"

#include "plan/PlanWriter.h"
#include "platform/Platform.h"
#include "ui/LayoutFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// restore() and remember() must use the same group and keys, or the stored answers are not found
// again.
const char* const exportGroup = "exportPlan";

QSettings settings() {
    return QSettings(QStringLiteral("Tarvex"), QStringLiteral("Tarvex"));
}

struct Paper {
    QPageSize::PageSizeId id;
    const char* name;
};
// The combo box carries the id as its data, but the settings store the name. Renaming an entry
// makes a stored choice fall back to the first one, A4.
constexpr Paper papers[] = {
    {QPageSize::A4, "A4"}, {QPageSize::A3, "A3"}, {QPageSize::Letter, "Letter"}};

QCheckBox* checkBox(const char* text, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setAccessibleName(box->text());
    return box;
}

// The path with its extension made the format's ("pdf", "svg", "png").
QString withExtension(const QString& path, const QString& extension) {
    const QFileInfo file(path);
    // With no file name, as in "plans/" or an empty text, an extension would make a name out of
    // nothing, so the path stays as it is.
    if (file.fileName().isEmpty())
        return path;
    const QString known = file.suffix().toLower();
    QString stem = path;
    // Just the three plan extensions are taken off, together with their dot. For svg, "finals.pdf"
    // loses 4 characters and becomes "finals.svg", while "finals.v2" becomes "finals.v2.svg".
    if (known == QLatin1String("pdf") || known == QLatin1String("svg") ||
        known == QLatin1String("png"))
        stem.chop(known.size() + 1);
    return stem + QLatin1Char('.') + extension;
}

QString suggestedName(const std::string& layoutName) {
    QString name = QString::fromStdString(layoutName);
    // 6 is the length of ".field": "finals.field" gives "finals", and a bare ".field" leaves
    // nothing and so gives "Plan".
    if (name.endsWith(QStringLiteral(".field")))
        name.chop(6);
    return name.isEmpty() ? QStringLiteral("Plan") : name;
}

} // namespace

ExportPlanDialog::ExportPlanDialog(const PlanExportOffer& offer, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Export Plan"));
    auto* form = new QFormLayout;

    path_ = new QLineEdit(this);
    path_->setAccessibleName(QStringLiteral("File"));
    auto* browseButton = new QPushButton(QStringLiteral("Browse..."), this);
    // Push buttons in a dialog are auto-default unless told otherwise; this keeps Enter for
    // Export.
    browseButton->setAutoDefault(false);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(path_, 1);
    fileRow->addWidget(browseButton);
    form->addRow(QStringLiteral("File"), fileRow);

    format_ = new QComboBox(this);
    format_->setAccessibleName(QStringLiteral("Format"));
    format_->addItem(QStringLiteral("PDF (every page chosen)"), QStringLiteral("pdf"));
    format_->addItem(QStringLiteral("SVG (one page)"), QStringLiteral("svg"));
    format_->addItem(QStringLiteral("PNG (one page)"), QStringLiteral("png"));
    form->addRow(QStringLiteral("Format"), format_);

    // The Lanes entry must stay at index lanesPage, which updateEnabled() uses to reach its box.
    // This order is also the order in which choice() lists the pages.
    pages_ = {PageChoice{checkBox("Labelled plan", this), PlanPage::Labelled, "labelled"},
              PageChoice{checkBox("Clean plan", this), PlanPage::Clean, "clean"},
              PageChoice{checkBox("Setup table", this), PlanPage::Table, "table"},
              PageChoice{checkBox("Lanes", this), PlanPage::Lanes, "lanes"},
              PageChoice{checkBox("Breakouts", this), PlanPage::Breakouts, "breakouts"}};
    auto* pages = new QHBoxLayout;
    for (const PageChoice& page : pages_)
        pages->addWidget(page.box);
    form->addRow(QStringLiteral("Pages"), pages);

    pageIndex_ = new QSpinBox(this);
    pageIndex_->setAccessibleName(QStringLiteral("Page written"));
    // The wide range lets restore() set a stored page number before the page count is known;
    // updateEnabled() then narrows it. Without a pageCount function the range stays this wide.
    pageIndex_->setRange(1, 9999);
    pageIndex_->setToolTip(QStringLiteral("SVG and PNG write this page of the pages chosen"));
    form->addRow(QStringLiteral("Page written"), pageIndex_);

    paper_ = new QComboBox(this);
    paper_->setAccessibleName(QStringLiteral("Paper"));
    for (const Paper& paper : papers)
        paper_->addItem(QString::fromLatin1(paper.name), static_cast<int>(paper.id));
    orientation_ = new QComboBox(this);
    orientation_->setAccessibleName(QStringLiteral("Orientation"));
    // Landscape must stay at index 0: restore(), choice() and remember() all read the orientation
    // from the index.
    orientation_->addItems({QStringLiteral("Landscape"), QStringLiteral("Portrait")});
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(paper_);
    paperRow->addWidget(orientation_);
    form->addRow(QStringLiteral("Paper"), paperRow);

    dpi_ = new QSpinBox(this);
    dpi_->setAccessibleName(QStringLiteral("Dots per inch"));
    dpi_->setRange(planLimits::minDpi, planLimits::maxDpi);
    form->addRow(QStringLiteral("Dots per inch (PNG)"), dpi_);

    lanes_ = checkBox("Draw the lanes", this);
    underlay_ = checkBox("Draw the underlay", this);
    auto* drawn = new QHBoxLayout;
    drawn->addWidget(lanes_);
    drawn->addWidget(underlay_);
    form->addRow(QStringLiteral("Show"), drawn);

    codes_ = new QComboBox(this);
    codes_->setAccessibleName(QStringLiteral("Codes"));
    codes_->addItem(QStringLiteral("On the left half and the 50"),
                    static_cast<int>(CodesShown::LeftHalf));
    codes_->addItem(QStringLiteral("On every bunker"), static_cast<int>(CodesShown::All));
    form->addRow(QStringLiteral("Codes"), codes_);

    title_ = new QLineEdit(this);
    title_->setAccessibleName(QStringLiteral("Title"));
    // The name is shown as a placeholder and is not the field's text, so an untouched title
    // reaches the options empty.
    title_->setPlaceholderText(suggestedName(offer.layoutName));
    form->addRow(QStringLiteral("Title"), title_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    export_ = buttons->addButton(QStringLiteral("Export"), QDialogButtonBox::AcceptRole);
    export_->setDefault(true);
    // A refusal to replace the file leaves the dialog open with its answers intact.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (mayWrite())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The signals are connected after this, so restoring one control cannot run a slot while the
    // others still hold their initial values.
    restore(offer);
    connect(format_, &QComboBox::currentIndexChanged, this, [this] { formatChosen(); });
    connect(path_, &QLineEdit::textEdited, this, [this] { pathEdited(); });
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    for (const PageChoice& page : pages_)
        connect(page.box, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    connect(lanes_, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    // Set before the setOffered() calls below, whose toggles can already run updateEnabled() and
    // need the count.
    pageCount_ = offer.pageCount;
    // These three are part of the choice that pageCount is given, so a change in them asks for the
    // count again.
    for (QComboBox* box : {paper_, orientation_, codes_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { updateEnabled(); });
    setOffered(lanes_, offer.hasLanes, rememberedLanes_);
    setOffered(underlay_, offer.hasUnderlay, rememberedUnderlay_);
    updateEnabled();
    // Typing a name at once replaces the suggested one.
    path_->setFocus();
    path_->selectAll();
}

void ExportPlanDialog::setOffered(QCheckBox* box, bool offered, bool& kept) {
    // Without this return, a second call with `offered` false would store the forced unchecked
    // state over the answer kept the first time.
    if (box->isEnabled() == offered)
        return;
    // What cannot be drawn shows unchecked; its last answer comes back when it can.
    // Enabled first: the box's own toggle comes back here and must find it settled.
    if (!offered)
        kept = box->isChecked();
    box->setEnabled(offered);
    box->setChecked(offered && kept);
}

void ExportPlanDialog::restore(const PlanExportOffer& offer) {
    QSettings store = settings();
    store.beginGroup(QString::fromLatin1(exportGroup));
    // findData gives -1 for a stored value that no entry carries, and the first entry then stands
    // in. Paper and codes below are handled the same way.
    const int format = format_->findData(store.value(QStringLiteral("format"), "pdf"));
    format_->setCurrentIndex(format < 0 ? 0 : format);
    // With nothing stored yet, four pages start checked and Breakouts does not.
    const QStringList pages =
        store.value(QStringLiteral("pages"), QStringList{"labelled", "clean", "table", "lanes"})
            .toStringList();
    for (const PageChoice& page : pages_)
        page.box->setChecked(pages.contains(QString::fromLatin1(page.key)));

    pageIndex_->setValue(store.value(QStringLiteral("pageIndex"), 1).toInt());
    const int paper = paper_->findText(store.value(QStringLiteral("paper"), "A4").toString());
    paper_->setCurrentIndex(paper < 0 ? 0 : paper);
    orientation_->setCurrentIndex(store.value(QStringLiteral("landscape"), true).toBool() ? 0 : 1);
    dpi_->setValue(store.value(QStringLiteral("dpi"), PlanOptions{}.dpi).toInt());
    lanes_->setChecked(store.value(QStringLiteral("lanes"), true).toBool());
    underlay_->setChecked(store.value(QStringLiteral("underlay"), false).toBool());
    const int codes = codes_->findData(store.value(QStringLiteral("codes"), 0));
    codes_->setCurrentIndex(codes < 0 ? 0 : codes);
    QString folder = store.value(QStringLiteral("folder")).toString();
    // A folder since removed gives way to the layout's.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QString::fromStdString(offer.folder);
    firstFolder_ = folder;
    // For the layout "finals.field" and the format pdf this gives "finals.pdf" in the chosen
    // folder.
    path_->setText(QDir(folder).filePath(suggestedName(offer.layoutName) + QLatin1Char('.') +
                                         format_->currentData().toString()));
}

// setText does not emit textEdited, so changing the path here does not come back through
// pathEdited().
void ExportPlanDialog::formatChosen() {
    path_->setText(withExtension(path_->text(), format_->currentData().toString()));
    updateEnabled();
}

void ExportPlanDialog::pathEdited() {
    // A typed extension chooses the format; none keeps the one chosen.
    const int known = format_->findData(QFileInfo(path_->text()).suffix().toLower());
    if (known >= 0 && known != format_->currentIndex()) {
        // Unblocked, the change would run formatChosen(), which sets the text again under the
        // user's typing. The blocked signal also skips its updateEnabled(), hence the direct call.
        const QSignalBlocker quiet(format_);
        format_->setCurrentIndex(known);
        updateEnabled();
        return;
    }
    // The pages are as they were: no recount for a key typed in the name.
    export_->setEnabled(anyPageChosen() && !path_->text().trimmed().isEmpty());
}

bool ExportPlanDialog::anyPageChosen() const {
    return std::any_of(pages_.begin(), pages_.end(), [](const PageChoice& page) {
        return page.box->isChecked() && page.box->isEnabled();
    });
}

void ExportPlanDialog::browse() {
    const QFileInfo now(path_->text());
    std::string chosen;
    const bool picked =
        platform().fileDialog({"Export Plan", "Plan", "*.svg *.pdf *.png", true, true,
                               now.absolutePath().toStdString(), now.fileName().toStdString()},
                              chosen);
    // A cancelled file dialog leaves the path and any earlier confirmation as they were.
    if (!picked)
        return;
    path_->setText(QString::fromStdString(chosen));
    // setText does not count as an edit by the user, so the format and the Export button are
    // brought up to date by hand.
    pathEdited();
    // mayWrite() compares this with the final path exactly. A later edit, or an extension added by
    // choice(), makes them differ, and the question about replacing is asked again.
    confirmedPath_ = path_->text();
}

bool ExportPlanDialog::mayWrite() const {
    const std::string path = choice().path;
    // The file dialog asked already.
    return QString::fromStdString(path) == confirmedPath_ ||
           mayReplaceFile(path, "Export Plan: Replace File");
}

// Lanes are settled before the pages are counted, because anyPageChosen() and choice() skip
// disabled boxes. Unchecking the lanes page toggles its box and runs this method once more inside
// itself; that inner run finds the box settled and does not recurse further.
void ExportPlanDialog::updateEnabled() {
    const QString format = format_->currentData().toString();
    pageIndex_->setEnabled(format != QLatin1String("pdf"));
    dpi_->setEnabled(format == QLatin1String("png"));
    // The lanes page lists the lanes drawn.
    setOffered(pages_[lanesPage].box, lanes_->isChecked(), rememberedLanesPage_);
    const bool anyPage = anyPageChosen();
    export_->setEnabled(anyPage && !path_->text().trimmed().isEmpty());
    // SVG and PNG write a page the document has.
    if (pageCount_ && anyPage && pageIndex_->isEnabled()) {
        // At least 1, so the maximum never drops under the spin box's minimum. With 3 pages a
        // value of 5 is cut to 3 and reads "3 of 3".
        const int pages = static_cast<int>(std::max<std::size_t>(1, pageCount_(choice())));
        pageIndex_->setMaximum(pages);
        pageIndex_->setSuffix(QStringLiteral(" of %1").arg(pages));
    } else {
        // For a PDF, with no page chosen or with no count to ask for, the old total would mislead,
        // so it is cleared.
        pageIndex_->setSuffix(QString());
    }
}

// Built afresh from the controls at each call, so it is also valid halfway through the user's
// changes; updateEnabled() relies on that for the page count.
PlanExportChoice ExportPlanDialog::choice() const {
    PlanExportChoice choice;
    // A bare name goes to the folder the dialog showed, never to the current folder.
    QString path = QDir(firstFolder_).absoluteFilePath(path_->text().trimmed());
    // With the first folder "/plans" and the format pdf, a typed "final" becomes
    // "/plans/final.pdf". An absolute path keeps its own folder.
    if (planFormatFor(path.toStdString()) == PlanFormat::Unknown)
        path += QLatin1Char('.') + format_->currentData().toString();
    choice.path = path.toStdString();
    PlanOptions& options = choice.options;
    options.page = static_cast<QPageSize::PageSizeId>(paper_->currentData().toInt());
    options.landscape = orientation_->currentIndex() == 0;
    options.dpi = dpi_->value();
    options.title = title_->text().trimmed().toStdString();
    options.codes = static_cast<CodesShown>(codes_->currentData().toInt());
    // Counts from 1, as the spin box shows it.
    options.pageIndex = pageIndex_->value();
    for (const PageChoice& page : pages_)
        if (page.box->isChecked() && page.box->isEnabled())
            options.pages.push_back(page.page);
    // A disabled box counts as no, whatever answer is being kept for it.
    choice.lanes = lanes_->isEnabled() && lanes_->isChecked();
    choice.underlay = underlay_->isEnabled() && underlay_->isChecked();
    return choice;
}

// The title is not stored, so it starts empty in the next dialog.
void ExportPlanDialog::remember() const {
    QSettings store = settings();
    store.beginGroup(QString::fromLatin1(exportGroup));
    store.setValue(QStringLiteral("format"), format_->currentData());
    QStringList pages;
    // The lanes page is the one page box that is ever disabled, so its kept answer can stand in
    // for a disabled box here. Saving the forced unchecked state would lose the user's choice for
    // the next layout with lanes.
    for (const PageChoice& page : pages_)
        if (page.box->isEnabled() ? page.box->isChecked() : rememberedLanesPage_)
            pages << QString::fromLatin1(page.key);
    store.setValue(QStringLiteral("pages"), pages);
    store.setValue(QStringLiteral("pageIndex"), pageIndex_->value());
    store.setValue(QStringLiteral("paper"), paper_->currentText());
    store.setValue(QStringLiteral("landscape"), orientation_->currentIndex() == 0);
    store.setValue(QStringLiteral("dpi"), dpi_->value());
    store.setValue(QStringLiteral("lanes"),
                   lanes_->isEnabled() ? lanes_->isChecked() : rememberedLanes_);
    store.setValue(QStringLiteral("underlay"),
                   underlay_->isEnabled() ? underlay_->isChecked() : rememberedUnderlay_);
    store.setValue(QStringLiteral("codes"), codes_->currentData());
    // Taken from choice() and not from the text, so a bare name stores the folder it was resolved
    // to.
    store.setValue(QStringLiteral("folder"),
                   QFileInfo(QString::fromStdString(choice().path)).absolutePath());
}
