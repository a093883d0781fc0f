// The theme tree model kept in step with its core tree: structure changes, batches announced
// once, colours, foreign nodes and the shipped themes.
#include "support/TestPaths.h"
#include "support/ThemeTreeModelChecks.h"

using namespace plimo;
using namespace plimo::test;
using namespace plimo::theme_tree_model_checks;

using plimo::test::World;

// Qt Test fixture: each private slot is one test, run in order by QTEST_MAIN.
class ThemeTreeModelStructureTest : public QObject {
    Q_OBJECT
private slots:
    // --- structure

    void structureChangesKeepTheModelInStep() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Theme A holds groups G1 (p1 to p4, with v1 under p3) and G2 (q1, q2). Theme B stays
        // empty.
        ThemeNode* a = Theme(tree, "A");
        ThemeNode* g1 = Group(tree, a, "G1");
        ThemeNode* p1 = Item(tree, g1, "p1");
        ThemeNode* p2 = Item(tree, g1, "p2");
        ThemeNode* p3 = Item(tree, g1, "p3");
        ThemeNode* p4 = Item(tree, g1, "p4");
        Value(tree, p3, "v1");
        ThemeNode* g2 = Group(tree, a, "G2");
        ThemeNode* q1 = Item(tree, g2, "q1");
        ThemeNode* q2 = Item(tree, g2, "q2");
        ThemeNode* b = Theme(tree, "B");
        VERIFY_MIRRORS(model, tree);

        // Persistent indexes follow their node. Deleting p2 invalidates its index and shifts p3
        // from row 2 to row 1.
        QPersistentModelIndex third(model.index(p3));
        QPersistentModelIndex second(model.index(p2));
        tree.Delete(p2);
        QVERIFY(!second.isValid());
        QCOMPARE(third.row(), 1);
        QCOMPARE(model.nodeAt(third), p3);
        VERIFY_MIRRORS(model, tree);

        // One Move call: node is placed before, after, or as the first or last child of relative.
        struct Step {
            const char* name;
            ThemeNode* node;
            ThemeNode* relative;
            AttachMode mode;
        };
        // The last two steps must be refused: a cannot go under its own descendant p3, and g1
        // cannot be placed relative to itself. The tree must stay unchanged and the model must
        // still mirror it.
        const Step steps[] = {
            {"into another group, before a node", p4, q1, AttachMode::Before},
            {"a group below another theme", g2, b, AttachMode::LastChild},
            {"to the top level", q2, a, AttachMode::Before},
            {"first child", p1, g1, AttachMode::FirstChild},
            {"after the last sibling", p1, p3, AttachMode::After},
            {"into itself (refused)", a, p3, AttachMode::LastChild},
            {"onto itself (refused)", g1, g1, AttachMode::After},
        };
        // After each move, Mismatch describes any difference between the model and the tree; an
        // empty result means they agree, and the step's name labels a failure.
        for (const Step& step : steps) {
            tree.Move(step.node, step.relative, step.mode);
            const QString mismatch = Mismatch(model, tree, nullptr);
            QVERIFY2(mismatch.isEmpty(), qPrintable(QString(step.name) + ": " + mismatch));
        }
        // q2, moved before a, is now top level with no parent, and g2 now sits under B.
        QVERIFY(!q2->Parent());
        QCOMPARE(g2->Parent(), b);
        QCOMPARE(model.nodeAt(third), p3); // moves elsewhere keep it pointing at its node

        // Deleting G1's children invalidates third, since p3 was one of them.
        tree.DeleteChildren(g1);
        QVERIFY(!third.isValid());
        QCOMPARE(model.rowCount(model.index(g1)), 0);
        QVERIFY(!model.hasChildren(model.index(g1)));
        tree.DeleteChildren(g1); // nothing to remove: no signals, no harm
        VERIFY_MIRRORS(model, tree);

        // A batch of inserts, nested, arrives row by row as it happens.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Batches do not hold back structure changes. The 30 items, the 3 values (at i = 0, 10 and
        // 20) and the 2 inserts give 35 rowsInserted signals.
        tree.BeginUpdate();
        tree.BeginUpdate();
        for (int i = 0; i < 30; ++i) {
            ThemeNode* item = Item(tree, g1, "new" + std::to_string(i));
            if (i % 10 == 0)
                Value(tree, item, "value");
        }
        tree.EndUpdate();
        tree.Insert(g1, AttachMode::FirstChild, SpaceData{-2, "first", {}}, CheckType::CheckBox);
        // A null relative with LastChild adds a top-level theme, C.
        tree.Insert(nullptr, AttachMode::LastChild, SpaceData{-2, "C", {}}, CheckType::TriState);
        tree.EndUpdate();
        QCOMPARE(inserted.count(), 35);
        // G1 holds the 30 new items plus "first".
        QCOMPARE(model.rowCount(model.index(g1)), 31);
        VERIFY_MIRRORS(model, tree);

        // Deleting a whole theme and then clearing the tree must leave the model empty.
        tree.Delete(a);
        VERIFY_MIRRORS(model, tree);
        tree.Clear();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.hasChildren());
    }

    // Focus is set before each command because each command acts on the focused node.
    void theWindowsCommandsKeepTheModelInStep() {
        World w;
        ThemeTree& space = w.session.SpaceTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        ThemeNode* theme = Theme(space, "Basic");
        ThemeNode* color = Item(space, theme, "color");
        Value(space, color, "red");
        Value(space, color, "blue");
        w.Style("a { color: red; margin: 0 }");

        space.SetFocused(color);
        // The new RadioButton item joins red and blue under color, which gives 3 rows.
        QVERIFY(AddThemeItem(w.session, ThemeKind::Properties, CheckType::RadioButton));
        QCOMPARE(model.rowCount(model.index(color)), 3);
        VERIFY_MIRRORS(model, space);
        space.SetFocused(color);
        // Removing the content empties color but keeps color itself.
        DeleteThemeContent(w.session, ThemeKind::Properties);
        QCOMPARE(model.rowCount(model.index(color)), 0);
        space.SetFocused(color);
        QVERIFY(QuicklyAddThemeItem(w.session, ThemeKind::Properties));
        VERIFY_MIRRORS(model, space);
        space.SetFocused(color);
        // Deleting the item removes color from the theme. The theme's row count must match the
        // tree, and no child may still be captioned color.
        DeleteThemeItem(w.session, ThemeKind::Properties);
        QCOMPARE(model.rowCount(model.index(theme)), int(theme->ChildCount()));
        for (std::size_t i = 0; i < theme->ChildCount(); ++i)
            QVERIFY(theme->Child(i)->Caption() != "color");
        VERIFY_MIRRORS(model, space);
        QCOMPARE(w.ui.unexpected, 0);
    }

    // --- batches: record changes are held back and announced once

    void changesInABatchAreAnnouncedOnceAtItsEnd() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* theme = Theme(tree, "Basic");
        ThemeNode* g = Group(tree, theme, "G");
        ThemeNode* a = Item(tree, g, "a");
        ThemeNode* b = Item(tree, g, "b");
        ThemeNode* c = Item(tree, g, "c");
        ThemeNode* d = Item(tree, g, "d");
        ThemeNode* h = Group(tree, theme, "H");
        ThemeNode* e = Item(tree, h, "e");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Outside a batch each change is announced at once, for its node.
        tree.SetState(a, CheckState::Checked);
        // Both ends of the range are a's index: a one-row range.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(a));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(a));

        changed.clear();
        // Nested batches: nothing is announced until the outermost EndUpdate.
        tree.BeginUpdate();
        tree.BeginUpdate();
        tree.SetState(d, CheckState::Checked);
        // b is changed twice but counted once. G's range runs from b to d, rows 1 to 3, and covers
        // the unchanged c in between. G comes first because d changed before e.
        tree.SetState(b, CheckState::Checked);
        tree.SetState(b, CheckState::Unchecked);
        tree.SetState(e, CheckState::Checked);
        tree.EndUpdate();
        QCOMPARE(changed.count(), 0);
        tree.EndUpdate();
        // One range per parent, in the order of the first change.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(b));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(d));
        QCOMPARE(changed.at(1).at(0).toModelIndex(), model.index(e));
        QCOMPARE(changed.at(1).at(1).toModelIndex(), model.index(e));
        // d's held-back change is visible once the batch ends.
        QCOMPARE(Mark(model, d), QVariant(int(Qt::Checked)));

        // Rows inserted within the batch move the announced rows with them.
        changed.clear();
        // c sits at row 2. Inserting z before a shifts it to row 3, and the announced index
        // follows it.
        tree.BeginUpdate();
        tree.SetState(c, CheckState::Checked);
        tree.Insert(a, AttachMode::Before, SpaceData{-2, "z", {}}, CheckType::CheckBox);
        tree.EndUpdate();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 3);
        QCOMPARE(model.nodeAt(changed.at(0).at(0).toModelIndex()), c);
    }

    void aNodeChangedThenRemovedInABatchIsAnnouncedWhileItStands() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* theme = Theme(tree, "Basic");
        ThemeNode* g = Group(tree, theme, "G");
        ThemeNode* a = Item(tree, g, "a");
        ThemeNode* b = Item(tree, g, "b");
        ThemeNode* c = Item(tree, theme, "c");
        Value(tree, a, "x");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removing(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
        // What had been announced each time rows were about to go.
        QList<qsizetype> announcedBefore;
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [&] { announcedBefore.append(changed.count()); });

        // Pending changes are announced before any rows go, so no announced index points at a
        // removed row.
        tree.BeginUpdate();
        tree.SetState(a->Child(0), CheckState::Checked);
        tree.SetState(b, CheckState::Checked);
        tree.Delete(g); // the changed nodes go with their group
        tree.SetState(c, CheckState::Checked);
        tree.Move(c, nullptr, AttachMode::LastChild);
        tree.EndUpdate();
        // Two removals happen: g's deletion, and c's move out of the theme to the top level.
        QCOMPARE(removing.count(), 2);
        // Before g went, the changes to a's value and to b had been announced (2). Before c moved,
        // c's change had been too (3).
        QCOMPARE(announcedBefore, (QList<qsizetype>{2, 3}));
        // After the batch ends, nothing more is announced; c's change is not repeated.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(model.rowCount(model.index(theme)), 0);
        QCOMPARE(Mark(model, c), QVariant(int(Qt::Checked)));
    }

    void colorsCanBeSet() {
        ThemeTree tree{ThemeKind::Selectors};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* theme = Theme(tree, "Basic");
        ThemeNode* group = Group(tree, theme, "Links");
        ThemeNode* a = Item(tree, group, "a");
        Theme(tree, "Empty");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        ThemeTreeColors colors;
        colors.selector = QColor(Qt::darkGreen);
        colors.property = QColor(Qt::darkMagenta);
        model.setColors(colors);
        // The item shows the new selector colour, and colors() returns the set that was stored.
        QCOMPARE(model.index(a).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
        QCOMPARE(model.colors().property, QColor(Qt::darkMagenta));
        // Every row is repainted: the top level, the theme's and the group's children.
        QCOMPARE(changed.count(), 3);
        QVERIFY(Announced(changed, model.index(a)));
        // Each range names only ForegroundRole among its changed roles.
        for (const QList<QVariant>& args : changed)
            QCOMPARE(args.at(2).value<QList<int>>(), QList<int>{Qt::ForegroundRole});
    }

    void foreignNodesAndIndexesHaveNoPlace() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTree other{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        ThemeTreeModel otherModel(other);
        ThemeNode* mine = Item(tree, Theme(tree, "Basic"), "color");
        ThemeNode* theirs = Item(other, Theme(other, "Basic"), "color");
        Theme(other, "Second");

        QVERIFY(model.index(mine).isValid());
        // A node of another tree, that tree's top-level node, and null all give invalid indexes.
        QVERIFY(!model.index(theirs).isValid());
        QVERIFY(!model.index(other.TopLevel(0)).isValid());
        QVERIFY(!model.index(nullptr).isValid());
        // nodeAt refuses an index that belongs to a different model.
        QCOMPARE(model.nodeAt(otherModel.index(theirs)), nullptr);
        QCOMPARE(model.nodeAt(QModelIndex()), nullptr);
        // There is one top-level row and one column, so row 1 and column 1 are both out of range.
        QVERIFY(!model.index(1, 0).isValid());
        QVERIFY(!model.index(0, 1).isValid());
        // An index from another model counts as having no rows here.
        QCOMPARE(model.rowCount(otherModel.index(0, 0)), 0);
    }

    // --- the shipped themes

    void shippedThemesLoadUnderTheTester() {
        // The current folder is saved to check that ProgramFolderAt restores it when its scope
        // ends.
        const std::string before = ProgramFolder();
        {
            // For this block only, the program folder points at PLIMO_DATA, where the shipped
            // themes are read from.
            ProgramFolderAt data(PLIMO_DATA);
            for (ThemeKind kind :
                 {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
                ThemeTree tree{kind};
                ThemeTreeModel model(tree);
                // The tester is held in a unique_ptr so it can be destroyed before the bulk read.
                auto tester = std::make_unique<QAbstractItemModelTester>(
                    &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
                // ReadThemeList fills the top level from the list; every kind must ship at least
                // three themes.
                ReadThemeList(tree);
                QVERIFY(tree.TopLevelCount() >= 3);
                QCOMPARE(model.rowCount(), int(tree.TopLevelCount()));
                // Values themes are not read file by file here; the check below expects them to
                // have rows already after the list is read.
                if (kind != ThemeKind::Values) {
                    // Themes from the list show an expand button before their file is read.
                    for (int row = 0; row < model.rowCount(); ++row) {
                        const QModelIndex theme = model.index(row, 0);
                        QCOMPARE(model.rowCount(theme), 0);
                        QVERIFY(model.hasChildren(theme));
                    }
                    // The tester walks the whole tree after every row: each theme is
                    // emptied again after its reading so that the walks stay short.
                    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i) {
                        ThemeNode* theme = tree.TopLevel(i);
                        QVERIFY(ReadThemeFile(tree, theme));
                        QVERIFY(model.rowCount(model.index(theme)) > 0);
                        VERIFY_MIRRORS(model, tree);
                        tree.DeleteChildren(theme);
                    }
                    // All of them at once, as at start-up.
                    tester.reset();
                    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
                        QVERIFY(ReadThemeFile(tree, tree.TopLevel(i)));
                }
                for (int row = 0; row < model.rowCount(); ++row)
                    QVERIFY(model.rowCount(model.index(row, 0)) > 0);
                VERIFY_MIRRORS(model, tree);

                // A theme whose file is not there stays empty.
                ThemeNode* missing =
                    tree.Insert(nullptr, AttachMode::LastChild, SpaceData{-2, "No such theme", {}},
                                CheckType::TriState);
                QVERIFY(!ReadThemeFile(tree, missing));
                QCOMPARE(model.rowCount(model.index(missing)), 0);
            }
        }
        // Leaving the scope must have restored the original program folder.
        QCOMPARE(ProgramFolder(), before);
    }
};

QTEST_MAIN(ThemeTreeModelStructureTest)
#include "ThemeTreeModelStructureTest.moc"
