/*
 * Runs the main window over a headless engine, triggering its actions, keys, buttons and fields,
 * then reading the document, the undo stack and the widgets to see what changed. MainWindowTest
 * builds the window on a built scene, and PropertiesTest adds the default kit and the open
 * Properties panel. Message boxes, file dialogs and quits land in the scripted platform, so a test
 * queues its answers before the command that asks and reads the recorded boxes afterwards.
 * LabelSpace is tested by itself, with no window.
 */
#include "kits/FieldKit.h"
#include "kits/ItemNames.h"
#include "ui/EditView.h"
#include "ui/LabelSpace.h"
#include "ui/MainMenu.h"
#include "ui/PaletteView.h"
#include "ui/TemplateDialog.h"

#include "AppWindows.h"
#include "HeadlessEditor.h"
#include "ScriptedPlatform.h"

#include <OgreCamera.h>

#include <QAction>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>
#include <unistd.h>

#include <functional>

namespace {

// The real main window with its panes, over a headless engine; message boxes
// and quitting go to a scripted platform.
class MainWindowTest : public HeadlessEditor {
protected:
    void SetUp() override {
        // Order matters: the engine comes up, then the scene, then the window over them. TearDown
        // goes the other way, so the window is gone before the engine beneath it.
        HeadlessEditor::SetUp();
        editorApp.buildScene();
        window = createAppWindows(parts);
    }
    void TearDown() override {
        destroyAppWindows(window);
        HeadlessEditor::TearDown();
    }

    // The window's action of that name, as a menu item, key or button triggers it.
    QAction* action(const char* name) const {
        // Actions are found by object name, not by menu text. A missing one is a non-fatal failure
        // and gives null, which is why command() checks before it triggers.
        auto* found = window->findChild<QAction*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void command(const char* name) {
        if (QAction* found = action(name))
            found->trigger();
    }
    void key(int qtKey) {
        // The event goes straight to the window, whatever has the focus, and so reaches its key
        // handler without Qt looking for a matching shortcut. Tests of menu shortcuts use
        // QTest::keyClick instead, which tries shortcuts first.
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
    }
    // The ways a user quits: Escape, File > Exit, the window's close box.
    enum class Quit { Escape, Exit, CloseBox };
    void quitBy(Quit way) {
        if (way == Quit::Escape)
            key(Qt::Key_Escape);
        else if (way == Quit::Exit)
            command("actionExit");
        else
            window->close();
    }
    // The platform counts quits and never resets itself between steps here, so a test that quits
    // several ways sets quitsPosted back to 0 before each.
    bool quitPosted() const { return platform.quitsPosted > 0; }
    // What Qt's loop does between two waits: events handled, closed dialogs deleted.
    void pump() {
        // processEvents leaves objects passed to deleteLater alone, so deferred deletions are sent
        // separately. Without the second call a closed dialog would still be found by name.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Dialog controls carry their number as object name, so id 1018 is looked up as "1018". The
    // result is null when no such control of that type exists.
    template <class Control> Control* control(QWidget* dialog, int id) const {
        return dialog->findChild<Control*>(QString::number(id));
    }

    // Declared before the window, so it is destroyed after it.
    ScriptedPlatform platform;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, MenuHasItsPopupsItemsKeysAndSeparators) {
    struct Item {
        const char* text; // null: a separator
        const char* name = nullptr;
        QList<QKeySequence> keys = {};
    };
    // Rows are compared by position, separators included, and an item listed without keys must
    // have none. A new menu item needs a row at the same place here, and it shifts the positions
    // that other tests use to reach items of the Edit and View menus.
    const struct {
        const char* popup;
        std::vector<Item> items;
    } expected[] = {
        {"&File",
         {{"Open", "actionOpen", {QKeySequence("Ctrl+O")}},
          {"Open Recent", "actionOpenRecent"},
          {"New", "actionNew", {QKeySequence("Ctrl+N")}},
          {"Save", "actionSave", {QKeySequence("Ctrl+S")}},
          {"Save As", "actionSaveAs", {QKeySequence("Ctrl+Shift+S")}},
          {"Export Plan...", "actionExportPlan"},
          {"Publish Views...", "actionPublishViews"},
          {"Import Layout...", "actionImportLayout"},
          {"Export Layout...", "actionExportLayout"},
          {"Export 3D...", "actionExport3D"},
          {"Import Underlay...", "actionImportUnderlay", {QKeySequence("Ctrl+Shift+U")}},
          {"Export Package...", "actionExportPackage"},
          {nullptr},
          {"Load Field Kit", "actionLoadFieldKit"},
          {nullptr},
          {"Exit", "actionExit", {QKeySequence("Ctrl+Q")}}}},
        {"&Edit",
         {{"Undo", "actionUndo", {QKeySequence("Ctrl+Z")}},
          {"Redo", "actionRedo", {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}},
          {nullptr},
          {"Lane", "actionLane", {QKeySequence("L")}},
          {"Eye Height", "actionEyeHeight"},
          {"Show What Is Seen From Here", "actionShowSeen", {QKeySequence("V")}},
          {"Clear Lanes", "actionClearLanes"},
          {"Play", "actionPlay", {QKeySequence("P")}},
          {"Place Players", "actionPlacePlayers"},
          {"Clear Play", "actionClearPlay"},
          {"Mirror Play", "actionMirrorPlay"},
          {nullptr},
          {"Tape Measure", "actionTapeMeasure", {QKeySequence("T")}},
          {"Pin Underlay", "actionPinUnderlay", {QKeySequence("U")}},
          {"Underlay", "actionUnderlay"},
          {"Clear Measurements", "actionClearMeasurements"},
          {"Snap", "actionSnap"},
          {"Properties", "actionProperties", {QKeySequence("Alt+Return")}},
          {nullptr},
          {"Delete", "actionDelete", {QKeySequence(Qt::Key_Delete)}},
          {"Select All", "actionSelectAll", {QKeySequence("Ctrl+A")}},
          {"Select None", "actionSelectNone"},
          {"Duplicate", "actionDuplicate", {QKeySequence("Ctrl+D")}},
          {nullptr},
          {"Check Symmetry", "actionCheckSymmetry"},
          {"Mirror Field", "actionMirrorField", {QKeySequence("Ctrl+M")}},
          {"Mirror Selection", "actionMirrorSelection", {QKeySequence("Ctrl+Shift+M")}},
          {"Resize Field", "actionResizeField"}}},
        {"&View",
         {{"Top", "actionViewTop", {QKeySequence(Qt::Key_F5)}},
          {"First Person", "actionViewFirstPerson", {QKeySequence(Qt::Key_F6)}},
          {"Perspective", "actionViewPerspective", {QKeySequence(Qt::Key_F7)}},
          {"Plan View", "actionViewPlan", {QKeySequence(Qt::Key_F8)}},
          {nullptr},
          {"Reset View", "actionResetView", {QKeySequence(Qt::Key_Home)}},
          {nullptr},
          {"Options", "actionOptions"},
          {nullptr},
          {"Breakouts", "actionBreakouts"},
          {"First Person From Player", "actionFirstPersonFromPlayer"}}},
        {"&Render", {{"Save ScreenShot", "actionSaveScreenShot"}}},
        {"&About",
         {{"Help", "actionHelp", {QKeySequence(Qt::Key_F1)}},
          {nullptr},
          {"Ogre Info", "actionOgreInfo"},
          {"TVX Info", "actionTvxInfo"}}},
    };
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> popups = bar->actions();
    // Fatal, as are the size checks below, because the loops index the menu and the table side by
    // side.
    ASSERT_EQ(popups.size(), 5);
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(expected[p].popup);
        EXPECT_EQ(popups[p]->text().toStdString(), expected[p].popup);
        const QList<QAction*> items = popups[p]->menu()->actions();
        ASSERT_EQ(static_cast<std::size_t>(items.size()), expected[p].items.size());
        for (int i = 0; i < items.size(); ++i) {
            const Item& item = expected[p].items[static_cast<std::size_t>(i)];
            EXPECT_EQ(items[i]->isSeparator(), item.text == nullptr);
            if (!item.text)
                continue;
            SCOPED_TRACE(item.text);
            EXPECT_EQ(items[i]->text().toStdString(), item.text);
            EXPECT_EQ(items[i]->objectName().toStdString(), item.name);
            EXPECT_EQ(items[i]->shortcuts(), item.keys);
        }
    }
}

TEST_F(MainWindowTest, UndoAndRedoNameTheChangeAndGreyWhenThereIsNone) {
    auto* bar = window->findChild<QMenuBar*>();
    QMenu* edit = bar->actions()[1]->menu();
    QMenu* view = bar->actions()[2]->menu();
    // Positions count separators: 0 is Undo, 1 Redo, 2 a separator, 3 Lane.
    QAction* undo = edit->actions()[0];
    QAction* redo = edit->actions()[1];
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    const struct {
        QAction* action;
        QList<QKeySequence> keys;
    } shortcuts[] = {
        {undo, {QKeySequence("Ctrl+Z")}},
        {redo, {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}},
        {edit->actions()[3], {QKeySequence("L")}},
        {edit->actions()[5], {QKeySequence("V")}},
        {edit->actions()[7], {QKeySequence("P")}},
        {edit->actions()[12], {QKeySequence("T")}},
        {edit->actions()[13], {QKeySequence("U")}},
        {edit->actions()[17], {QKeySequence("Alt+Return")}},
        {edit->actions()[20], {QKeySequence("Ctrl+A")}},
        {edit->actions()[22], {QKeySequence("Ctrl+D")}},
        {edit->actions()[25], {QKeySequence("Ctrl+M")}},
        {edit->actions()[26], {QKeySequence("Ctrl+Shift+M")}},
        {view->actions()[0], {QKeySequence("F5")}},
        {view->actions()[1], {QKeySequence("F6")}},
        {view->actions()[2], {QKeySequence("F7")}},
        {view->actions()[3], {QKeySequence("F8")}},
        {view->actions()[5], {QKeySequence("Home")}},
    };
    for (const auto& s : shortcuts)
        EXPECT_EQ(s.action->shortcuts(), s.keys) << s.action->text().toStdString();

    // The last argument tells whether the new bunkers become the selection. Here it is false, so
    // Select All has to come before Delete.
    editorApp.document.addBunkers("Place", {Bunker{0, "x.mesh", {1300, 0, 1250}, {}}}, false);
    command("actionSelectAll");
    command("actionDelete");
    EXPECT_EQ(undo->text(), "Undo Delete");
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(editorApp.document.layout().bunkers().size(), 1u);
    // One undo leaves the stack between two commands: Delete lies ahead and names Redo, Place lies
    // behind and names Undo.
    EXPECT_EQ(redo->text(), "Redo Delete");
    EXPECT_EQ(undo->text(), "Undo Place");
    command("actionRedo");
    EXPECT_TRUE(editorApp.document.layout().bunkers().empty());
}

TEST_F(MainWindowTest, StatusBarAndPropertiesFollowTheSelectionAndTypedValuesAreOneUndo) {
    auto label = [this](const char* name) {
        auto* part = window->findChild<QLabel*>(QString::fromUtf8(name));
        EXPECT_NE(part, nullptr) << name;
        return part ? part->text().toStdString() : std::string();
    };
    // Yards: one yard is 6 scene lengths from the centre at (1250, 1250).
    const std::vector<BunkerId> ids = editorApp.document.addBunkers(
        "Place",
        {Bunker{0, "x.mesh", {1268, 0, 1238}, yawRotation(1.5707964f)},
         Bunker{0, "y.mesh", {1220, 0, 1250}, {}}},
        false);
    editorApp.document.setSelection({ids[0]});
    // Worked out: (1268 - 1250) / 6 = 3.0 along, (1238 - 1250) / 6 = -2.0 across, and a yaw of
    // half pi is 90 degrees. The escaped bytes are the degree sign in UTF-8.
    EXPECT_EQ(label("Selection"), "x: along 3.0 yd, across -2.0 yd, heading 90.0\xC2\xB0");
    editorApp.document.selectAll();
    // The middle of x 1268 and 1220 is 1244, and so is the middle of z 1238 and 1250. Each lies 6
    // scene lengths below the centre, which is -1.0 yd.
    EXPECT_EQ(label("Selection"), "2 bunkers, centre along -1.0 yd, across -1.0 yd");
    command("actionTapeMeasure");
    EXPECT_EQ(label("Tool"), "Tape Measure");

    editorApp.document.setSelection({ids[0]});
    command("actionProperties");
    auto* along = window->findChild<QLineEdit*>(QStringLiteral("Along"));
    auto* across = window->findChild<QLineEdit*>(QStringLiteral("Across"));
    auto* heading = window->findChild<QLineEdit*>(QStringLiteral("Heading"));
    ASSERT_TRUE(along && across && heading);
    EXPECT_TRUE(along->isVisible());
    EXPECT_EQ(along->text(), "3.00");
    EXPECT_EQ(heading->text(), "90.00");
    const std::size_t before = static_cast<std::size_t>(editorApp.document.undoStack().count());
    along->setText(QStringLiteral("10"));
    across->setText(QStringLiteral("-3.5"));
    heading->setText(QStringLiteral("45"));
    // Return in one field applies all three, so position and heading go into a single command.
    QTest::keyClick(across, Qt::Key_Return);
    const Bunker moved = *editorApp.document.layout().find(ids[0]);
    // 10 yards are 60 scene lengths, giving x 1310; -3.5 yards are -21, giving z 1229.
    EXPECT_FLOAT_EQ(moved.position.x, 1250 + 10 * 6);
    EXPECT_FLOAT_EQ(moved.position.z, 1250 - 3.5f * 6);
    EXPECT_NEAR(headingOf(moved.orientation), 45, 1e-3);
    EXPECT_EQ(static_cast<std::size_t>(editorApp.document.undoStack().count()), before + 1);
    EXPECT_EQ(editorApp.document.undoStack().undoText(), "Set Position");

    // Nonsense typed changes nothing, nor does a place beyond any field (the engine's
    // bounds overflowed there); an untouched field keeps its exact value.
    for (const char* nonsense : {"ten", "1e38", "-2e6", "inf"}) {
        // Three of these four read as numbers, so a check that the text parses would not be
        // enough: the range has to be checked too. After a refusal the field shows the bunker's
        // own value again.
        SCOPED_TRACE(nonsense);
        along->setText(QString::fromUtf8(nonsense));
        QTest::keyClick(along, Qt::Key_Return);
        EXPECT_EQ(static_cast<std::size_t>(editorApp.document.undoStack().count()), before + 1);
        EXPECT_EQ(along->text(), "10.00");
    }
    editorApp.document.undoStack().undo();
    // Undo gives back the exact x of 1268, and the open panel follows without being selected anew.
    EXPECT_FLOAT_EQ(editorApp.document.layout().find(ids[0])->position.x, 1268);
    EXPECT_EQ(along->text(), "3.00");
}

// The main window with the default kit loaded and the Properties panel shown.
class PropertiesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::filesystem::create_directory(home.path / "tmp");
        ASSERT_TRUE(kits.add(std::string(TARVEX_STAGE_BIN) + "/../fieldkits/default.tvk"));
        // The tests use kit items 0 to 2 by index. A fatal failure in SetUp keeps the test body
        // from running, so kitMesh() is not asked for an item that is not there.
        ASSERT_GE(kits.kit(0).items.size(), 3u);
        command("actionProperties");
    }
    void TearDown() override {
        // The kits are released while the engine is still up, before the base class takes it down.
        kits.clear();
        MainWindowTest::TearDown();
    }
    // A missing widget is reported by name and comes back as null, so a test that goes on to use
    // the pointer asserts it first.
    template <class Control> Control* part(const char* name) const {
        auto* found = window->findChild<Control*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The bunker must still be in the layout, as the result of find() is used unchecked.
    std::string meshOf(BunkerId id) const { return editorApp.document.layout().find(id)->mesh; }
    std::string kitMesh(std::size_t index) const { return kits.kit(0).items[index].modelName; }
    QUndoStack& history() { return editorApp.document.undoStack(); }
};

TEST_F(PropertiesTest, TheModelListReplacesTheSelectedBunkersModelsAsOneUndo) {
    auto* model = part<QComboBox>("Model");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->count(), static_cast<int>(kits.kit(0).items.size()));
    // Named as the palette names them, in its order.
    const std::vector<std::size_t> order = familyOrder(kits.kit(0));
    // order[i] is the kit item shown in row i, so a row number is not in general an item number.
    // The checks below expect items 0 and 1 in rows 0 and 1, which holds for the default kit.
    for (int i = 0; i < model->count(); ++i)
        EXPECT_EQ(model->itemText(i).toStdString(), caption(kits.kit(0), order[std::size_t(i)]))
            << i;
    EXPECT_EQ(model->itemText(0).toStdString(), "Br \u00B7 Brick");
    EXPECT_FALSE(model->isEnabled()); // nothing selected

    const std::vector<BunkerId> ids = editorApp.document.addBunkers(
        "Place",
        {Bunker{0, kitMesh(1), {1230, 0, 1250}, yawRotation(0.5f)},
         Bunker{0, kitMesh(2), {1270, 0, 1250}, {}}, Bunker{0, kitMesh(1), {1250, 0, 1280}, {}}},
        false);
    // The list shows a row when the whole selection shares one model. Mixed models give -1, an
    // empty text and the placeholder, so the panel does not claim the first bunker's model for the
    // others.
    const struct {
        const char* name;
        Selection selection;
        int shown; // the list's item; -1 none
        const char* selected;
    } cases[] = {
        {"one", {ids[0]}, 1, "One bunker"},
        {"two of one model", {ids[0], ids[2]}, 1, "2 bunkers (their centre)"},
        {"two models", {ids[0], ids[1]}, -1, "2 bunkers (their centre)"},
    };
    for (const auto& c : cases) {
        editorApp.document.setSelection(c.selection);
        EXPECT_TRUE(model->isEnabled()) << c.name;
        EXPECT_EQ(model->currentIndex(), c.shown) << c.name;
        EXPECT_EQ(part<QLabel>("Selected")->text().toStdString(), c.selected) << c.name;
    }
    EXPECT_EQ(model->currentText(), "");
    EXPECT_EQ(model->placeholderText(), "Several models");

    // Chosen from the list (Down from no item: the first), for both at once.
    const int before = history().count();
    model->setFocus();
    // The key makes the list emit activated, which Qt sends for a user's choice and not for
    // setCurrentIndex.
    QTest::keyClick(model, Qt::Key_Down);
    EXPECT_EQ(history().count(), before + 1);
    EXPECT_EQ(history().undoText(), "Change Model");
    EXPECT_EQ(meshOf(ids[0]), kitMesh(0));
    EXPECT_EQ(meshOf(ids[1]), kitMesh(0));
    EXPECT_EQ(meshOf(ids[2]), kitMesh(1)); // not selected
    // Changing the model keeps the bunker where it stands and how it is turned.
    const Bunker turned = *editorApp.document.layout().find(ids[0]);
    EXPECT_FLOAT_EQ(turned.position.x, 1230);
    EXPECT_TRUE(turned.orientation == yawRotation(0.5f));
    EXPECT_EQ(model->currentIndex(), 0);
    // The two bunkers had different models, so the single command has to give each its own one
    // back.
    history().undo();
    EXPECT_EQ(meshOf(ids[0]), kitMesh(1));
    EXPECT_EQ(meshOf(ids[1]), kitMesh(2));
    EXPECT_EQ(model->currentIndex(), -1);
}

TEST_F(PropertiesTest, UndoKeysInAFieldUndoTheLayoutUnlessTheFieldsTextWasEdited) {
    // The last argument is true, so the new bunker is selected and the panel's fields act on it.
    const BunkerId id = editorApp.document.addBunkers(
        "Place", {Bunker{0, kitMesh(0), {1250, 0, 1250}, {}}}, true)[0];
    auto* along = part<QLineEdit>("Along");
    ASSERT_TRUE(along);
    along->setFocus();
    along->setText(QStringLiteral("10"));
    QTest::keyClick(along, Qt::Key_Return);
    ASSERT_EQ(history().undoText(), "Set Position");
    const auto x = [&] { return editorApp.document.layout().find(id)->position.x; };
    // keyClick first sends a ShortcutOverride, as Qt does for a real key. A line edit normally
    // accepts that for the undo keys, which would keep them from the menu. The field therefore has
    // to turn it down while its text is unedited.
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(along, k, modifiers);
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = ctrl | Qt::ShiftModifier;

    // Untouched, the field passes the menu's keys to the layout.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float x;
        const char* text;
    } untouched[] = {
        {"Ctrl+Z", Qt::Key_Z, ctrl, 1250, "0.00"},
        {"Ctrl+Shift+Z", Qt::Key_Z, ctrlShift, 1310, "10.00"},
        {"Ctrl+Z again", Qt::Key_Z, ctrl, 1250, "0.00"},
        {"Ctrl+Y", Qt::Key_Y, ctrl, 1310, "10.00"},
    };
    // The rows build on one another: each starts from the position the row before it left, so they
    // cannot be reordered. A typed 10 yd is x = 1250 + 10 * 6 = 1310.
    for (const auto& c : untouched) {
        key(c.key, c.modifiers);
        EXPECT_FLOAT_EQ(x(), c.x) << c.name;
        EXPECT_EQ(along->text().toStdString(), c.text) << c.name;
    }

    // Typed in, the keys undo the typing first; the layout's redo waits.
    along->end(false);
    // The cursor stands at the end, so the 5 is appended and makes "10.005". It is typed rather
    // than set, which gives the field an edit of its own to undo.
    QTest::keyClicks(along, QStringLiteral("5"));
    ASSERT_EQ(along->text(), "10.005");
    // No typing has been undone yet, so the redo key finds nothing to do in the field and the text
    // stays.
    key(Qt::Key_Z, ctrlShift);
    EXPECT_EQ(along->text(), "10.005");
    key(Qt::Key_Z, ctrl);
    EXPECT_EQ(along->text(), "10.00");
    EXPECT_FLOAT_EQ(x(), 1310);
    key(Qt::Key_Z, ctrlShift); // the typing redone
    EXPECT_EQ(along->text(), "10.005");
    key(Qt::Key_Z, ctrl);
    // The first press takes back the 5 typed again. The second finds the field unedited and moves
    // the bunker back to the centre.
    key(Qt::Key_Z, ctrl); // the field's history is spent: the layout's
    EXPECT_FLOAT_EQ(x(), 1250);
    EXPECT_EQ(along->text(), "0.00");
}

TEST_F(PropertiesTest, ALabelTypedLabelsTheSelectionAsOneUndoAndAnEmptyOneTakesItOff) {
    const std::vector<BunkerId> ids = editorApp.document.addBunkers(
        "Place",
        {Bunker{0, kitMesh(0), {1230, 0, 1250}, {}}, Bunker{0, kitMesh(1), {1270, 0, 1250}, {}}},
        false);
    // The same field serves one bunker or many: a label typed here goes to the whole selection in
    // one command.
    auto* label = part<QLineEdit>("Label");
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->isEnabled()); // nothing selected
    const auto labelOf = [&](BunkerId id) { return editorApp.document.layout().find(id)->label; };

    editorApp.document.setSelection({ids[0], ids[1]});
    label->setFocus();
    QTest::keyClicks(label, QStringLiteral("  snake   50 "));
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(history().undoText(), "Change Label");
    // Spaces at the ends are dropped and runs of them become one, so "  snake   50 " is stored as
    // "snake 50".
    EXPECT_EQ(labelOf(ids[0]), "snake 50");
    EXPECT_EQ(labelOf(ids[1]), "snake 50");
    EXPECT_EQ(label->text(), "snake 50"); // cleaned as kept

    // Leaving the field is enough; another selection shows its own label.
    editorApp.document.setSelection({ids[0]});
    label->selectAll();
    QTest::keyClicks(label, QStringLiteral("home can"));
    // As the field hears focus leave it, whichever window the display has active.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // A line edit emits editingFinished when it loses the focus, as it does on Return.
    QApplication::sendEvent(label, &leave);
    EXPECT_EQ(labelOf(ids[0]), "home can");
    editorApp.document.setSelection({ids[0], ids[1]});
    // The labels now differ, "home can" and "snake 50", so the field is empty and the placeholder
    // says why, as with the models.
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(label->placeholderText(), "Several labels");

    // Emptied, the label goes; each change is undone on its own.
    editorApp.document.setSelection({ids[1]});
    label->setFocus();
    label->clear();
    // Says that the emptying counts as an edit, since the text was cleared by a call and not by
    // keys.
    label->setModified(true);
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(labelOf(ids[1]), "");
    history().undo();
    EXPECT_EQ(labelOf(ids[1]), "snake 50");
    EXPECT_EQ(label->text(), "snake 50");
    // The second undo reverses the change before it, "home can" on the first bunker, which returns
    // to the label both were given together.
    history().undo();
    EXPECT_EQ(labelOf(ids[0]), "snake 50");
}

// take() claims a rectangle when it is free and answers false when it meets one already held. A
// refused rectangle is not held: the one at (30, 5) is turned down, yet the next at (40, 0), which
// would overlap it, is accepted.
TEST(LabelSpace, ALabelIsShownOnlyWhereItCoversNoneBeforeIt) {
    LabelSpace space;
    EXPECT_TRUE(space.take(QRect(0, 0, 40, 12)));
    EXPECT_FALSE(space.take(QRect(30, 5, 40, 12)));    // overlaps the first
    // A QRect 40 wide from x = 0 covers 0 to 39, so one starting at 40 touches the first without
    // sharing a pixel.
    EXPECT_TRUE(space.take(QRect(40, 0, 40, 12)));     // edge to edge
    EXPECT_TRUE(space.take(QRect(-100, -60, 30, 12))); // left of and above the view's origin
    // Lies inside the rectangle taken just before, x -80 to -71 within -100 to -71, so negative
    // coordinates are compared like others.
    EXPECT_FALSE(space.take(QRect(-80, -55, 10, 5)));
    EXPECT_FALSE(space.take(QRect(60, 6, 200, 4))); // across several cells, meeting the third
    space.clear();
    // This rectangle was refused above. It is free now because clear() forgot the ones that stood
    // in its way.
    EXPECT_TRUE(space.take(QRect(30, 5, 40, 12)));
    // A reading shown over another still keeps the names off itself.
    space.put(QRect(200, 0, 40, 12));
    // put() holds a rectangle without asking, even over another. The probe below starts at x =
    // 245, past the first reading's end at 239 but within the second's, 210 to 249, so its refusal
    // shows that the second was held too.
    space.put(QRect(210, 4, 40, 12));
    EXPECT_FALSE(space.take(QRect(245, 10, 10, 10)));
}

// Whatever the kit's first model measures: two on one spot overlap, one centred on
// the end line is over it, one past it is off the field.
TEST_F(PropertiesTest, WarningsCountOffTheFieldOverALineAndOverlappingApart) {
    auto* warnings = window->findChild<QLabel*>(QStringLiteral("Warnings"));
    ASSERT_NE(warnings, nullptr);
    const std::string model = kitMesh(0);
    // The line lies 90 scene lengths from the centre, at x = 1340. The fourth bunker is centred 60
    // lengths beyond it, which is 10 yards.
    const float endLine = 1250 + 15 * 6; // a default field is 30 yards long
    editorApp.document.addBunkers("Place",
                                  {Bunker{0, model, {1250, 0, 1250}, {}},
                                   Bunker{0, model, {1250, 0, 1250}, yawRotation(0.3f)},
                                   Bunker{0, model, {endLine, 0, 1250}, {}},
                                   Bunker{0, model, {endLine + 60, 0, 1250}, {}}},
                                  false);
    // Overlaps are counted in bunkers and not in pairs, so two on one spot make 2. The bunker off
    // the field is not counted over the line as well.
    EXPECT_EQ(warnings->text(), "1 off the field, 1 over a line, 2 overlapping");
    EXPECT_EQ(warnings->accessibleDescription(), warnings->text());
    // The marks in the scene go with the text: shown while there is a warning, hidden once the
    // undo empties the label.
    EXPECT_TRUE(scene().getManualObject("WarningMarks")->getVisible());
    editorApp.document.undoStack().undo();
    EXPECT_EQ(warnings->text(), "");
    EXPECT_FALSE(scene().getManualObject("WarningMarks")->getVisible());
}

TEST_F(PropertiesTest, ASelectedPlayersPropertiesChangeItAndASpeedOutOfBoundsIsRefused) {
    // Five players a side, ten in all. Player 1 is H1, the home side's first.
    command("actionPlacePlayers5");
    ASSERT_EQ(editorApp.document.players().size(), 10u);
    auto* player = part<QLabel>("Selected player");
    auto* speed = part<QDoubleSpinBox>("Speed");
    auto* stance = part<QComboBox>("Stance");
    auto* number = part<QSpinBox>("Number");
    auto* problem = part<QLabel>("Player problem");
    auto* run = part<QLabel>("Player run");
    ASSERT_TRUE(player && speed && stance && number && problem && run);
    // isVisibleTo asks whether the widget would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(player->isVisibleTo(window.get()));
    editorApp.document.setSelectedPlayer(1);
    EXPECT_TRUE(player->isVisibleTo(window.get()));
    EXPECT_EQ(player->text(), "Player H1");
    EXPECT_EQ(speed->value(), 6.5);
    EXPECT_EQ(run->text(), "stays at the start");
    // Nothing stands between the back lines: every opponent sees H1 from the horn on.
    EXPECT_EQ(part<QLabel>("Player exposures")->text().count("exposed to A"), 5);

    const int commands = history().count();
    // 0.4 and 12.1 lie just outside the limits. The box has to let such values through to be
    // refused: if its own range clamped them, 0.4 would become a valid 0.5 and no message would
    // appear. A refusal puts the old speed back and adds no command.
    for (const double refused : {0.0, 0.4, 12.1, 1000.0}) {
        SCOPED_TRACE(refused);
        speed->setValue(refused);
        EXPECT_EQ(problem->text(), "A running speed is from 0.5 to 12.0 m/s.");
        EXPECT_EQ(editorApp.document.findPlayer(1)->speedMetersPerSecond, 6.5);
        EXPECT_EQ(speed->value(), 6.5);
        EXPECT_EQ(history().count(), commands);
    }
    speed->setValue(7.5);
    EXPECT_EQ(editorApp.document.findPlayer(1)->speedMetersPerSecond, 7.5);
    EXPECT_EQ(history().undoText(), "Change Player");
    // The next accepted value clears the message.
    EXPECT_EQ(problem->text(), "");

    stance->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand. The same goes for editingFinished on the number below, since setValue does
    // not emit it.
    emit stance->activated(2);
    EXPECT_EQ(editorApp.document.findPlayer(1)->stance, Stance::Prone);
    number->setValue(2); // H2 has it
    emit number->editingFinished();
    EXPECT_EQ(problem->text(), "H2 is another player's number.");
    EXPECT_EQ(editorApp.document.findPlayer(1)->number, 1);
    // Two undos take back the stance and the speed. Had the refused number left a command, the
    // second would stop at the stance and the speed would still be 7.5.
    history().undo();
    history().undo();
    EXPECT_EQ(editorApp.document.findPlayer(1)->speedMetersPerSecond, 6.5);
    EXPECT_EQ(editorApp.document.findPlayer(1)->stance, Stance::Standing);

    // H1 joining the away side, whose five hold 1 to 5, takes the first free number.
    auto* team = part<QComboBox>("Team");
    ASSERT_TRUE(team);
    team->setCurrentIndex(1);
    emit team->activated(1);
    EXPECT_EQ(editorApp.document.findPlayer(1)->team, Team::Away);
    EXPECT_EQ(editorApp.document.findPlayer(1)->number, 6);

    // The status bar's reading of a player follows the play; another text stays.
    Readout& readout = edits.readout;
    // The reading is tied to player 1, and its text is deliberately out of date. The next change
    // of speed has it made anew, now as A6, because the player has changed side and number.
    readout.setPlayerReading(1, "H2: stays at the start");
    speed->setValue(8);
    EXPECT_EQ(readout.activity(), "A6: stays at the start");
    // A plain activity text ends the tie to the player, so the change of speed that follows leaves
    // it alone.
    readout.setActivity("Move View");
    speed->setValue(9);
    EXPECT_EQ(readout.activity(), "Move View");
    readout.setPlayerReading(1, "A6: stays at the start");
    editorApp.document.setSelectedPlayer(std::nullopt);
    // The reading is set again and the player deselected first: the text goes because its player
    // is removed, not because the selection changed.
    command("actionClearPlay");
    EXPECT_EQ(readout.activity(), "");
}

TEST_F(PropertiesTest, MirrorFieldAsksWhetherAOneSidedPlayIsMirroredAndOneUndoTakesBothBack) {
    const std::vector<BunkerId> ids =
        editorApp.document.addBunkers("Place", {Bunker{0, kitMesh(0), {1220, 0, 1230}, {}}}, false);
    Player runner;
    runner.id = 1;
    runner.start = {1170, 0, 1230};
    runner.waypoints = {{1200, 0, 1240}};
    runner.cover = ids[0];
    // Both answers start from the same state, since each pass ends with one undo that brings back
    // one bunker and one player.
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
        SCOPED_TRACE(answer == BoxAnswer::Yes ? "Yes" : "No");
        editorApp.document.setPlayers("Draw Run", {runner});
        // index() counts the commands in force. count() would include undone ones as well, such as
        // the command the first pass leaves behind.
        const int commands = history().index();
        platform.boxes.clear();
        platform.answers = {answer};
        command("actionMirrorField");
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].buttons, BoxButtons::YesNo);
        // The bunkers are mirrored whichever answer is given; the question is about the play
        // alone.
        EXPECT_EQ(editorApp.document.layout().bunkers().size(), 2u);
        EXPECT_EQ(history().index(), commands + 1);
        EXPECT_EQ(history().undoText(), "Mirror Field");
        const std::vector<Player>& players = editorApp.document.players();
        if (answer == BoxAnswer::No) {
            EXPECT_EQ(players.size(), 1u);
        } else {
            ASSERT_EQ(players.size(), 2u);
            EXPECT_EQ(players[1].team, Team::Away);
            EXPECT_NE(players[1].id, players[0].id);
            // Mirrored about the centre at 1250: 2 * 1250 - 1170 = 1330.
            EXPECT_NEAR(players[1].start.x, 1330, 0.01);
            // The copy takes cover at the mirrored bunker, not at the one its original uses, and
            // it has an id of its own.
            EXPECT_EQ(players[1].cover, editorApp.document.layout().bunkers()[1].id);
        }
        history().undo();
        EXPECT_EQ(editorApp.document.layout().bunkers().size(), 1u);
        EXPECT_EQ(editorApp.document.players().size(), 1u);
    }
    // A play of both sides is mirrored with no question; Mirror Play tells why it cannot.
    platform.boxes.clear();
    command("actionPlacePlayers3");
    command("actionMirrorPlay");
    // Three a side already fill both halves, so Mirror Play shows a box and the six players stay.
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Mirror Play");
    EXPECT_EQ(editorApp.document.players().size(), 6u);
    command("actionMirrorField");
    // Still the one box from Mirror Play: Mirror Field asked nothing, and no answer was queued for
    // it.
    EXPECT_EQ(platform.boxes.size(), 1u);
}

TEST_F(MainWindowTest, TheSelectionIsNamedAsThePaletteNamesItsModel) {
    // The kit's first record carries the header's text before its name; the
    // palette shows the name alone, and so does the status bar.
    std::filesystem::create_directory(home.path / "tmp");
    ASSERT_TRUE(kits.add(std::string(TARVEX_STAGE_BIN) + "/../fieldkits/default.tvk"));
    ASSERT_EQ(kits.kit(0).items[0].label, "Brick");
    ASSERT_NE(kits.kit(0).items[0].name, "Brick");
    const std::vector<BunkerId> ids =
        editorApp.document.addBunkers("Place",
                                      {Bunker{0, "Brick.mesh", {1250, 0, 1250}, {}},
                                       Bunker{0, "Snake.MESH", {1262, 0, 1250}, {}}},
                                      false);
    const auto label = [this] {
        return window->findChild<QLabel*>(QStringLiteral("Selection"))->text().toStdString();
    };
    editorApp.document.setSelection({ids[0]});
    EXPECT_EQ(label(), "Brick: along 0.0 yd, across 0.0 yd, heading 0.0\xC2\xB0");
    editorApp.document.setSelection({ids[1]}); // no kit has it: the mesh's name
    // The extension is taken off whatever its case, so "Snake.MESH" reads "Snake". The place is
    // (1262 - 1250) / 6 = 2.0 yd along.
    EXPECT_EQ(label(), "Snake: along 2.0 yd, across 0.0 yd, heading 0.0\xC2\xB0");
}

TEST_F(MainWindowTest, EscapeClearsASelectionBeforeItQuits) {
    // Placed as the selection, which gives the first Escape something to clear.
    editorApp.document.addBunkers("Place", {Bunker{0, "x.mesh", {1300, 0, 1250}, {}}}, true);
    key(Qt::Key_Escape);
    EXPECT_TRUE(editorApp.document.selection().empty());
    EXPECT_FALSE(quitPosted());
    // The placed bunker is an unsaved change, so the second Escape asks before quitting and needs
    // this answer.
    platform.answers = {BoxAnswer::Discard};
    key(Qt::Key_Escape);
    EXPECT_TRUE(quitPosted());
}

TEST_F(MainWindowTest, EyeHeightChoicesFollowEachOtherAndRestanceTheSelectedLanes) {
    auto* bar = window->findChild<QMenuBar*>();
    // Position 4 of the Edit menu is Eye Height, which holds a submenu of the stances.
    QMenu* choices = bar->actions()[1]->menu()->actions()[4]->menu();
    ASSERT_NE(choices, nullptr);
    const QList<QAction*> stances = choices->actions();
    ASSERT_EQ(stances.size(), 3);
    const char* texts[] = {"Standing (1.6 m)", "Kneeling (1.0 m)", "Prone (0.3 m)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stances[i]->text().toStdString(), texts[i]);
        // The keys 1, 2 and 3 follow the order of the entries.
        EXPECT_EQ(stances[i]->shortcut(), QKeySequence(QString::number(i + 1)));
    }
    auto* chooser = window->findChild<QComboBox*>(QStringLiteral("EyeHeight"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->currentText(), "Standing");

    const LaneId kept = editorApp.document.addLane(Lane{0, {1200, 0, 1250}, {1300, 0, 1250}, {}});
    editorApp.document.setLaneSelection({kept});
    // One choice reaches four places: the stance held by the lane tool, the list, the menu's check
    // mark and the selected lane. The last is a change to the document, so it can be undone.
    stances[2]->trigger();
    EXPECT_EQ(edits.lanes.stance(), Stance::Prone);
    EXPECT_EQ(chooser->currentText(), "Prone");
    EXPECT_TRUE(stances[2]->isChecked());
    EXPECT_EQ(editorApp.document.lanes().front().stance, Stance::Prone);
    EXPECT_EQ(editorApp.document.undoStack().undoText(), "Change Eye Height");
    // With a lane selected and no bunker, Delete takes the lane.
    command("actionDelete");
    EXPECT_TRUE(editorApp.document.lanes().empty());
    command("actionStance1");
    EXPECT_EQ(chooser->currentText(), "Standing");
}

TEST_F(MainWindowTest, ToolbarButtonsTooltipsAndPressedState) {
    // Null stands for a separator. Adding a button moves the later ones, and the choices below
    // pick buttons by position.
    const char* const expected[] = {"Rotate View", "Move View",    nullptr,      "Move Obj",
                                    "Rotate Obj",  "Select Obj",   "Create Obj", "Clone Obj",
                                    nullptr,       "Tape Measure", "Lane",       "Pin Underlay",
                                    "Play"};
    const QList<QAction*> buttons = window->toolBar()->actions();
    ASSERT_EQ(buttons.size(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(buttons[i]->isSeparator(), expected[i] == nullptr) << i;
        if (!expected[i])
            continue;
        EXPECT_EQ(buttons[i]->toolTip().toStdString(), expected[i]);
        EXPECT_TRUE(buttons[i]->text().isEmpty()) << expected[i];
        EXPECT_FALSE(buttons[i]->isChecked()) << "pressed at start: " << expected[i];
    }
    // The window starts with a tool although no button is pressed; a button goes down once a tool
    // is chosen.
    EXPECT_STREQ(window->gestures().tool().name, "Move View");

    // Lists the tooltips of the pressed buttons. Comparing that with a list of one shows both that
    // the right button is down and that no other is.
    auto checked = [&] {
        std::vector<std::string> pressed;
        for (QAction* button : buttons)
            if (button->isChecked())
                pressed.push_back(button->toolTip().toStdString());
        return pressed;
    };
    auto* statusTool = window->findChild<QLabel*>(QStringLiteral("Tool"));
    ASSERT_NE(statusTool, nullptr);
    // A click on a button, the same again, another button, then the menu's tools
    // and their keys: exactly one button is pressed, the chosen tool's.
    const struct {
        std::function<void()> choose;
        const char* tool;
    } choices[] = {
        {[&] { buttons[6]->trigger(); }, "Create Obj"},
        {[&] { buttons[6]->trigger(); }, "Create Obj"},
        {[&] { buttons[0]->trigger(); }, "Rotate View"},
        {[&] { command("actionLane"); }, "Lane"},
        {[&] { command("actionTapeMeasure"); }, "Tape Measure"},
        {[&] { QTest::keyClick(window.get(), Qt::Key_L); }, "Lane"},
        {[&] { QTest::keyClick(window.get(), Qt::Key_P); }, "Play"},
        {[&] { buttons[3]->trigger(); }, "Move Obj"},
    };
    window->show();
    // Qt matches a window's shortcuts while that window is active, so the L and P rows need it
    // shown and active first.
    QApplication::setActiveWindow(window.get());
    for (const auto& c : choices) {
        SCOPED_TRACE(c.tool);
        c.choose();
        EXPECT_STREQ(window->gestures().tool().name, c.tool);
        EXPECT_EQ(checked(), std::vector<std::string>{c.tool});
        EXPECT_EQ(statusTool->text().toStdString(), c.tool);
    }
    buttons[0]->trigger();

    // The pressed button stands out clearly, beside the picture as well.
    auto edgeLightness = [&](QAction* button) {
        // Samples a point 3 pixels from the left edge at half height, beside the picture.
        // Lightness runs from 0 to 255, and the unpressed neighbour must be more than 30 lighter
        // than the pressed button.
        const QImage face = window->toolBar()->widgetForAction(button)->grab().toImage();
        return QColor(face.pixel(3, face.height() / 2)).lightness();
    };
    EXPECT_GT(edgeLightness(buttons[1]) - edgeLightness(buttons[0]), 30);
}

TEST_F(MainWindowTest, PanesFollowTheClientArea) {
    for (const QSize& size : {QSize(800, 600), QSize(1024, 700), QSize(640, 480)}) {
        // A maximised window would keep the screen's size, so the state is reset before the
        // resize.
        window->setWindowState(Qt::WindowNoState);
        window->resize(size);
        QApplication::processEvents();
        const QSize client = window->clientArea()->size();
        // Sizes are taken from the client area because the window's own size includes the menu and
        // other parts around it. For a client area 800 wide the edit view starts at 170, two past
        // the palette, and is 800 - 186 = 614 wide, leaving 16 at the right. Both panes start at
        // 32 and end 18 above the bottom.
        EXPECT_EQ(window->paletteView()->geometry(), QRect(0, 32, 168, client.height() - 50));
        EXPECT_EQ(window->editView()->geometry(),
                  QRect(170, 32, client.width() - 186, client.height() - 50));
    }
}

TEST_F(MainWindowTest, EscapeExitAndCloseQuit) {
    for (Quit way : {Quit::Escape, Quit::Exit, Quit::CloseBox}) {
        platform.quitsPosted = 0;
        quitBy(way);
        // Each way posts a single quit. No question comes up, since the document has no changes.
        EXPECT_EQ(platform.quitsPosted, 1);
        EXPECT_TRUE(window->isVisible()); // it goes at shutdown
    }
    platform.quitsPosted = 0;
    key(Qt::Key_A); // does nothing here
    EXPECT_FALSE(quitPosted());
}

TEST_F(MainWindowTest, ModelessDialogsOpenOnce) {
    // The numbers are the dialogs' object names; the kind is the key under which the window keeps
    // track of an open one.
    const struct {
        const char* command;
        const char* dialog;
        ModelessDialog kind;
    } dialogs[] = {{"actionOptions", "112", ModelessDialog::ViewOptions},
                   {"actionOgreInfo", "113", ModelessDialog::EngineInfo},
                   {"actionTvxInfo", "116", ModelessDialog::ProductInfo},
                   {"actionNew", "120", ModelessDialog::NewField},
                   {"actionResizeField", "122", ModelessDialog::ResizeField}};
    OpenDialogs& open = window->dialogs();
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        command(d.command);
        // The second command finds the dialog open and must not make another.
        command(d.command);
        ASSERT_EQ(dialogsNamed(d.dialog).size(), 1u);
        ASSERT_TRUE(open.isOpen(d.kind));
        // The close box ends it; the next command opens a fresh dialog.
        dialogsNamed(d.dialog)[0]->close();
        // Checked before pump(): a closed dialog counts as closed at once, though its widget
        // exists until the deferred deletion runs. A new command must not be held up by the old
        // widget.
        EXPECT_FALSE(open.isOpen(d.kind));
        pump();
        EXPECT_TRUE(dialogsNamed(d.dialog).empty());
        command(d.command);
        EXPECT_EQ(dialogsNamed(d.dialog).size(), 1u);
    }
}

TEST_F(MainWindowTest, HelpOpensTheUserGuideOrSaysWhereItIs) {
    const std::string guide = editorApp.paths.home + "/help/tarvex.html";
    command("actionHelp");
    EXPECT_EQ(platform.opened, std::vector<std::string>{guide});
    EXPECT_TRUE(platform.boxes.empty());
    // The platform merely records the path it was asked to open, so the guide's presence in the
    // staged files is checked separately.
    EXPECT_TRUE(std::filesystem::exists(std::string(TARVEX_STAGE_BIN) + "/help/tarvex.html"));

    // Without a program to show the guide, the user gets a box with its full path.
    platform.noDocumentHandler = true;
    command("actionHelp");
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Help");
    EXPECT_NE(platform.boxes[0].text.find(guide), std::string::npos) << platform.boxes[0].text;
}

TEST_F(MainWindowTest, CancelledFileDialogsChangeNothingNotEvenTheFolder) {
    editorApp.document.replace(Layout{}, "/somewhere/kept.field");
    char started[4096];
    ASSERT_NE(getcwd(started, sizeof started), nullptr);
    // The root folder serves as a known starting point, so a dialog that moved the process
    // elsewhere would show at once. The first folder is put back afterwards because the working
    // directory is shared by the whole process.
    ASSERT_EQ(chdir("/"), 0);
    for (const char* id :
         {"actionOpen", "actionSaveAs", "actionLoadFieldKit", "actionSaveScreenShot"}) {
        command(id);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        EXPECT_EQ(std::string(cwd), "/") << id;
    }
    ASSERT_EQ(chdir(started), 0);
    EXPECT_EQ(editorApp.document.path(), "/somewhere/kept.field");
    const std::vector<std::string> titles = {"Open Field", "Save Paintball Field",
                                             "Select The Paintball Field Kit File",
                                             "Save Screenshot"};
    // No path was queued for any of the four commands, so each dialog opens, is recorded and
    // counts as cancelled.
    ASSERT_EQ(platform.dialogs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(platform.dialogs[i].title, titles[i]);
}

// Unsaved changes are asked about before they could be lost.
TEST_F(MainWindowTest, QuittingWithChangesAsksFirst) {
    // A replaced layout starts unmodified under its path; the bunker added next is the change that
    // quitting asks about.
    editorApp.document.replace(Layout{}, home.file("plan.field"));
    editorApp.document.addBunkers("Place", {Bunker{0, "x.mesh", {1300, 0, 1250}, {}}}, false);
    const QString title = window->windowTitle();
    // Qt shows its modified mark in place of "[*]" while isWindowModified() is true, so the raw
    // title keeps the placeholder.
    EXPECT_EQ(title, "plan.field[*] - Tarvex");
    EXPECT_TRUE(window->isWindowModified());
    // Save has to come last: it writes the file and clears the modified state, after which the
    // question would no longer be asked. Cancel and Discard leave the document modified, so each
    // next row starts alike.
    const struct {
        const char* name;
        Quit way;
        BoxAnswer answer;
        bool quits;
        bool saved;
    } cases[] = {
        {"Escape, Cancel", Quit::Escape, BoxAnswer::Cancel, false, false},
        {"Exit, Cancel", Quit::Exit, BoxAnswer::Cancel, false, false},
        {"closed, Discard", Quit::CloseBox, BoxAnswer::Discard, true, false},
        {"Exit, Save", Quit::Exit, BoxAnswer::Save, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.quitsPosted = 0;
        platform.boxes.clear();
        platform.answers = {c.answer};
        quitBy(c.way);
        ASSERT_EQ(platform.boxTexts(), std::vector<std::string>{"Save changes to plan.field?"});
        EXPECT_EQ(platform.boxes[0].buttons, BoxButtons::SaveDiscardCancel);
        EXPECT_EQ(quitPosted(), c.quits);
        EXPECT_EQ(home.exists("plan.field"), c.saved);
        EXPECT_EQ(editorApp.document.isModified(), !c.saved);
    }
    EXPECT_FALSE(window->isWindowModified());
    // Nothing changed since: no question.
    platform.quitsPosted = 0;
    platform.boxes.clear();
    command("actionExit");
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_TRUE(quitPosted());
}

TEST_F(MainWindowTest, AnOpenThatFailsChangesNothing) {
    editorApp.document.replace(Layout{}, home.file("kept.field"));
    editorApp.document.addBunkers("Place", {Bunker{0, "x.mesh", {1300, 0, 1250}, {}}}, false);
    // The two paths fail at different stages: this file opens but has no header, while the other
    // does not exist and reports the system's reason.
    home.write("empty.field", "");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {home.file("empty.field"), "CORRUPT FILE, INCORRECT HEADER"},
        {home.file("gone.field"),
         "Failed To Open Field: " + home.file("gone.field") + " (No such file or directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        platform.boxes.clear();
        // Discard lets the open go ahead. The changes may still not be dropped until the new field
        // has been read, so a failure leaves the bunker, the path, the modified state and the undo
        // history as they were.
        platform.answers = {BoxAnswer::Discard};
        platform.chosenPaths = {c.path};
        command("actionOpen");
        // The order counts: the question about changes comes before the file is tried, the error
        // after it.
        EXPECT_EQ(platform.boxTexts(),
                  (std::vector<std::string>{"Save changes to kept.field?", c.message}));
        EXPECT_EQ(editorApp.document.layout().bunkers().size(), 1u);
        EXPECT_EQ(editorApp.document.path(), home.file("kept.field"));
        EXPECT_TRUE(editorApp.document.isModified());
        EXPECT_TRUE(editorApp.document.undoStack().canUndo());
    }
}

TEST_F(MainWindowTest, ViewOptionsShowsSettingsAndSetsTheBackground) {
    command("actionOptions");
    QWidget* dialog = dialogsNamed("112").at(0);
    const std::pair<int, bool> checks[] = {{1001, false}, {1002, true},  {1003, false},
                                           {1004, true},  {1005, false}, {1006, true},
                                           {1007, true},  {1008, true},  {1009, true}};
    for (const auto& [id, on] : checks)
        EXPECT_EQ(control<QCheckBox>(dialog, id)->isChecked(), on) << id;
    // Boxes 1006 and 1007 are shown ticked but cannot be changed.
    EXPECT_FALSE(control<QCheckBox>(dialog, 1006)->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(dialog, 1007)->isEnabled());
    for (int id : {1018, 1019, 1020})
        EXPECT_EQ(control<QLineEdit>(dialog, id)->text(), "255");

    control<QLineEdit>(dialog, 1018)->setText("300");
    control<QLineEdit>(dialog, 1019)->setText("128");
    control<QLineEdit>(dialog, 1020)->setText("");
    // The button applies all three boxes together. 300 is held to 255 and gives 1.0, 128 gives 128
    // / 255, and an empty box counts as 0.
    control<QPushButton>(dialog, 1017)->click();
    EXPECT_FLOAT_EQ(editorApp.backgroundColour.r, 1);
    EXPECT_FLOAT_EQ(editorApp.backgroundColour.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(editorApp.backgroundColour.b, 0);
    EXPECT_EQ(editorApp.sceneBackgroundColour, Ogre::ColourValue(1, 128 / 255.0f, 0, 1));

    control<QCheckBox>(dialog, 1008)->click(); // Solid View off
    // The tick acts on the camera straight away, without the button used for the colours.
    EXPECT_EQ(editorApp.camera->getPolygonMode(), Ogre::PM_WIREFRAME);
    EXPECT_FALSE(editorApp.viewSettings.solidView);

    dialog->close();
    pump();
    command("actionOptions");
    dialog = dialogsNamed("112").at(0);
    // The new dialog shows the values in force and not the text typed before: 255 for the 300, and
    // 0 for the box left empty.
    EXPECT_EQ(control<QLineEdit>(dialog, 1018)->text(), "255");
    EXPECT_EQ(control<QLineEdit>(dialog, 1019)->text(), "128");
    EXPECT_EQ(control<QLineEdit>(dialog, 1020)->text(), "0");
    EXPECT_FALSE(control<QCheckBox>(dialog, 1008)->isChecked());
}

TEST_F(MainWindowTest, AnotherRendererAsksWhetherToRestartNow) {
    ASSERT_EQ(editorApp.rendererChoice, renderer::OpenGL);
    command("actionOptions");
    QWidget* dialog = dialogsNamed("112").at(0);
    auto* renderers = control<QComboBox>(dialog, 1022);
    ASSERT_NE(renderers, nullptr);
    renderers->setCurrentIndex(renderers->findText(rendererLabel(renderer::Shader)));
    // Queued before the close, because closing the dialog is what brings up the question.
    platform.answers = {BoxAnswer::No};
    dialog->close();
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Tarvex");
    EXPECT_EQ(platform.boxes[0].text,
              "You Selected A Different Rendering API That Will Take "
              "Effect When You Restart TVX, Would You Like To Restart TVX?");
    EXPECT_EQ(platform.boxes[0].buttons, BoxButtons::YesNo);
    // No: kept for the next start, this run goes on as it is.
    EXPECT_EQ(home.read("info.tvxs"), std::string(1, static_cast<char>(renderer::Shader)));
    // The choice is written to the file as a single byte, while the running program keeps its
    // renderer and posts no quit.
    EXPECT_EQ(editorApp.rendererChoice, renderer::OpenGL);
    EXPECT_EQ(platform.quitsPosted, 0);
}

TEST_F(MainWindowTest, ColourBoxesReadDigitsOnly) {
    command("actionOptions");
    QWidget* dialog = dialogsNamed("112").at(0);
    QLineEdit* red = control<QLineEdit>(dialog, 1018);
    red->clear();
    // Each key is judged by itself: the letter and the minus are dropped, and the digits around
    // them join up.
    QTest::keyClicks(red, "1a2-3");
    EXPECT_EQ(red->text(), "123");
}

} // namespace
