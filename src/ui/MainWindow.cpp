#include "ui/MainWindow.h"

#include "editor/EditorParts.h"
#include "kits/KitShelf.h"
#include "platform/Platform.h"
#include "shapes/EngineSolids.h"
#include "ui/Artwork.h"
#include "ui/BreakoutsPanel.h"
#include "ui/EditView.h"
#include "ui/GridLabels.h"
#include "ui/MainMenu.h"
#include "ui/PaletteView.h"
#include "ui/PropertiesPanel.h"
#include "ui/StatusBar.h"
#include "ui/UnderlayCommands.h"
#include "ui/ViewLabels.h"
#include "ui/Warnings.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QToolBar>

namespace {

// The panes' table: the toolbar's band above them, a 2-pixel gap between
// them, 16 pixels right of the view and 18 below both for the status bar.
constexpr int toolbarBand = 32;
constexpr int paletteWidth = 168;
constexpr int editLeft = 170;
constexpr int paneBottomMargin = 50;
constexpr int editWidthMargin = paletteWidth + 18;

} // namespace

MainWindow::MainWindow(EditorParts& editor)
    : editor(editor), kits(editor.kits), layoutFiles(editor.files),
      kitModels(editor.kits), toolContext{editor.document, editor.scene, editor.scene, kitModels,
                                          editor.edits} {
    setObjectName(QStringLiteral("TVDClass"));
    setWindowTitle(QStringLiteral("Tarvex"));
    setWindowIcon(QIcon(artwork(editor.paths, QStringLiteral("icon.png"))));
    setFocusPolicy(Qt::StrongFocus);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    client->installEventFilter(this);
    setCentralWidget(client);
    status = new StatusBar(editor, editGestures, client);
    status->onStanceChosen = [this](int stance) { chooseStance(stance); };
    propertiesPanel = new PropertiesPanel(editor, client);
    propertiesPanel->hide();
    buildMenu();
    buildToolBar();
    gridLabels = new GridLabels(editor, client);
    viewLabels = new ViewLabels(editor, client);
    edit = new EditView(editor, editGestures, client);
    palette = new PaletteView(editor, kits, editGestures, *edit, client);
    palette->onKitsChanged = [this] { kitsChanged(); };
    connect(&kits, &KitShelf::message, this, [](const std::string& text) { showErrorBox(text); });
    connectDocument();
    tellUnderlayProblems(editor);
    status->refresh();
    showTitle();
    resize(800, 600);
}

MainWindow::~MainWindow() {
    // The panes hold the gestures and the warnings, which go before QWidget's
    // own teardown would delete the panes.
    delete client;
    delete viewLabels;
    delete gridLabels;
    // Hidden by QWidget's teardown, the dock would tell a window no longer whole.
    delete breakoutsPanel;
}

void MainWindow::connectDocument() {
    // The models' shapes for the lanes and the tape's gaps: the editor's parts
    // own them, so the sources outlive the window that set them.
    EditorParts& parts = editor;
    editor.edits.lanes.setTriangleSource(
        [&parts](const std::string& mesh) -> const std::vector<Triangle>* {
            // Without an engine no model can be read.
            return parts.scene.engineRoot() ? parts.shapes.solids.triangles(mesh) : nullptr;
        });
    editor.edits.settings.modelOutlines =
        [&parts](const std::string& mesh) -> const std::vector<Vec3>* {
        const Footprint* footprint =
            parts.scene.engineRoot() ? parts.shapes.footprints.footprint(mesh) : nullptr;
        return footprint ? &footprint->outline : nullptr;
    };
    editor.edits.plays.setCoverNames([&parts](const Bunker& bunker) {
        return bunker.label.empty() ? modelCode(parts.kits, bunker.mesh) : bunker.label;
    });
    // Each view hears what it shows; a view that goes takes its connections along.
    const LayoutDocument& document = editor.document;
    connect(&document, &LayoutDocument::layoutChanged, status, [this] { checkWarnings(); });
    connect(&document, &LayoutDocument::changed, this, [this] { editor.edits.lanes.refresh(); });
    connect(&document, &LayoutDocument::changed, status, &StatusBar::refresh);
    connect(&document, &LayoutDocument::changed, propertiesPanel, &PropertiesPanel::refresh);
    connect(&document, &LayoutDocument::fileChanged, this, &MainWindow::showTitle);
    connect(&document, &LayoutDocument::cleanChanged, this, &MainWindow::showTitle);
    connect(&editor.edits.readout, &Readout::changed, status, &StatusBar::refresh);
    // A player's reading in the status bar follows a change made elsewhere
    // (Properties, Delete, Undo): the selected player's, else none.
    connect(&document, &LayoutDocument::playersChanged, status, [this] {
        Readout& readout = editor.edits.readout;
        if (!readout.readsPlayer())
            return;
        const std::optional<PlayerId>& selected = editor.document.selectedPlayer();
        if (const Player* player = selected ? editor.document.findPlayer(*selected) : nullptr)
            readout.setPlayerReading(player->id, editor.edits.plays.readingOf(*player));
        else
            readout.setActivity({});
    });
    // A label changes no frame: its name on the field is written at once.
    connect(&document, &LayoutDocument::bunkersLabelled, edit,
            [this] { viewLabels->update(edit); });
    connect(&editor.scene.frames, &FrameScheduler::frameDrawn, edit, [this] {
        gridLabels->update(edit);
        viewLabels->update(edit); // the readings over the grid's names
    });
}

void MainWindow::checkWarnings() {
    warnings = checkLayout(editor, editor.shapes.footprints);
    status->showWarnings(warnings, editor.scene.sceneSync.placeholders().size());
}

// Bunkers waiting for a model take it as soon as a kit that has it is loaded.
void MainWindow::kitsChanged() {
    editor.shapes.footprints.forgetMissing();
    editor.shapes.solids.forgetMissing();
    editor.scene.sceneSync.showFoundModels();
    viewLabels->update(edit); // codes come with the kits
    checkWarnings();
    editor.edits.lanes.refresh();
    editor.edits.plays.solidsChanged();
    status->refresh();
    propertiesPanel->refresh();
}

void MainWindow::present() {
    // Without a window manager nothing would maximize it: take the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
}

void MainWindow::showTitle() {
    // Qt shows the "*" in place of "[*]" while the window is modified.
    setWindowTitle(QString::fromStdString(editor.document.displayName()) +
                   QStringLiteral("[*] - Tarvex"));
    setWindowModified(editor.document.isModified());
}

void MainWindow::layoutPanes() {
    const QSize size = client->size();
    toolbar->setGeometry(0, 0, size.width(), toolbarBand);
    const int paneHeight = size.height() - paneBottomMargin;
    palette->setGeometry(0, toolbarBand, paletteWidth, paneHeight);
    palette->update();
    const int propertiesWidth = propertiesShown() ? PropertiesPanel::width : 0;
    const int editWidth = size.width() - editWidthMargin - propertiesWidth;
    edit->setGeometry(editLeft, toolbarBand, editWidth, paneHeight);
    edit->update();
    status->setGeometry(0, toolbarBand + paneHeight, size.width(),
                        size.height() - toolbarBand - paneHeight);
    propertiesPanel->setGeometry(editLeft + editWidth + 2, toolbarBand, PropertiesPanel::width,
                                 paneHeight);
}

bool MainWindow::propertiesShown() const {
    return propertiesPanel && !propertiesPanel->isHidden();
}

void MainWindow::showProperties(bool shown) {
    propertiesPanel->setVisible(shown);
    if (shown) {
        propertiesPanel->refresh();
        propertiesPanel->focusFirstField();
    } else {
        setFocus();
    }
    if (auto* propertiesAction = findChild<QAction*>(QStringLiteral("actionProperties")))
        propertiesAction->setChecked(shown);
    layoutPanes();
}

BreakoutsPanel& MainWindow::breakouts() {
    // Made when first asked for: a dock, even hidden, is one more native window
    // beside the client area.
    if (!breakoutsPanel) {
        breakoutsPanel = new BreakoutsPanel(editor, this);
        breakoutsPanel->hide();
        addDockWidget(Qt::RightDockWidgetArea, breakoutsPanel);
        // The panel's own close box unchecks its menu row.
        connect(breakoutsPanel, &QDockWidget::visibilityChanged, this, [this] {
            if (auto* shownAction = findChild<QAction*>(QStringLiteral("actionBreakouts")))
                shownAction->setChecked(breakoutsShown());
        });
    }
    return *breakoutsPanel;
}

bool MainWindow::breakoutsShown() const {
    return breakoutsPanel && !breakoutsPanel->isHidden();
}

void MainWindow::showBreakouts(bool shown) {
    breakouts().setVisible(shown);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client) {
        if (event->type() == QEvent::Resize) {
            layoutPanes();
        } else if (event->type() == QEvent::Paint) {
            // Qt repaints the palette and the toolbar after their parent by itself.
            // Only a paint over the edit view needs a frame: a pane beside it
            // repainted (Properties' texts) would otherwise draw frame after frame.
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            if (editor.scene.renderingEnabled && region.intersects(edit->geometry()))
                editor.scene.redraw();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Asked about; the window itself goes at shutdown.
    event->ignore();
    quitAsked();
}

void MainWindow::showEvent(QShowEvent*) {
    setWindowState(Qt::WindowMaximized);
}
