/*
 * Keeps a tool tip valid for one panel text. SetPanelText stores the text and tip as properties
 * and, on its first call, installs a filter whose tool tip events are answered by PanelTip, which
 * gives the tip only while the label still shows the stored text.
 */
#include "gui/common/PanelTip.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QVariant>

namespace plimo {

namespace {

constexpr const char* kTipText = "plimoPanelTipText";
constexpr const char* kTip = "plimoPanelTip";

class TipFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* panel = static_cast<QLabel*>(watched);
        const QString tip = PanelTip(panel);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, panel);
        return true;
    }
};

} // namespace

void SetPanelText(QLabel* panel, const QString& text, const QString& tip) {
    if (!panel)
        return;
    // The text property is set just below, so its absence marks a panel that has no filter yet.
    if (!panel->property(kTipText).isValid())
        panel->installEventFilter(new TipFilter(panel));
    panel->setProperty(kTipText, text);
    panel->setProperty(kTip, tip);
    panel->setText(text);
}

QString PanelTip(const QLabel* panel) {
    if (!panel || panel->text() != panel->property(kTipText).toString())
        return {};
    return panel->property(kTip).toString();
}

} // namespace plimo
