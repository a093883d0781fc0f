#include "core/project/ProjectListener.h"

#include "core/project/Project.h"
#include "support/ProjectEvents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

CSSData Data(ItemKind kind, std::string name) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    return d;
}

// Writes what it hears into a shared log, under its own name.
class Recorder : public ProjectListener {
public:
    Recorder(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}
    void ActiveItemsDerived() override { m_log.push_back(m_name + " derived"); }
    void StatusChanged() override { m_log.push_back(m_name + " status"); }
    void ErrorReported(const std::string& message) override {
        m_log.push_back(m_name + " error " + message);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

struct Listening : ::testing::Test {
    Listening() {
        ProjectItem* site = project.Tree().AddChild(nullptr, Data(ItemKind::Directory, "/s/"));
        sheet = project.Tree().AddChild(site, Data(ItemKind::StyleSheet, "a.css"));
        sheet->ContentLoaded = true; // nothing to read when it becomes active
    }
    Project project;
    ProjectItem* sheet = nullptr;
    std::vector<std::string> log;
};

// Every listener hears every event, in the order the listeners were added; none of them
// has to pass events on to the ones before it.
TEST_F(Listening, EveryListenerHearsEachEventInTheOrderAdded) {
    Recorder first("first", log), second("second", log);
    project.AddListener(&first);
    project.AddListener(&second);
    project.Focus(sheet);
    project.ReportError("disk full");
    EXPECT_EQ(log, (std::vector<std::string>{"first status", "second status", "first derived",
                                             "second derived", "first error disk full",
                                             "second error disk full"}));
}

TEST_F(Listening, ARemovedListenerHearsNothingMore) {
    Recorder kept("kept", log), gone("gone", log);
    project.AddListener(&kept);
    project.AddListener(&gone);
    project.RemoveListener(&gone);
    project.ReportError("x");
    EXPECT_EQ(log, (std::vector<std::string>{"kept error x"}));
}

// A listener may remove itself while it is being told: the others still hear the event.
TEST_F(Listening, AListenerMayLeaveWhileBeingTold) {
    ProjectEvents leaving(project);
    Recorder after("after", log);
    project.AddListener(&after);
    leaving.ShowError = [&](const std::string&) { project.RemoveListener(&leaving); };
    project.ReportError("x");
    project.ReportError("y");
    EXPECT_EQ(log, (std::vector<std::string>{"after error x", "after error y"}));
}

// The save path asks for the code view's text: the first listener that has one answers.
TEST_F(Listening, TheFirstListenerWithACodeTextAnswers) {
    EXPECT_EQ(project.CodeViewTextFor(sheet), std::nullopt);
    ProjectEvents silent(project), shown(project), later(project);
    shown.CodeViewText = [&](ProjectItem* item) -> std::optional<std::string> {
        return item == sheet ? std::optional<std::string>("shown") : std::nullopt;
    };
    later.CodeViewText = [](ProjectItem*) -> std::optional<std::string> { return "later"; };
    EXPECT_EQ(project.CodeViewTextFor(sheet), "shown");
    EXPECT_EQ(project.CodeViewTextFor(nullptr), "later");
}

} // namespace
} // namespace plimo
