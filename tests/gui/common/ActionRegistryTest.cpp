/*
 * Checks that ActionRegistry turns each row of the MainActions table into a QAction carrying the
 * row's id, caption, tips, checkability, category and shortcuts, and that it builds menus and tool
 * bars from id lists in which "-" stands for a separator. Unknown ids and unreadable shortcut
 * texts are expected to come out as Qt warnings, and unknown ids also collect in unknownIds. Every
 * slot makes its own registry, so no state passes between tests. Because init turns every
 * unexpected warning into a failure, a test that provokes a warning must announce it with
 * ignoreMessage before the call that emits it.
 */
#include "gui/common/ActionRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <map>

using namespace plimo;

namespace {
// Passes the size explicitly because a string_view need not end in a NUL, and decodes the bytes as
// UTF-8.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

class ActionRegistryTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test slot, and a pattern matching any text makes each
    // unannounced warning fail the current slot.
    void init() {
        // A shortcut text Qt cannot read would be reported here.
        QTest::failOnWarning(QRegularExpression(".*"));
    }

    void everyRowBecomesAnAction() {
        ActionRegistry registry;
        // Equal counts, together with the lookup of every row below, show that the registry adds
        // no action beyond the table's rows.
        QCOMPARE(registry.actions().size(), MainActions().size());
        for (const ActionInfo& info : MainActions()) {
            QAction* action = registry.action(info.id);
            // The failure message is the row's id, so a missing action names itself.
            QVERIFY2(action, info.id.data());
            QCOMPARE(action->objectName(), Text(info.id));
            QCOMPARE(action->text(), Text(info.caption));
            // Only the status part that SplitHint cuts from the hint is expected here; the short
            // part goes to the tool tip, as the rows of textsTipsAndKeys show.
            QCOMPARE(action->statusTip(), Text(SplitHint(info.hint).statusTip));
            QCOMPARE(action->isCheckable(), info.checkable);
            QCOMPARE(action->property(ActionRegistry::kCategoryProperty).toString(),
                     Text(info.category));
            // Only the number of keys is compared here, against how ShortcutKeys splits the row's
            // text; the exact keys are checked in textsTipsAndKeys.
            QCOMPARE(action->shortcuts().size(), qsizetype(ShortcutKeys(info.shortcut).size()));
        }
    }

    // Each row gives an id with the text, tool tip, status tip and key list that the action must
    // end up with, covering the ways a hint can be split and the key forms Qt needs exact
    // modifiers for.
    void textsTipsAndKeys_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<QList<QKeySequence>>("keys");
        using K = QList<QKeySequence>;
        // A hint with no separate long part fills both the tool tip and the status tip.
        QTest::newRow("hint serving as both") << "CSSSaveFile"
                                              << "Save"
                                              << "Save to File"
                                              << "Save to File" << K{QKeySequence("Ctrl+S")};
        // The short part of the hint becomes the tool tip and the long part becomes the status
        // tip.
        QTest::newRow("short and long hint")
            << "CSSAddSelector"
            << "Add Selector"
            << "Add Selector"
            << "Adds a new selector into the active possible item" << K{QKeySequence("Alt+S")};
        // The keypad plus is only matched when KeypadModifier is part of the combination; Ctrl
        // with the main plus is a different sequence.
        QTest::newRow("keypad plus")
            << "FullExpand"
            << "Expand"
            << "Expand"
            << "Expands the focused item and its subitems completely"
            << K{QKeySequence(
                   QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))};
        // A row with two keys must give both, in the order they are written: Ctrl+Insert first,
        // then Ctrl+C.
        QTest::newRow("two keys") << "CopyAction"
                                  << "Copy"
                                  << "Copy"
                                  << ""
                                  << K{QKeySequence(Qt::CTRL | Qt::Key_Insert),
                                       QKeySequence(Qt::CTRL | Qt::Key_C)};
        QTest::newRow("delete key or keypad minus")
            << "QuickDeleteAction"
            << "Delete Content / Item"
            << "Deletes a item content, if content is empty - deletes item"
            << "Deletes a item content, if content is empty - deletes item"
            << K{QKeySequence(Qt::ALT | Qt::Key_Delete),
                 QKeySequence(
                     QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Minus))};
        // Return and the keypad Enter are separate Qt keys, so both must be bound for either one
        // to work.
        QTest::newRow("both enter keys")
            << "TreeEditNode"
            << "Edit Item"
            << "Edits the focused item"
            << "Edits the focused item"
            << K{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
        // Without a hint Qt shows the caption, less its "...", as the tool tip.
        QTest::newRow("shift and ctrl")
            << "ActionOptions"
            << "Options..."
            << "Options"
            << "" << K{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11)};
        // Without a short hint Qt shows the caption as the tool tip.
        QTest::newRow("long hint only") << "CompactModeTB"
                                        << "Compact mode"
                                        << "Compact mode"
                                        << "CSS compact mode" << K{};
    }
    void textsTipsAndKeys() {
        QFETCH(QString, id);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QString, statusTip);
        QFETCH(QList<QKeySequence>, keys);
        ActionRegistry registry;
        QAction* action = registry.action(id.toStdString());
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->toolTip(), toolTip);
        QCOMPARE(action->statusTip(), statusTip);
        // QList equality depends on order, so the registry must keep the keys in the order of the
        // shortcut text.
        QCOMPARE(action->shortcuts(), keys);
    }

    // Two actions of one window on the same key would make Qt fire neither.
    void noTwoActionsShareAKey() {
        ActionRegistry registry;
        // Maps each key's text to the objectName of the first action that claimed it; a second
        // claim makes emplace fail, and it->second then names the earlier owner in the message.
        std::map<QString, QString> owner;
        for (QAction* action : registry.actions()) {
            for (const QKeySequence& key : action->shortcuts()) {
                // An empty sequence would be a binding that no key press can reach.
                QVERIFY(!key.isEmpty());
                // Keys are compared by their toString text, so two sequences written the same way
                // count as one key.
                auto [it, added] = owner.emplace(key.toString(), action->objectName());
                QVERIFY2(added, qPrintable(key.toString() + " of " + action->objectName() +
                                           " and " + it->second));
            }
        }
    }

    void menuFromIdsWithSeparators() {
        ActionRegistry registry;
        QMenu parent;
        // buildMenu creates the menu under the given parent with the given title and adds the ids
        // in order, with "-" becoming a separator.
        QMenu* menu = registry.buildMenu(
            "Edit", {"CopyAction", "PasteAction", "CutAction", "-", "CSSSaveFile", "CSSReloadFile"},
            &parent);
        QCOMPARE(menu->title(), QString("Edit"));
        QCOMPARE(menu->parent(), &parent);
        const QList<QAction*> items = menu->actions();
        // Six items: five actions plus the separator, which QMenu counts as an action of its own.
        QCOMPARE(items.size(), 6);
        // The menu holds the registry's own action objects, so the pointers compare equal.
        QCOMPARE(items[0], registry.action("CopyAction"));
        QCOMPARE(items[2], registry.action("CutAction"));
        QVERIFY(items[3]->isSeparator());
        QCOMPARE(items[4], registry.action("CSSSaveFile"));
        // The last item shows the caption "Reload" of CSSReloadFile, not its id.
        QCOMPARE(items[5]->text(), QString("Reload"));
    }

    void toolBarFromIds() {
        ActionRegistry registry;
        QToolBar toolBar;
        // fill adds to a widget that already exists, here a tool bar, with the same id-list rules
        // as buildMenu.
        registry.fill(&toolBar, {"CSSClearProject", "-", "OpenFile", "CSSSaveFile"});
        const QList<QAction*> items = toolBar.actions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0]->objectName(), QString("CSSClearProject"));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[3]->objectName(), QString("CSSSaveFile"));
        // Every id in the list is known, so nothing is recorded as unknown.
        QVERIFY(registry.unknownIds().isEmpty());
    }

    void unknownIdIsReportedAndLeftOut() {
        ActionRegistry registry;
        // The expected warning is declared before the call, otherwise init's failOnWarning would
        // fail the test.
        QTest::ignoreMessage(QtWarningMsg, "Unknown action id \"CSSSaveFiel\"");
        // An unknown id gives nullptr and is recorded.
        QCOMPARE(registry.action("CSSSaveFiel"), nullptr);

        QTest::ignoreMessage(QtWarningMsg, "Unknown action id \"NoSuchAction\"");
        QMenu menu;
        registry.fill(&menu, {"OpenFile", "NoSuchAction", "-", "CSSSaveFile"});
        // Three items: two known actions and the separator. The unknown id leaves no gap, which is
        // why the separator sits at index 1.
        QCOMPARE(menu.actions().size(), 3);
        QVERIFY(menu.actions()[1]->isSeparator());
        // unknownIds collects the ids from both action() and fill, in the order they were met.
        QCOMPARE(registry.unknownIds(), QStringList({"CSSSaveFiel", "NoSuchAction"}));
    }

    // A key text Qt reads as something else must not bind a wrong key.
    void unreadableShortcutIsReportedAndDropped() {
        // The table holds one row whose shortcut text has two keys separated by "; ". The first
        // key's text is one Qt cannot read.
        const ActionInfo table[] = {
            {"Expand", "Control", "Expand", "", "Ctrl+Num +; Ctrl+E", false},
        };
        QTest::ignoreMessage(QtWarningMsg, "Action \"Expand\": unreadable shortcut \"Ctrl+Num +\"");
        // The second argument replaces MainActions as the table the registry is built from.
        ActionRegistry registry(nullptr, table);
        // Only the readable Ctrl+E is kept, so the text that could not be read binds nothing.
        QCOMPARE(registry.action("Expand")->shortcuts(),
                 QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_E)});
    }

    // The keys reach their actions in a window that holds all of them.
    void keysTriggerTheirActions() {
        QMainWindow window;
        // The registry is created with the window as its parent, and every action is added to the
        // window so that its shortcuts work in that window.
        ActionRegistry registry(&window);
        for (QAction* action : registry.actions()) {
            window.addAction(action);
        }
        window.show();
        window.activateWindow();
        // Key presses only reach the shortcuts of an active window, so the test waits until the
        // window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QAction* intext = registry.action("BeforeAndAfterText");
        QSignalSpy clearOptions(registry.action("ShowClearOptions"), &QAction::triggered);
        QTest::keyClick(&window, Qt::Key_F11);
        // F11 checks BeforeAndAfterText and leaves ShowClearOptions untriggered, so F11 belongs
        // only to the first action.
        QVERIFY(intext->isChecked());
        QCOMPARE(clearOptions.count(), 0);

        QSignalSpy expand(registry.action("FullExpand"), &QAction::triggered);
        // Ctrl with the keypad plus fires FullExpand once.
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(expand.count(), 1);
        // Ctrl and the plus of the main keyboard is another key.
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(expand.count(), 1);

        QSignalSpy copy(registry.action("CopyAction"), &QAction::triggered);
        QTest::keyClick(&window, Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        // Each of CopyAction's two keys fires it once, which makes two triggers.
        QCOMPARE(copy.count(), 2);

        QSignalSpy edit(registry.action("TreeEditNode"), &QAction::triggered);
        // The keypad Enter is sent with KeypadModifier and Return without it, and each of them
        // triggers TreeEditNode.
        QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(edit.count(), 2);
    }
};

// QTEST_MAIN creates the application object and runs the slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ActionRegistryTest)
#include "ActionRegistryTest.moc"
