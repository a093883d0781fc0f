#include "gui/preview/BasicBrowser.h"

#include "core/code/PreviewPage.h"
#include "core/engine/StringUtils.h"
#include "gui/common/PathText.h"
#include "gui/common/TextCodec.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <ios>

namespace plimo {

BasicBrowser::BasicBrowser(QWidget* parent) : SubBrowser(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QTextBrowser(this);
    // A click gives the page the focus, so that a selection in it can be copied; it is no
    // tab stop.
    m_view->setFocusPolicy(Qt::ClickFocus);
    // The preview shows a page; following its links would leave it.
    m_view->setOpenLinks(false);
    layout->addWidget(m_view);
}

void BasicBrowser::open(const QString& path) {
    try {
        m_page = ReadFileText(PathBytes(path));
    } catch (const std::ios_base::failure&) {
        m_page.clear();
    }
    // Images and the like are found beside the page.
    m_view->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + "/"));
    show();
    emit loaded(!m_page.empty());
}

bool BasicBrowser::setStyle(const std::string& text) {
    m_style = text;
    show();
    return true;
}

bool BasicBrowser::setBody(const std::string& text) {
    m_body = text;
    show();
    return true;
}

void BasicBrowser::copy() {
    m_view->copy();
}

void BasicBrowser::show() {
    m_view->setHtml(FromBytes(ComposePreviewPage(m_page, m_style, m_body)));
}

} // namespace plimo
