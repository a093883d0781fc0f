#pragma once

#include "core/app/SessionUi.h"
#include "core/code/CodeToolSettings.h"
#include "core/project/Project.h"
#include "core/themes/ThemeTree.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace plimo {

class ThemeIndex;

// Which control has the input focus, as far as the commands care.
enum class FocusArea { Project, SelectorTree, SpaceTree, ValueTree, CodeView, Other };
// The pages of the main page control and of the Values page.
enum class MainPage { Selectors, Properties, Values, Code, Preview };
enum class ValuesPage { Sets, Colors, Files, Fonts };

// The texts of the value bar on the Values page.
struct ValueBar {
    std::string SelectorEdit;
    std::string PropertyEdit;
    std::string ValueEdit;
};

// The logic of the main window: the project, the three theme trees, the active items, the
// value bar and the formatting settings. Commands are free functions over a Session (one
// file per area); whatever asks the user goes through SessionUi.
class Session {
public:
    explicit Session(SessionUi& ui);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SessionUi& Ui() { return m_ui; }
    Project& GetProject() { return m_project; }
    const Project& GetProject() const { return m_project; }
    ProjectTree& Tree() { return m_project.Tree(); }
    const ActiveItems& Active() const { return m_project.Active(); }

    ThemeTree& SelectorTree() { return TreeOf(ThemeKind::Selectors); }
    ThemeTree& SpaceTree() { return TreeOf(ThemeKind::Properties); }
    ThemeTree& ValueTree() { return TreeOf(ThemeKind::Values); }
    ThemeTree& TreeOf(ThemeKind kind) { return m_themeTrees[static_cast<std::size_t>(kind)]; }

    ValueBar& Bar() { return m_bar; }
    // The clean-up options and the code tool bar's states (the writer's own settings are
    // the project's Format()).
    CodeSettings& Code() { return m_code; }

    FocusArea Focus() const { return m_focus; }
    void SetFocusArea(FocusArea area) { m_focus = area; }
    MainPage Page() const { return m_page; }
    void SetPage(MainPage page) { m_page = page; }
    ValuesPage SubPage() const { return m_valuesPage; }
    // A page the window lacks is not shown: the Sets page stays instead.
    void SetSubPage(ValuesPage page) {
        m_valuesPage = SubPageAvailable(page) ? page : ValuesPage::Sets;
    }
    // The Values sub-pages the window has; all of them unless it says otherwise. The Sets
    // page is always there.
    bool SubPageAvailable(ValuesPage page) const {
        return page == ValuesPage::Sets || (m_missingSubPages & SubPageBit(page)) == 0;
    }
    void SetSubPageAvailable(ValuesPage page, bool available) {
        if (available)
            m_missingSubPages &= ~SubPageBit(page);
        else
            m_missingSubPages |= SubPageBit(page);
    }

    // Value sets are read on the first showing of the Sets page; the list is written at
    // the end only when they were.
    bool ValueSetsRead() const { return m_valueSetsRead; }
    void SetValueSetsRead(bool read) { m_valueSetsRead = read; }

    // While set, checks in the theme trees do not act on the project (synchronisation).
    bool SyncingThemes() const { return m_syncingThemes; }
    void SetSyncingThemes(bool syncing) { m_syncingThemes = syncing; }

    // The caches of the theme synchronisation, made by ConnectThemes with the listener
    // that keeps the theme trees following the project; null before that.
    ThemeIndex* Themes() { return m_themeIndex.get(); }
    void KeepThemeWiring(std::unique_ptr<ThemeIndex> index,
                         std::unique_ptr<ProjectListener> listener);

    // Tells the project's listeners that the previews and the code view are to follow a
    // change.
    void RefreshPreviews() { m_project.TellPreviewsRefreshed(); }

private:
    static unsigned SubPageBit(ValuesPage page) { return 1u << unsigned(page); }

    SessionUi& m_ui;
    // Before the project and the trees, so that they go after them: the trees call the
    // index as an observer until they are destroyed.
    std::unique_ptr<ThemeIndex> m_themeIndex;
    std::unique_ptr<ProjectListener> m_themeListener;
    std::unique_ptr<ProjectListener> m_errorListener;
    Project m_project;
    // One per kind, in ThemeKind's order.
    std::array<ThemeTree, 3> m_themeTrees{ThemeTree{ThemeKind::Selectors},
                                          ThemeTree{ThemeKind::Properties},
                                          ThemeTree{ThemeKind::Values}};
    ValueBar m_bar;
    CodeSettings m_code;
    FocusArea m_focus = FocusArea::Project;
    MainPage m_page = MainPage::Selectors;
    ValuesPage m_valuesPage = ValuesPage::Sets;
    unsigned m_missingSubPages = 0;
    bool m_valueSetsRead = false;
    bool m_syncingThemes = false;
};

} // namespace plimo
