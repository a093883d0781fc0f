#pragma once

#include "gui/common/TreeColors.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QTimer;

namespace plimo {

// A hint window of the program's own: a rectangle outlined in the text color on the hint
// color, the text word-wrapped 3 pixels from the left and 2 from the top, taken as it is
// (an "&" is no mnemonic).
class ColorHint : public QWidget {
    Q_OBJECT
public:
    explicit ColorHint(QWidget* parent = nullptr);

    void setColors(const TreeColors& colors);
    const TreeColors& colors() const { return m_colors; }
    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // Shown with its top left corner at a place on the screen (moved inside the screen).
    void showAt(const QPoint& globalPos);

    QSize sizeHint() const override;

    static constexpr int kLeft = 3;
    static constexpr int kTop = 2;
    // Long hints wrap at this width.
    static constexpr int kMaxTextWidth = 480;

protected:
    void paintEvent(QPaintEvent* event) override;

    // The text drawn; its first nameLength() characters take nameColor().
    virtual QString shownText() const { return m_text; }
    virtual int nameLength() const { return 0; }
    virtual QColor nameColor() const { return textColor(); }
    QColor textColor() const;

private:
    QSize TextSize() const;

    TreeColors m_colors;
    QString m_text;
};

// The hint of a declaration button: the property name (the text before the first ":") in
// the property color, the rest as a plain hint; without a ":" all of it in that color.
class PropertyHint : public ColorHint {
    Q_OBJECT
public:
    using ColorHint::ColorHint;

protected:
    int nameLength() const override;
    QColor nameColor() const override { return colors().PropertyColor; }
};

// The hint of a selector button: only the text before the first " -", in the selector
// color; without a " -" all of it.
class SelectorHint : public ColorHint {
    Q_OBJECT
public:
    using ColorHint::ColorHint;

protected:
    QString shownText() const override;
    int nameLength() const override { return int(shownText().size()); }
    QColor nameColor() const override { return colors().SelectorColor; }
};

// Shows the program's hint windows in place of the desktop's tool tips for the buttons of
// tool bars: buttons of "SelectorsToolbar" get a SelectorHint, of "PropertiesToolbar" a
// PropertyHint, of any other tool bar a ColorHint. Other controls keep their own tool tips
// (the trees draw theirs). The hint goes when the pointer leaves the button, on a click or
// a key, and after 10 seconds.
class HintWindows : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, Color, Property, Selector };

    // The hint windows belong to owner; the filter watches the whole application.
    explicit HintWindows(QWidget* owner);
    ~HintWindows() override;

    void setColors(const TreeColors& colors);
    // Which hint window a widget gets.
    static Kind KindFor(const QWidget* widget);
    // The window showing now (nullptr when none is).
    ColorHint* shown() const;
    // Shows the hint of a widget at a place on the screen; false for widgets that keep the
    // desktop's tool tip.
    bool showHint(QWidget* widget, const QPoint& globalPos);
    void hideHint();

    static constexpr int kHidePause = 10000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColorHint* WindowOf(Kind kind);

    QPointer<QWidget> m_owner;
    TreeColors m_colors;
    QPointer<ColorHint> m_windows[3];
    QPointer<ColorHint> m_shown;
    QPointer<QWidget> m_target;
    QTimer* m_hideTimer = nullptr;
};

} // namespace plimo
