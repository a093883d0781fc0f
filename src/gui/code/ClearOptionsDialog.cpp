/*
 * Builds the non-modal clean-up options dialog, in which every check box and radio button is made
 * over a field of CleanOptions or FormatSettings and writes that field as soon as it toggles. Each
 * control's object name is the name of its setting, so showSettings, box and radio find controls
 * by those names through findChild. Only the two case boxes also emit formatChanged. showCentred
 * places the dialog over its owner's window only when it is not yet shown.
 */
#include "gui/code/ClearOptionsDialog.h"

#include "core/code/CodeToolSettings.h"
#include "core/project/FormatSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The group gets a vertical layout at once, so callers add their controls through group->layout().
QGroupBox* Group(const char* title, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    new QVBoxLayout(group);
    return group;
}

} // namespace

ClearOptionsDialog::ClearOptionsDialog(CleanOptions& clean, FormatSettings& format, QWidget* parent)
    : QDialog(parent), m_clean(clean), m_format(format) {
    setObjectName(QStringLiteral("ClearOptionsForm"));
    setWindowTitle(QStringLiteral("Clear Options"));
    setModal(false);

    // The state pointer aims into m_clean or m_format, which the dialog refers to for its whole
    // life. With writerSetting set, formatChanged is emitted after the field is written.
    const auto addBox = [this](QGroupBox* group, const char* name, const char* caption, bool* state,
                               bool writerSetting = false) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), group);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(*state);
        group->layout()->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, state, writerSetting](bool on) {
            *state = on;
            if (writerSetting)
                emit formatChanged();
        });
        return box;
    };

    QGroupBox* type = Group("Type", this);
    addBox(type, "TypeHTML", "HTML", &m_clean.TypeHTML);
    addBox(type, "TypeXHTML", "XHTML", &m_clean.TypeXHTML);
    addBox(type, "TypeXML", "XML", &m_clean.TypeXML);

    QGroupBox* declaration = Group("Declaration", this);
    const struct {
        const char* name;
        const char* caption;
        DocTypeChoice choice;
    } doctypes[] = {{"RadioButton1", "Omit", DocTypeChoice::Omit},
                    {"RadioButton2", "Auto", DocTypeChoice::Auto},
                    {"RadioButton3", "Strict", DocTypeChoice::Strict},
                    {"RadioButton4", "Transitional", DocTypeChoice::Transitional}};
    for (const auto& d : doctypes) {
        auto* radio = new QRadioButton(QString::fromLatin1(d.caption), declaration);
        radio->setObjectName(QString::fromLatin1(d.name));
        // When DocType matches none of the four choices, no button starts checked.
        radio->setChecked(m_clean.DocType == d.choice);
        declaration->layout()->addWidget(radio);
        // Only a click chooses; the buttons of one group uncheck each other.
        const DocTypeChoice choice = d.choice;
        // A click fires toggled on both the button that turns off and the one that turns on; only
        // the one that turns on writes, so DocType changes once.
        connect(radio, &QRadioButton::toggled, this, [this, choice](bool on) {
            if (on)
                m_clean.DocType = choice;
        });
    }

    QGroupBox* cleanGroup = Group("Clean", this);
    addBox(cleanGroup, "CleanupHTMLviaCSS", "Clean up HTML via CSS", &m_clean.CleanupHTMLviaCSS);
    addBox(cleanGroup, "CleanFromMSWordStuff", "Clean from MS Word stuff",
           &m_clean.CleanFromMSWordStuff);
    addBox(cleanGroup, "MergeDIVtags", "Merge DIV tags", &m_clean.MergeDIVtags);

    QGroupBox* drop = Group("Drop", this);
    addBox(drop, "DropEmptyParagraphs", "Drop empty P tags", &m_clean.DropEmptyParagraphs);
    QCheckBox* fontTags = addBox(drop, "DropFONTandCENTERtags", "Drop FONT and CENTER tags",
                                 &m_clean.DropFONTandCENTERtags);
    fontTags->setToolTip(QStringLiteral(
        "Remembered only: the clean-up library has no option to drop FONT and CENTER tags"));
    addBox(drop, "DropComments", "Drop comments", &m_clean.DropComments);
    addBox(drop, "EscapeCDATA", "Escape CDATA", &m_clean.EscapeCDATA);

    QGroupBox* caseGroup = Group("Case", this);
    addBox(caseGroup, "UppercaseSelectors", "Uppercase selectors", &m_format.UppercaseSelectors,
           true);
    // This object name has to be exactly the string showSettings looks up, or the box is never
    // refreshed.
    addBox(caseGroup, "UppercasePropirties", "Uppercase properties", &m_format.UppercaseProperties,
           true);

    QGroupBox* fix = Group("Fix", this);
    addBox(fix, "FixURI", "Fix URI by %", &m_clean.FixURI);
    addBox(fix, "FixBackslash", "Fix \"\\\" backslash", &m_clean.FixBackslash);

    auto* grid = new QGridLayout(this);
    grid->addWidget(type, 0, 0);
    grid->addWidget(declaration, 1, 0);
    grid->addWidget(cleanGroup, 0, 1);
    grid->addWidget(drop, 1, 1);
    grid->addWidget(caseGroup, 0, 2);
    grid->addWidget(fix, 1, 2);
    // Keeps a short group's controls at its top instead of spreading them over the height of the
    // grid row.
    for (QGroupBox* group : {type, declaration, cleanGroup, drop, caseGroup, fix})
        group->layout()->setAlignment(Qt::AlignTop);
    // The dialog takes the layout's size hint and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

// setChecked emits toggled only on a real change. The handler then writes back the value just
// read, and a case box also emits formatChanged.
void ClearOptionsDialog::showSettings() {
    const struct {
        const char* name;
        bool state;
    } boxes[] = {{"TypeHTML", m_clean.TypeHTML},
                 {"TypeXHTML", m_clean.TypeXHTML},
                 {"TypeXML", m_clean.TypeXML},
                 {"CleanupHTMLviaCSS", m_clean.CleanupHTMLviaCSS},
                 {"CleanFromMSWordStuff", m_clean.CleanFromMSWordStuff},
                 {"MergeDIVtags", m_clean.MergeDIVtags},
                 {"DropEmptyParagraphs", m_clean.DropEmptyParagraphs},
                 {"DropFONTandCENTERtags", m_clean.DropFONTandCENTERtags},
                 {"DropComments", m_clean.DropComments},
                 {"EscapeCDATA", m_clean.EscapeCDATA},
                 {"UppercaseSelectors", m_format.UppercaseSelectors},
                 {"UppercasePropirties", m_format.UppercaseProperties},
                 {"FixURI", m_clean.FixURI},
                 {"FixBackslash", m_clean.FixBackslash}};
    for (const auto& b : boxes)
        if (QCheckBox* check = box(QString::fromLatin1(b.name)))
            check->setChecked(b.state);
    // In the order of the names RadioButton1 to RadioButton4 from the constructor: for i = 2 the
    // name is "RadioButton3", which stands for Strict.
    const DocTypeChoice choices[] = {DocTypeChoice::Omit, DocTypeChoice::Auto,
                                     DocTypeChoice::Strict, DocTypeChoice::Transitional};
    // The buttons of one group are exclusive, so checking the matching one unchecks the others.
    for (int i = 0; i < 4; ++i)
        if (QRadioButton* button = radio(QStringLiteral("RadioButton%1").arg(i + 1)))
            button->setChecked(m_clean.DocType == choices[i]);
}

void ClearOptionsDialog::showCentred() {
    // An open dialog keeps the place it already has; only a hidden one is sized and moved.
    if (!isVisible()) {
        adjustSize();
        if (QWidget* owner = parentWidget()) {
            const QRect frame = owner->window()->frameGeometry();
            // rect() is in the dialog's own coordinates. A frame centred at (500,400) and a dialog
            // 300 by 200 (centre near (150,100)) give a top-left of about (350,300).
            move(frame.center() - rect().center());
        }
    }
    show();
    raise();
    activateWindow();
}

// Returns null when no child has that name; the search goes through all descendants, so the
// controls inside the group boxes are found.
QCheckBox* ClearOptionsDialog::box(const QString& name) const {
    return findChild<QCheckBox*>(name);
}

QRadioButton* ClearOptionsDialog::radio(const QString& name) const {
    return findChild<QRadioButton*>(name);
}

} // namespace plimo
