#include "core/app/ThemeWiring.h"

#include "core/project/ProjectItem.h"
#include "core/themes/ThemeSync.h"

#include <memory>

namespace plimo {

namespace {

// Synchronisation sets check marks; they must not act on the project.
class SyncingScope {
public:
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
    if (session.Focus() == FocusArea::Project)
        session.Bar().SelectorEdit = rule ? rule->Name() : std::string();
}

void RefillValueBoxes(Session& session, ProjectItem* declaration) {
    if (session.Focus() != FocusArea::Project)
        return;
    session.Bar().PropertyEdit = declaration ? declaration->Name() : std::string();
    session.Bar().ValueEdit = declaration ? declaration->Data.Value : std::string();
    SyncValueThemes(session);
}

} // namespace

void SyncSelectorThemes(Session& session) {
    SyncingScope syncing(session);
    SyncSelectorSpace(session.GetProject(), session.SelectorTree());
}

void SyncPropertyThemes(Session& session) {
    SyncingScope syncing(session);
    SyncPropertySpace(session.GetProject(), session.SpaceTree());
}

void SyncValueThemes(Session& session) {
    if (session.Page() != MainPage::Values || session.SubPage() != ValuesPage::Sets)
        return;
    SyncingScope syncing(session);
    SyncValueSets(session.ValueTree(), session.Bar().ValueEdit,
                  session.Active().Property != nullptr);
}

void ConnectThemes(Session& session) {
    if (ThemeIndex::Of(session.SelectorTree()))
        return;
    Project& project = session.GetProject();
    auto index = std::make_shared<ThemeIndex>(project, session.SelectorTree(), session.SpaceTree());
    Session* s = &session;

    auto previousActive = std::move(project.OnActiveChanged);
    project.OnActiveChanged = [s, index, previousActive](ActiveRole role, ProjectItem* item) {
        if (previousActive)
            previousActive(role, item);
        switch (role) {
        case ActiveRole::Style:
            // The property tree follows too, so that the new style's document theme is
            // built now rather than on the first focus change inside the style (the rule's
            // own sync then finds it up to date).
            if (index->HoldDepth > 0) {
                index->SelectorSyncHeld = true;
                index->PropertySyncHeld = true;
            } else {
                SyncSelectorThemes(*s);
                SyncPropertyThemes(*s);
            }
            break;
        case ActiveRole::Selector:
            if (index->HoldDepth > 0)
                index->PropertySyncHeld = true;
            else
                SyncPropertyThemes(*s);
            RefillSelectorBox(*s, item);
            break;
        case ActiveRole::Property:
            RefillValueBoxes(*s, item);
            break;
        default:
            break;
        }
    };

    auto previousTag = std::move(project.OnDocumentStartTag);
    project.OnDocumentStartTag = [s, index, previousTag](ProjectItem* document,
                                                         const XMLParser& tag) {
        if (previousTag)
            previousTag(document, tag);
        AddDocumentStartTag(s->SelectorTree(), document, tag);
    };
}

HeldThemeSyncs::HeldThemeSyncs(Session& session) : m_session(session) {
    if (ThemeIndex* index = ThemeIndex::Of(session.SelectorTree()))
        ++index->HoldDepth;
}

HeldThemeSyncs::~HeldThemeSyncs() {
    bool selectors = m_selectors;
    bool properties = m_properties;
    if (ThemeIndex* index = ThemeIndex::Of(m_session.SelectorTree())) {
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
    if (kind == ThemeKind::Selectors)
        m_selectors = true;
    else if (kind == ThemeKind::Properties)
        m_properties = true;
}

} // namespace plimo
