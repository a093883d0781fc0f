#include "core/app/ArrangeCommands.h"

#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/LoadProgress.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

#include <algorithm>
#include <string>
#include <vector>

namespace plimo {

namespace {

// Long walks tell their progress this often: rarely enough to cost nothing on small ones.
constexpr std::size_t kItemsPerReport = 256;

std::string_view SortName(std::string_view name) {
    auto letter = std::find_if(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return name.substr(std::size_t(letter - name.begin()));
}

// At-statements and @import rules come before everything else: browsers ignore an
// "@import" or "@charset" that follows a rule, so sorting them after the rules broke sheets.
int SortRank(const ProjectItem* item) {
    if (item->Kind() == ItemKind::AtRule ||
        (item->Kind() == ItemKind::StyleSheet && TrimView(item->Name()).starts_with("@import ")))
        return -1;
    return int(item->Kind());
}

bool SortsBefore(const ProjectItem* a, const ProjectItem* b) {
    if (SortRank(a) != SortRank(b))
        return SortRank(a) < SortRank(b);
    // Statements keep their order: "@charset" must stay first, imports in cascade order.
    if (SortRank(a) < 0)
        return false;
    return CompareTextSign(SortName(a->Name()), SortName(b->Name())) < 0;
}

// Expanding reads the files on the way. A style sheet that imports itself, directly or
// through others, would be read without end: a file already open further up stays closed.
// The walk reports how many items it has passed; a stop leaves what is open so far open,
// which is a state the user could have reached by hand.
struct ExpandWalk {
    Project& project;
    std::vector<std::string> openFiles;
    std::size_t passed = 0;
    std::size_t total = 0;
    bool stopped = false;

    void Expand(ProjectItem* item) {
        if (stopped)
            return;
        if (passed++ % kItemsPerReport == 0 && !ReportProgress(std::min(passed, total), total)) {
            stopped = true;
            return;
        }
        bool isFile = item->IsKind(FileKinds);
        if (isFile) {
            std::string path = FileNameOf(item);
            if (std::find(openFiles.begin(), openFiles.end(), path) != openFiles.end())
                return;
            if (!item->ContentLoaded)
                LoadFileItem(project, item);
            openFiles.push_back(std::move(path));
        }
        if (item->HasChildren())
            item->Expanded = true;
        item->ForEachChild([&](ProjectItem* c) { Expand(c); });
        if (isFile)
            openFiles.pop_back();
    }
};

std::size_t CountItems(const ProjectItem* item) {
    std::size_t count = 1;
    item->ForEachChild([&](const ProjectItem* c) { count += CountItems(c); });
    return count;
}

void Collapse(ProjectItem* item) {
    item->Expanded = false;
    item->ForEachChild(Collapse);
}

} // namespace

void MoveProjectItemUp(Session& session) {
    ProjectItem* item = session.GetProject().Focused();
    if (item && item->PreviousSibling())
        session.Tree().Move(item, item->PreviousSibling(), InsertMode::Before);
}

void MoveProjectItemDown(Session& session) {
    ProjectItem* item = session.GetProject().Focused();
    if (item && item->NextSibling())
        session.Tree().Move(item, item->NextSibling(), InsertMode::After);
}

// A comment compares equal with every item, which is no ordering a sort can use; its
// meaning is that nothing moves across a comment. So the runs of items between comments
// are sorted each on its own (stably), and the comments keep their places.
void SortItem(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* parent = project.Focused();
    if (!parent)
        return;
    std::vector<ProjectItem*> children;
    parent->ForEachChild([&](ProjectItem* c) { children.push_back(c); });
    std::vector<ProjectItem*> sorted = children;
    auto runStart = sorted.begin();
    for (auto at = sorted.begin();; ++at) {
        if (at == sorted.end() || (*at)->Kind() == ItemKind::Comment) {
            std::stable_sort(runStart, at, SortsBefore);
            if (at == sorted.end())
                break;
            runStart = at + 1;
        }
    }
    if (sorted == children) {
        session.RefreshPreviews();
        return;
    }
    std::size_t moved = 0;
    {
        BatchUpdate batch(project.Tree());
        for (; moved < sorted.size(); ++moved) {
            if (moved % kItemsPerReport == 0 && !ReportProgress(moved, sorted.size()))
                break;
            project.Tree().Move(sorted[moved], parent, InsertMode::LastChild);
        }
        if (moved < sorted.size()) {
            // Stopped: the items moved so far go back, so the order is the one the user had.
            std::vector<bool> wasMoved(children.size(), false);
            std::unordered_map<const ProjectItem*, std::size_t> placeOf;
            for (std::size_t i = 0; i < children.size(); ++i)
                placeOf.emplace(children[i], i);
            for (std::size_t i = 0; i < moved; ++i)
                wasMoved[placeOf[sorted[i]]] = true;
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (!wasMoved[i])
                    continue;
                if (i == 0)
                    project.Tree().Move(children[i], parent, InsertMode::FirstChild);
                else
                    project.Tree().Move(children[i], children[i - 1], InsertMode::After);
            }
            return;
        }
    }
    project.MarkModified(sorted.front());
    session.RefreshPreviews();
}

void FullExpandProjectItem(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* item = project.Focused();
    if (!item)
        return;
    BatchUpdate batch(project.Tree());
    // Files read on the way add items, so the count made at the start is only a guide.
    ExpandWalk walk{project, {}, 0, CountItems(item)};
    for (ProjectItem* a = item->Parent(); a; a = a->Parent())
        if (a->IsKind(FileKinds))
            walk.openFiles.push_back(FileNameOf(a));
    walk.Expand(item);
}

void FullCollapseProjectItem(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* item = project.Focused();
    if (!item)
        return;
    Collapse(item);
}

} // namespace plimo
