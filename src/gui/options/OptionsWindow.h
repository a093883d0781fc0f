#pragma once

#include "core/app/SessionUi.h"
#include "core/options/OptionsStore.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QStatusBar;
class QToolBar;

namespace plimo {

class OptionsInspector;

// The Options window: the property tree over the options in force, "Default", "Save",
// "Reload", the store folder box and "Remove options", and a status bar for errors and
// hints. Every change is in force at once (changed()); only Save writes the files.
class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    // states: the main window's remembered states, written by Save and read by Reload.
    OptionsWindow(OptionsStore& store, std::function<RememberedStates()> states,
                  QWidget* parent = nullptr);

    OptionsInspector* inspector() const { return m_inspector; }
    QComboBox* storeBox() const { return m_storeBox; }
    QStatusBar* statusBar() const { return m_status; }
    QAction* action(const char* name) const;

    void setDefaults();
    void save();
    void reload();
    void removeOptions();
    // Shows the status text; what every failure of the window comes to.
    void showStatus(const QString& text);

    // Moves the store folder to the trash; replaceable by tests.
    std::function<TrashResult(const std::string& path)> moveToTrash;

signals:
    // The options in force changed: they are applied to the program again.
    void changed();
    // The remembered states were read again: the widgets showing them follow.
    void statesReloaded();

protected:
    bool event(QEvent* event) override;

private:
    void buildToolBar();
    void enableFolderActions();

    OptionsStore& m_store;
    std::function<RememberedStates()> m_states;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_storeBox = nullptr;
    OptionsInspector* m_inspector = nullptr;
    QStatusBar* m_status = nullptr;
};

} // namespace plimo
