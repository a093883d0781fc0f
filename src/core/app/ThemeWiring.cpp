/*
 * Keeps the theme trees in step with the project. ConnectThemes installs a listener that syncs the
 * selector and property trees when the active style or rule changes, refills the value bar, and
 * passes document start tags to the selector tree. Every sync runs with the session's syncing flag
 * set. While a HeldThemeSyncs is open, the listener only marks syncs as held in the ThemeIndex,
 * and the outermost hold runs them.
 */
#include "core/app/ThemeWiring.h"

#include "core/project/ProjectItem.h"
#include "core/themes/ThemeSync.h"

#include <memory>

namespace plimo {

namespace {

// Synchronisation sets check marks; they must not act on the project.
class SyncingScope {
public:
    // Saves the flag it found and restores that value on exit, so a nested scope leaves the flag
    // set until the outermost scope ends.
    explicit SyncingScope(Session& session) : m_session(session), m_was(session.SyncingThemes()) {
        session.SetSyncingThemes(true);
    }
    ~SyncingScope() { m_session.SetSyncingThemes(m_was); }
    SyncingScope(const SyncingScope&) = delete;
    SyncingScope& operator=(const SyncingScope&) = delete;

private:
    Session& m_session;
    bool m_was;
};

void RefillSelectorBox(Session& session, ProjectItem* rule) {
    // The box follows only while the project tree has the input focus; otherwise it is left for
    // RefillValueBar to catch up.
    if (session.Focus() == FocusArea::Project)
        session.Bar().SelectorEdit = rule ? rule->Name().str() : std::string();
}

void RefillValueBoxes(Session& session, ProjectItem* declaration) {
    if (session.Focus() != FocusArea::Project)
        return;
    session.Bar().PropertyEdit = declaration ? declaration->Name().str() : std::string();
    session.Bar().ValueEdit = declaration ? declaration->Data.Value.str() : std::string();
    SyncValueThemes(session);
}

// The theme trees follow the project's active items and the documents read.
class ThemeFollower : public ProjectListener {
public:
    ThemeFollower(Session& session, ThemeIndex& index) : m_session(session), m_index(index) {}

    void ActiveChanged(ActiveRole role, ProjectItem* item) override {
        switch (role) {
        case ActiveRole::Style:
            // The property tree follows too, so that the new style's document theme is
            // built now rather than on the first focus change inside the style (the rule's
            // own sync then finds it up to date).
            if (m_index.HoldDepth > 0) {
                m_index.SelectorSyncHeld = true;
                m_index.PropertySyncHeld = true;
            } else {
                SyncSelectorThemes(m_session);
                SyncPropertyThemes(m_session);
            }
            break;
        case ActiveRole::Selector:
            if (m_index.HoldDepth > 0)
                m_index.PropertySyncHeld = true;
            else
                SyncPropertyThemes(m_session);
            RefillSelectorBox(m_session, item);
            break;
        case ActiveRole::Property:
            // A new active declaration syncs no tree; only the value boxes and, on the Sets page,
            // the value marks follow.
            RefillValueBoxes(m_session, item);
            break;
        default:
            break;
        }
    }

    void DocumentStartTag(ProjectItem* document, const XMLParser& tag) override {
        AddDocumentStartTag(m_session.SelectorTree(), document, tag, &m_index);
    }

private:
    Session& m_session;
    ThemeIndex& m_index;
};

} // namespace

void SyncSelectorThemes(Session& session) {
    SyncingScope syncing(session);
    SyncSelectorSpace(session.GetProject(), session.SelectorTree(), session.Themes());
}

void SyncPropertyThemes(Session& session) {
    SyncingScope syncing(session);
    SyncPropertySpace(session.GetProject(), session.SpaceTree(), session.Themes());
}

void SyncValueThemes(Session& session) {
    // Outside the Sets page nothing is marked; ShowSetsPage runs this when that page is shown.
    if (session.Page() != MainPage::Values || session.SubPage() != ValuesPage::Sets)
        return;
    SyncingScope syncing(session);
    SyncValueSets(session.ValueTree(), session.Bar().ValueEdit,
                  session.Active().Property != nullptr);
}

void RefillValueBar(Session& session) {
    const ActiveItems& active = session.Active();
    session.Bar().SelectorEdit = active.Selector ? active.Selector->Name().str() : std::string();
    session.Bar().PropertyEdit = active.Property ? active.Property->Name().str() : std::string();
    session.Bar().ValueEdit = active.Property ? active.Property->Data.Value.str() : std::string();
    SyncValueThemes(session);
}

void ConnectThemes(Session& session) {
    // An existing ThemeIndex means the wiring is done; returning here keeps a second listener from
    // being added.
    if (session.Themes())
        return;
    Project& project = session.GetProject();
    auto index = std::make_unique<ThemeIndex>(project, session.SelectorTree(), session.SpaceTree());
    auto follower = std::make_unique<ThemeFollower>(session, *index);
    // The listener is registered before the session takes ownership; the pointer stays valid
    // because moving the unique_ptr does not move the object.
    project.AddListener(follower.get());
    session.KeepThemeWiring(std::move(index), std::move(follower));
}

HeldThemeSyncs::HeldThemeSyncs(Session& session) : m_session(session) {
    if (ThemeIndex* index = session.Themes())
        ++index->HoldDepth;
}

// For example, an inner hold that requested Selectors ends at depth 1 and only sets
// SelectorSyncHeld; the outer hold then ends at depth 0, picks that flag up, clears both flags so
// the next hold starts clean, and runs SyncSelectorThemes once.
HeldThemeSyncs::~HeldThemeSyncs() {
    bool selectors = m_selectors;
    bool properties = m_properties;
    // Without a ThemeIndex the constructor counted nothing, so this hold's own requests run at
    // once.
    if (ThemeIndex* index = m_session.Themes()) {
        if (--index->HoldDepth > 0) {
            // The outermost hold runs them.
            index->SelectorSyncHeld = index->SelectorSyncHeld || selectors;
            index->PropertySyncHeld = index->PropertySyncHeld || properties;
            return;
        }
        selectors = selectors || index->SelectorSyncHeld;
        properties = properties || index->PropertySyncHeld;
        index->SelectorSyncHeld = false;
        index->PropertySyncHeld = false;
    }
    if (selectors)
        SyncSelectorThemes(m_session);
    if (properties)
        SyncPropertyThemes(m_session);
}

void HeldThemeSyncs::Request(ThemeKind kind) {
    // The Values kind has no held sync; a request for it is dropped.
    if (kind == ThemeKind::Selectors)
        m_selectors = true;
    else if (kind == ThemeKind::Properties)
        m_properties = true;
}

} // namespace plimo
