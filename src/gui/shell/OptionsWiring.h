#pragma once

#include "core/options/OptionsStore.h"

#include <QObject>
#include <functional>
#include <memory>

namespace plimo {

class MainWindow;
class OptionsWindow;

// The options of the main window: read at its making (the store folder chosen from the
// files), applied to everything that shows them (SetFromOptions) at once and after every
// change, the remembered states read with them and kept when the window closes, and the
// Options window behind "Options..." (Shift+Ctrl+F11). The window holds one line for it.
class OptionsWiring : public QObject {
    Q_OBJECT
public:
    explicit OptionsWiring(MainWindow& window);
    ~OptionsWiring() override;

    OptionsStore& store() { return *m_store; }
    // The remembered states of the window's session (what Options.xml holds).
    RememberedStates states();

    // Applies the options in force to every tree, the code view, the value bar, the comment
    // editor and the hints.
    void setFromOptions();
    // Every widget that shows a remembered state shows the one in force.
    void showStates();

    // The Options window, made on first use.
    OptionsWindow* optionsWindow();
    // Shows it modally (what the command does); replaceable by tests.
    std::function<void(OptionsWindow*)> runWindow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowTrees();

    MainWindow& m_window;
    std::unique_ptr<OptionsStore> m_store;
    ShorthandMode m_shorthands;
    OptionsWindow* m_optionsWindow = nullptr;
};

} // namespace plimo
