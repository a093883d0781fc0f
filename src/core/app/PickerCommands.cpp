/*
 * Carries what the value picker pages do into the project. A picked text goes through the value
 * bar's own change handlers, and a page switch moves the project focus onto a declaration that
 * suits the page. FocusFittingDeclaration only wraps FocusFittingItem with a test on the item's
 * name. Both end in FocusAndShow, which focuses the item and copies the active declaration into
 * the bar.
 */
#include "core/app/PickerCommands.h"

#include "core/app/ValueBarEdits.h"

namespace plimo {

void WritePickedValue(Session& session, const std::string& text,
                      const std::string& defaultProperty) {
    session.Bar().ValueEdit = text;
    // The box is set first and its change handler then runs, the same step a typed value takes.
    ValueEditChange(session);
    // Only an empty property box is filled, so a typed property stays; its handler runs after the
    // value's.
    if (session.Bar().PropertyEdit.empty()) {
        session.Bar().PropertyEdit = defaultProperty;
        PropertyEditChange(session);
    }
}

namespace {

// The value bar shows the declaration now focused, whichever control has the input focus:
// the page switch moved the focus, not the user in another box.
void FocusAndShow(Session& session, ProjectItem* item) {
    Project& project = session.GetProject();
    project.Focus(item);
    // Read after Focus, since the active declaration follows it; with none (null) both boxes are
    // emptied.
    const ProjectItem* declaration = project.Active().Property;
    session.Bar().PropertyEdit = declaration ? declaration->Name().str() : std::string();
    session.Bar().ValueEdit = declaration ? declaration->Data.Value.str() : std::string();
}

} // namespace

void FocusFittingDeclaration(Session& session,
                             const std::function<bool(std::string_view name)>& fits) {
    FocusFittingItem(session,
                     [&fits](const ProjectItem& item) { return fits(item.Name().View()); });
}

void FocusFittingItem(Session& session, const std::function<bool(const ProjectItem&)>& fits) {
    Project& project = session.GetProject();
    ProjectItem* focused = project.Focused();
    if (!focused)
        return;
    ProjectItem* rule = nullptr;
    if (focused->Kind() == ItemKind::Property) {
        if (fits(*focused))
            return;
        rule = focused->Parent();
    } else if (focused->Kind() == ItemKind::Selector) {
        rule = focused;
    }
    if (!rule || rule->Kind() != ItemKind::Selector)
        return;
    for (std::size_t i = 0; i < rule->ChildCount(); ++i) {
        ProjectItem* child = rule->Child(i);
        // Hidden declarations are passed over; the first fitting one in child order wins.
        if (child->Visible && child->Kind() == ItemKind::Property && fits(*child)) {
            FocusAndShow(session, child);
            return;
        }
    }
    FocusAndShow(session, rule);
}

} // namespace plimo
