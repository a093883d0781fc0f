#pragma once

#include "core/app/Session.h"

namespace plimo {

// Makes the theme trees follow the project: a new active style syncs both trees, a
// new active rule the property tree; while the project tree has the input focus a new
// active rule or declaration refills the value bar; start tags of documents read from
// their files fill the documents' selector themes. The session keeps the ThemeIndex and
// the project listener made here. Calling it again for the same session does nothing.
void ConnectThemes(Session& session);

// The synchronisations with theme checks held off meanwhile.
void SyncSelectorThemes(Session& session);
void SyncPropertyThemes(Session& session);
// The value-set marks follow the value box, while the Sets page is showing.
void SyncValueThemes(Session& session);
// The value bar shows the active rule and declaration, wherever the input focus is. A
// question may move the project's focus while the bar is not following (its box had the
// focus); typing on in the bar must then act on the item focused now, not on the old one.
void RefillValueBar(Session& session);

// Holds back the syncs that the project's hooks would run, while a command changes the
// project step by step; each sync held back (or requested) runs once when the outermost
// hold ends: the selector tree first, then the property tree.
class HeldThemeSyncs {
public:
    explicit HeldThemeSyncs(Session& session);
    ~HeldThemeSyncs();
    HeldThemeSyncs(const HeldThemeSyncs&) = delete;
    HeldThemeSyncs& operator=(const HeldThemeSyncs&) = delete;

    void Request(ThemeKind kind);

private:
    Session& m_session;
    bool m_selectors = false;
    bool m_properties = false;
};

} // namespace plimo
