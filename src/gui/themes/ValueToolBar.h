#pragma once

#include "core/app/ProjectCommands.h"

#include <QIcon>
#include <QToolBar>
#include <functional>

class QLineEdit;
class QToolButton;

namespace plimo {

class Session;
class ValueSpinBox;

// The tool bar of the Values page: the active rule's selector, the active declaration's
// property and value. Typing edits the project at once; the texts follow the active items.
class ValueToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit ValueToolBar(Session& session, QWidget* parent = nullptr);

    // The image of an image index (-1: none); the named icon "property" stands in for a
    // declaration without an image of its own.
    void setImageSource(std::function<QIcon(int)> images, std::function<QIcon()> propertyIcon);
    // Shows the session's value bar texts and the active items' images.
    void refresh();
    void focusBox(ValueBox box);

    QLineEdit* selectorEdit() const { return m_selectorEdit; }
    QLineEdit* propertyEdit() const { return m_propertyEdit; }
    ValueSpinBox* valueEdit() const { return m_valueEdit; }
    QToolButton* selectorButton() const { return m_selectorButton; }
    QToolButton* propertyButton() const { return m_propertyButton; }

signals:
    // The buttons before the boxes: the window shows that page and focuses its tree.
    void selectorsRequested();
    void propertiesRequested();
    // A message for the status bar (a value the arrows cannot step).
    void message(const QString& text);

private:
    void refreshImages();
    QIcon imageOf(int index) const;

    Session& m_session;
    QToolButton* m_selectorButton = nullptr;
    QLineEdit* m_selectorEdit = nullptr;
    QToolButton* m_propertyButton = nullptr;
    QLineEdit* m_propertyEdit = nullptr;
    ValueSpinBox* m_valueEdit = nullptr;
    std::function<QIcon(int)> m_images;
    std::function<QIcon()> m_propertyIcon;
    bool m_questionAsked = false;
};

} // namespace plimo
