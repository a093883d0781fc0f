#pragma once

#include <QJsonDocument>
#include <QSignalSpy>
#include <QString>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>

// Reads a page's state back through a script of its own world: waits on the script's
// answer (never a sleep) and gives it as a JSON text, "" when none came.
inline QString Probe(QWebEngineView* view, const QString& expression) {
    QVariant answer;
    bool done = false;
    view->page()->runJavaScript(QStringLiteral("JSON.stringify(%1)").arg(expression),
                                QWebEngineScript::UserWorld, [&](const QVariant& value) {
                                    answer = value;
                                    done = true;
                                });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return QString();
    return answer.toString();
}

// A script value as JSON text, to compare with what Probe gives.
inline QString Json(const QString& text) {
    return QString::fromUtf8(
               QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}
