#include "gui/desktop/dialogs/MediaDialog.h"

#include "gui/desktop/dialogs/DialogButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace plimo {

MediaDialog::MediaDialog(QWidget* parent, const QString& initial, const QString& okCaption,
                         MediaIconSource icons)
    : QDialog(parent), m_icons(std::move(icons)) {
    setWindowTitle(QStringLiteral("Media"));
    setModal(true);

    m_box = new QComboBox(this);
    m_box->setObjectName(QStringLiteral("mediaBox"));
    m_box->setEditable(true);
    // Typed text is the answer; it must not pile up in the list of media types.
    m_box->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: a completer would finish "@media p" as "@media print"
    // and give "@media PRINT" the list's case. The list is one arrow key away.
    m_box->setCompleter(nullptr);
    m_box->setMinimumContentsLength(28);
    m_box->addItems(mediaEntries());
    // An entry of the list keeps its icon beside the box; any other text is shown as given.
    if (int at = m_box->findText(initial); at >= 0)
        m_box->setCurrentIndex(at);
    else {
        m_box->setCurrentIndex(-1);
        m_box->setEditText(initial);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_box);
    layout->addWidget(MakeOkCancel(this, okCaption));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

const QStringList& MediaDialog::mediaEntries() {
    static const QStringList entries = {
        QStringLiteral("@media all"), QStringLiteral("@media aural"),
        QStringLiteral("@media braille"), QStringLiteral("@media embossed"),
        QStringLiteral("@media handheld"), QStringLiteral("@media print"),
        QStringLiteral("@media projection"), QStringLiteral("@media screen"),
        QStringLiteral("@media tty"), QStringLiteral("@media tv"),
        // The queries today's sheets are written with most.
        QStringLiteral("@media (max-width: 600px)"),
        QStringLiteral("@media (prefers-color-scheme: dark)"),
        QStringLiteral("@media (prefers-reduced-motion: reduce)")};
    return entries;
}

QString MediaDialog::text() const {
    return m_box->currentText();
}

void MediaDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown)
        FirstShow();
    m_shown = true;
}

void MediaDialog::FirstShow() {
    if (m_icons)
        for (int i = 0; i < m_box->count(); ++i)
            m_box->setItemIcon(i, m_icons(m_box->itemText(i).toStdString()));
    if (m_box->currentText().isEmpty()) {
        m_box->setCurrentIndex(0);
        m_box->setEditText(m_box->itemText(0));
    }
    m_box->setFocus(Qt::ActiveWindowFocusReason);
    // Typing replaces the proposed text at once.
    m_box->lineEdit()->selectAll();
}

} // namespace plimo
