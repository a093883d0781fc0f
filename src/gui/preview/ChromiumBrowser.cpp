#include "gui/preview/ChromiumBrowser.h"

#include "gui/common/TextCodec.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <cstdlib>
#include <unistd.h>

namespace plimo {

namespace {

// The preview's style element: the one made earlier, else the page's second style sheet
// when it is a style element (the first keeps the page's fixed styles), else a new one in
// front of the page's sheets.
constexpr char kSetStyle[] = R"((function (text) {
  var d = document, style = d.querySelector('style[data-plimo-preview]');
  if (!style) {
    var second = d.styleSheets.length >= 2 ? d.styleSheets[1].ownerNode : null;
    if (second && second.tagName && second.tagName.toLowerCase() === 'style') {
      style = second;
    } else {
      style = d.createElement('style');
      var first = d.styleSheets.length ? d.styleSheets[0].ownerNode : null;
      var head = d.head || d.documentElement;
      if (second) second.parentNode.insertBefore(style, second);
      else if (first && first.parentNode) first.parentNode.insertBefore(style, first);
      else head.insertBefore(style, head.firstChild);
    }
    style.setAttribute('data-plimo-preview', '');
  }
  style.textContent = text;
  return true;
}))";

constexpr char kSetBody[] = R"((function (text) {
  if (!document.body) return false;
  document.body.innerHTML = text;
  return true;
}))";

// The call of a script function on one text, passed as a JSON string: data, not code.
QString CallWith(const char* function, const std::string& text) {
    const QByteArray array =
        QJsonDocument(QJsonArray{FromBytes(text)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(function) + QStringLiteral("(") + QString::fromUtf8(array) +
           QStringLiteral("[0])");
}

// One profile for every preview: kept in memory only, never caching a page, so that a
// reload shows the file as it is on disk now.
QWebEngineProfile* PreviewProfile() {
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        return p;
    }();
    return profile;
}

} // namespace

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

ChromiumBrowser::ChromiumBrowser(QWidget* parent) : SubBrowser(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    m_view->setPage(new QWebEnginePage(PreviewProfile(), m_view));
    // A click gives the page the focus, so that a selection in it can be copied; it is no
    // tab stop.
    m_view->setFocusPolicy(Qt::ClickFocus);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_texts.Opened(); });
    connect(m_view, &QWebEngineView::loadFinished, this, &ChromiumBrowser::loadFinished);
    connect(m_view->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    emit engineFailed();
            });
}

void ChromiumBrowser::open(const QString& path) {
    m_texts.Opened();
    m_view->load(QUrl::fromLocalFile(path));
}

bool ChromiumBrowser::setStyle(const std::string& text) {
    if (!m_texts.SetStyle(text))
        return false;
    applyStyle(text);
    return true;
}

bool ChromiumBrowser::setBody(const std::string& text) {
    if (!m_texts.SetBody(text))
        return false;
    applyBody(text);
    return true;
}

void ChromiumBrowser::copy() {
    m_view->page()->triggerAction(QWebEnginePage::Copy);
}

void ChromiumBrowser::applyStyle(const std::string& text) {
    m_view->page()->runJavaScript(CallWith(kSetStyle, text), QWebEngineScript::ApplicationWorld);
}

void ChromiumBrowser::applyBody(const std::string& text) {
    m_view->page()->runJavaScript(CallWith(kSetBody, text), QWebEngineScript::ApplicationWorld);
}

void ChromiumBrowser::loadFinished(bool ok) {
    // A page that could not be loaded shows the engine's error page; the texts wait for a
    // page that loads.
    if (!ok) {
        emit loaded(false);
        return;
    }
    const PendingTexts::Waiting waiting = m_texts.Loaded();
    if (waiting.Body)
        applyBody(*waiting.Body);
    if (waiting.Style)
        applyStyle(*waiting.Style);
    emit loaded(true);
}

} // namespace plimo
