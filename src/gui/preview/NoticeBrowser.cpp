/*
 * Shows a warning icon and a rich-text notice that Chromium cannot run, with the reason when one
 * is given, in place of the Chromium browser. Its browser operations do nothing and report
 * success.
 */
#include "gui/preview/NoticeBrowser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace plimo {

NoticeBrowser::NoticeBrowser(QWidget* parent, const QString& reason) : SubBrowser(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("NoticeText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    // The reason is HTML-escaped because the label shows rich text. An empty reason ends the first
    // sentence with "."; a reason "no helper" makes it "is not available: no helper".
    const QString why =
        reason.isEmpty() ? QString() : QStringLiteral(": ") + reason.toHtmlEscaped();
    text->setText(QStringLiteral("<b>Chromium</b> (Qt WebEngine) is not available%1<br>"
                                 "It is necessary to install the Qt WebEngine library of your "
                                 "system (Debian: libqt6webenginewidgets6) and to let it start; "
                                 "the \"Basic\" browser shows the preview meanwhile.<br>"
                                 "After that restart Plimo CSS editor.")
                      .arg(reason.isEmpty() ? QStringLiteral(".") : why));
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(picture);
    layout->addWidget(text, 1);
}

} // namespace plimo
