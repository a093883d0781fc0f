// The theme tree model node by node: what a node shows, its checks forwarded to the core and
// coming back, and its caption edited.
#include "support/ThemeTreeModelChecks.h"

using namespace plimo;
using namespace plimo::test;
using namespace plimo::theme_tree_model_checks;

using plimo::test::World;

// Qt Test fixture: each private slot is one test, and a slot whose name ends in _data supplies the
// rows for the slot of the same name without that suffix.
class ThemeTreeModelNodeTest : public QObject {
    Q_OBJECT
private slots:
    // --- what a node shows

    void marksColorsAndFlagsFollowTheKind_data() {
        // The enums go into int columns so the table needs no registered metatypes; the test body
        // casts them back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<int>("foreground");
        // row() adds one data row; mark is the expected CheckStateRole value, and an invalid
        // QVariant there means the node has no check state at all.
        auto row = [](const char* name, ThemeKind kind, CheckType type, CheckState state,
                      QVariant mark, Foreground foreground) {
            QTest::newRow(name) << int(kind) << int(type) << int(state) << mark << int(foreground);
        };
        // none is an invalid QVariant: an item with CheckType::None must return nothing for
        // CheckStateRole, not Qt::Unchecked.
        const QVariant none;
        const QVariant unchecked(int(Qt::Unchecked));
        const QVariant checked(int(Qt::Checked));
        const QVariant partly(int(Qt::PartiallyChecked));
        // Only CheckBox rows expect a foreground colour: SelectorColor under Selectors,
        // PropertyColor under Properties and Values. TriState, RadioButton and None rows expect
        // none, and the Mixed state is expected to read as Qt::PartiallyChecked.
        row("selector group, mixed", ThemeKind::Selectors, CheckType::TriState, CheckState::Mixed,
            partly, NoColor);
        row("selector, checked", ThemeKind::Selectors, CheckType::CheckBox, CheckState::Checked,
            checked, SelectorColor);
        row("selector tree, plain item", ThemeKind::Selectors, CheckType::None,
            CheckState::Unchecked, none, NoColor);
        row("property group, unchecked", ThemeKind::Properties, CheckType::TriState,
            CheckState::Unchecked, unchecked, NoColor);
        row("property, unchecked", ThemeKind::Properties, CheckType::CheckBox,
            CheckState::Unchecked, unchecked, PropertyColor);
        row("property value, marked", ThemeKind::Properties, CheckType::RadioButton,
            CheckState::Checked, checked, NoColor);
        row("property tree, plain item", ThemeKind::Properties, CheckType::None,
            CheckState::Unchecked, none, NoColor);
        row("value-set property, checked", ThemeKind::Values, CheckType::CheckBox,
            CheckState::Checked, checked, PropertyColor);
        row("value-set value, unmarked", ThemeKind::Values, CheckType::RadioButton,
            CheckState::Unchecked, unchecked, NoColor);
        row("value-set group, checked", ThemeKind::Values, CheckType::TriState, CheckState::Checked,
            checked, NoColor);
    }
    void marksColorsAndFlagsFollowTheKind() {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QVariant, mark);
        QFETCH(int, foreground);
        // Each row builds its own tree of the row's kind, so the colour rule is checked separately
        // for every kind.
        ThemeTree tree{ThemeKind(kind)};
        ThemeTreeModel model(tree);
        // While it lives, the tester checks the model's index and signal rules after each change
        // and fails the test through QtTest on any breach.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A single item under a theme. Its check type comes from the row, and its state is set on
        // the tree directly rather than through the model.
        ThemeNode* node = Add(tree, Theme(tree, "Basic"), "item", CheckType(type));
        tree.SetState(node, CheckState(state));
        const QModelIndex at = model.index(node);

        QCOMPARE(at.data(Qt::CheckStateRole), mark);
        QCOMPARE(at.data(ThemeTreeModel::CheckTypeRole).toInt(), type);
        const ThemeTreeColors colors;
        // The expected colour comes from a default ThemeTreeColors, so the test holds whatever the
        // defaults are.
        const QVariant expected = foreground == SelectorColor   ? QVariant(colors.selector)
                                  : foreground == PropertyColor ? QVariant(colors.property)
                                                                : QVariant();
        QCOMPARE(at.data(Qt::ForegroundRole), expected);
        // The delegate paints the caption with the brush it makes of the color.
        if (expected.isValid())
            QCOMPARE(qvariant_cast<QBrush>(at.data(Qt::ForegroundRole)).color(),
                     expected.value<QColor>());

        const Qt::ItemFlags flags = model.flags(at);
        // Only items with a check type are user-checkable. Qt's own tristate flags are never set,
        // so a mixed state can only come from the tree.
        QCOMPARE(flags.testFlag(Qt::ItemIsUserCheckable), CheckType(type) != CheckType::None);
        QVERIFY(!flags.testFlag(Qt::ItemIsAutoTristate));
        QVERIFY(!flags.testFlag(Qt::ItemIsUserTristate));
        // Every node, whatever its kind, must be selectable, enabled, editable, draggable and a
        // drop target; the number of a missing flag is printed on failure.
        for (Qt::ItemFlag flag : {Qt::ItemIsSelectable, Qt::ItemIsEnabled, Qt::ItemIsEditable,
                                  Qt::ItemIsDragEnabled, Qt::ItemIsDropEnabled})
            QVERIFY2(flags.testFlag(flag), qPrintable(QString::number(flag)));
        QVERIFY(
            model.flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled)); // drops at the top level
    }

    // DisplayRole and EditRole both give the caption. ValuesRole gives Data.Values and is empty
    // for a theme that has none. NodePointerRole gives the node's address as a quintptr.
    void captionValuesAndNodeAreShown() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* theme = Theme(tree, "Typography");
        ThemeNode* font = Item(tree, theme, "font-family");
        font->Data.Values = "Font families";
        // These bytes are not valid UTF-8. Below, the caption is expected to be shown as the same
        // text as its UTF-8 form, while the UTF-8 caption next to it is read as it is.
        ThemeNode* latin1 = Value(tree, font, "Caf\xE9 Sans"); // from a Latin-1 theme file
        ThemeNode* utf8 = Value(tree, font, "\xC3\x89tude");

        const QModelIndex at = model.index(font);
        QCOMPARE(at.data().toString(), QString("font-family"));
        QCOMPARE(at.data(Qt::EditRole).toString(), QString("font-family"));
        QCOMPARE(at.data(ThemeTreeModel::ValuesRole).toString(), QString("Font families"));
        QCOMPARE(model.index(theme).data(ThemeTreeModel::ValuesRole).toString(), QString());
        // The address round-trip lets a view or delegate get the node back from an index.
        QCOMPARE(at.data(ThemeTreeModel::NodePointerRole).value<quintptr>(), quintptr(font));
        QCOMPARE(model.index(latin1).data().toString(), QString::fromUtf8("Caf\xC3\xA9 Sans"));
        QCOMPARE(model.index(utf8).data().toString(), QString::fromUtf8("\xC3\x89tude"));
    }

    // -2 marks an image not yet worked out. Without a lookup it is returned unchanged. With one,
    // the answer is stored in Data.ImageIndex, and a stored value other than -2 is returned
    // without asking again.
    void imagesAreWorkedOutOnDisplayWithALookup() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        ThemeNode* color = Item(tree, Theme(tree, "Basic"), "color");
        // margin is a sibling of color under the same theme; the lookup gives -1 for it, not an
        // image.
        ThemeNode* margin = Item(tree, color->Parent(), "margin");
        QCOMPARE(model.index(color).data(ThemeTreeModel::ImageIndexRole).toInt(), -2);

        Icons icons;
        model.setIconLookup(&icons);
        QCOMPARE(model.index(color).data(ThemeTreeModel::ImageIndexRole).toInt(), 7);
        QCOMPARE(color->Data.ImageIndex, 7); // kept for the next display
        QCOMPARE(model.index(margin).data(ThemeTreeModel::ImageIndexRole).toInt(), -1);
        margin->Data.ImageIndex = 3; // worked out before: not looked up again
        QCOMPARE(model.index(margin).data(ThemeTreeModel::ImageIndexRole).toInt(), 3);
    }

    // --- checks: the model forwards, the core decides, the tree's events come back

    void propertyChecksChangeTheRuleAndComeBack() {
        // The world's session owns the trees. Watch gives a model over the tree of that kind whose
        // check requests reach the session's core and are counted in checkRequests.
        World w;
        ThemeTree& space = w.session.SpaceTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        ThemeNode* theme = Theme(space, "Basic");
        ThemeNode* text = Group(space, theme, "Text");
        ThemeNode* color = Item(space, text, "color");
        ThemeNode* red = Value(space, color, "red");
        Value(space, color, "blue");
        ThemeNode* weight = Item(space, text, "font-weight");
        ThemeNode* bold = Value(space, weight, "bold");
        Value(space, weight, "normal");
        ThemeNode* box = Group(space, theme, "Box");
        ThemeNode* margin = Item(space, box, "margin");
        Value(space, margin, "0");
        Value(space, margin, "auto");

        // Loading a style with one rule runs the synchronisation, which marks the tree from the
        // rule's declarations.
        ProjectItem* style = w.Style("a { color: red }");
        ProjectItem* rule = RuleNamed(style, "a");
        QVERIFY(rule);
        // The synchronisation marks what the rule holds.
        QCOMPARE(Mark(model, color), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, red), QVariant(int(Qt::Checked)));
        // A group is partly checked when some of its items are: in Text, color is checked and
        // font-weight is not. Box has no checked item.
        QCOMPARE(Mark(model, text), QVariant(int(Qt::PartiallyChecked)));
        QCOMPARE(Mark(model, box), QVariant(int(Qt::Unchecked)));
        // ... and the property document theme lists it.
        ThemeNode* document = TopLevel(space, "style1.css");
        QVERIFY(document);
        QVERIFY(model.index(document).isValid());
        // After the document theme is added, the model must still mirror the space tree.
        VERIFY_MIRRORS(model, space);

        // The spy collects dataChanged so Announced can confirm that both the toggled node and its
        // group were repainted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Checking margin appends its declaration after the existing one, with 0, the first of
        // margin's values.
        QVERIFY(model.setData(model.index(margin), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(Declarations(rule), "color: red; margin: 0;");
        QCOMPARE(Mark(model, margin), QVariant(int(Qt::Checked)));
        // margin is Box's only item, so Box goes from Unchecked straight to Checked.
        QCOMPARE(Mark(model, box), QVariant(int(Qt::Checked)));
        QVERIFY(Announced(changed, model.index(margin)));
        QVERIFY(Announced(changed, model.index(box)));

        changed.clear();
        // Unchecking color removes its declaration, which leaves Text with no checked item.
        QVERIFY(model.setData(model.index(color), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(Declarations(rule), "margin: 0;");
        QCOMPARE(Mark(model, color), QVariant(int(Qt::Unchecked)));
        QCOMPARE(Mark(model, text), QVariant(int(Qt::Unchecked)));
        QVERIFY(Announced(changed, model.index(text)));

        // Marking a value sets its property, adding the declaration.
        QVERIFY(model.setData(model.index(bold), Qt::Checked, Qt::CheckStateRole));
        // The new declaration is appended at the end, after margin.
        QCOMPARE(Declarations(rule), "margin: 0; font-weight: bold;");
        QCOMPARE(Mark(model, weight), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, bold), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, text), QVariant(int(Qt::PartiallyChecked)));

        // A click on a mixed group checks it: the hidden declaration comes back as it was.
        QVERIFY(model.setData(model.index(text), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(Declarations(rule), "color: red; margin: 0; font-weight: bold;");
        QCOMPARE(Mark(model, text), QVariant(int(Qt::Checked)));
        // The theme becomes Checked because both of its groups now are.
        QCOMPARE(Mark(model, theme), QVariant(int(Qt::Checked)));
        VERIFY_MIRRORS(model, space);
        // The UI stub counts calls it did not expect; there must be none.
        QCOMPARE(w.ui.unexpected, 0);
    }

    // In the selector tree, checking a selector adds it to the style's rule and unchecking it
    // removes it.
    void selectorChecksAddAndHideRules() {
        World w;
        ThemeTree& selectors = w.session.SelectorTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Selectors);
        ThemeNode* links = Group(selectors, Theme(selectors, "Basic"), "Links");
        ThemeNode* a = Item(selectors, links, "a");
        ThemeNode* hover = Item(selectors, links, "a:hover");

        ProjectItem* style = w.Style("a { color: red }");
        QCOMPARE(Mark(model, a), QVariant(int(Qt::Checked)));
        // Links is partly checked because a is in the style and a:hover is not.
        QCOMPARE(Mark(model, links), QVariant(int(Qt::PartiallyChecked)));

        QVERIFY(model.setData(model.index(hover), Qt::Checked, Qt::CheckStateRole));
        // Rules lists the style's selectors; the newly checked selector is appended after a.
        QCOMPARE(Rules(style), "a, a:hover");
        QCOMPARE(Mark(model, hover), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, links), QVariant(int(Qt::Checked)));

        // Unchecking a leaves only a:hover, and a's mark clears.
        QVERIFY(model.setData(model.index(a), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(Rules(style), "a:hover");
        QCOMPARE(Mark(model, a), QVariant(int(Qt::Unchecked)));
        // The new rule went into the selector document theme too.
        ThemeNode* document = TopLevel(selectors, "style1.css");
        QVERIFY(document);
        VERIFY_MIRRORS(model, selectors);
        QCOMPARE(w.ui.unexpected, 0);
    }

    void refusedChecksReportFalseAndChangeNothing() {
        World w;
        ThemeTree& space = w.session.SpaceTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        ThemeNode* theme = Theme(space, "Basic");
        ThemeNode* color = Item(space, theme, "color");
        ThemeNode* red = Value(space, color, "red");
        ThemeNode* note = Add(space, theme, "note", CheckType::None);
        ProjectItem* style = w.Style("a { color: red }");
        ProjectItem* rule = RuleNamed(style, "a");

        // A radio button is not unmarked by a click; the core refuses.
        QVERIFY(!model.setData(model.index(red), Qt::Unchecked, Qt::CheckStateRole));
        // The refused radio request still reached the core once.
        QCOMPARE(w.checkRequests, 1);
        // A plain item has no mark to set: the request does not reach the core.
        QVERIFY(!model.setData(model.index(note), Qt::Checked, Qt::CheckStateRole));
        // An invalid value for CheckStateRole is also turned away before the core; the count
        // staying at 1 shows that neither of these calls got through.
        QVERIFY(!model.setData(model.index(color), QVariant(), Qt::CheckStateRole));
        QCOMPARE(w.checkRequests, 1);
        QCOMPARE(Declarations(rule), "color: red;");
        QCOMPARE(Mark(model, red), QVariant(int(Qt::Checked)));

        // Without a hook nothing is taken.
        ThemeTreeModel bare(space);
        QVERIFY(!bare.setData(bare.index(color), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!bare.setData(bare.index(color), "margin", Qt::EditRole));
        QVERIFY(!bare.setData(bare.index(color), "margin", Qt::DisplayRole));
        QCOMPARE(Declarations(rule), "color: red;");
        QCOMPARE(color->Caption(), "color");
    }

    // --- the caption editor

    void captionEditsReachTheCoreEncodedLikeTheCaption_data() {
        // caption is the node's stored bytes, typed is the editor's QString, and received is the
        // exact bytes the caption hook must get.
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("received");
        // The surrounding spaces reach the hook untouched; trimming is left to the core.
        QTest::newRow("ascii") << QByteArray("colr") << QString("  color ")
                               << QByteArray("  color ");
        // With a UTF-8 caption, the edited text is sent as UTF-8.
        QTest::newRow("utf-8 caption")
            << QByteArray("\xC3\xA9t\xC3\xA9") << QString::fromUtf8("\xC3\xA9t\xC3\xA9 2")
            << QByteArray("\xC3\xA9t\xC3\xA9 2");
        // With a Latin-1 caption, typed text that fits Latin-1 is sent back as Latin-1, matching
        // the caption's encoding.
        QTest::newRow("latin-1 caption")
            << QByteArray("Caf\xE9") << QString::fromUtf8("Caf\xC3\xA9 Sans")
            << QByteArray("Caf\xE9 Sans");
        // When the typed text holds a character that Latin-1 lacks, the hook receives UTF-8
        // instead.
        QTest::newRow("latin-1 caption, text beyond latin-1")
            << QByteArray("Caf\xE9") << QString::fromUtf8("Caf\xC3\xA9 \xE2\x86\x92")
            << QByteArray("Caf\xC3\xA9 \xE2\x86\x92");
    }
    void captionEditsReachTheCoreEncodedLikeTheCaption() {
        QFETCH(QByteArray, caption);
        QFETCH(QString, typed);
        QFETCH(QByteArray, received);
        World w;
        ThemeTree& space = w.session.SpaceTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        // The caption bytes are stored as given, in whichever encoding the row uses.
        ThemeNode* node = Item(space, Theme(space, "Basic"), caption.toStdString());
        std::string got;
        ThemeNode* gotNode = nullptr;
        // The hook records what it received and passes it on to EndCaptionEdit; the last argument
        // says whether the text differs from the current caption.
        model.setCaptionHook([&](ThemeNode* edited, const std::string& text) {
            gotNode = edited;
            got = text;
            EndCaptionEdit(w.session, ThemeKind::Properties, edited, text,
                           text != edited->Caption());
        });
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // setData returns true once the hook has taken the edit.
        QVERIFY(model.setData(model.index(node), typed, Qt::EditRole));
        QCOMPARE(gotNode, node);
        QCOMPARE(QByteArray::fromStdString(got), received);
        // The core trims and takes the caption; the view hears of it.
        QCOMPARE(QByteArray::fromStdString(node->Caption()), received.trimmed());
        // For every encoding, the display reads the stored bytes back as the same text that was
        // typed, trimmed.
        QCOMPARE(model.index(node).data().toString(), typed.trimmed());
        QVERIFY(Announced(changed, model.index(node)));
    }
};

QTEST_MAIN(ThemeTreeModelNodeTest)
#include "ThemeTreeModelNodeTest.moc"
