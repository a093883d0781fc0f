/*
 * Declares DialogUi, the SessionUi implementation that asks every session question through a Qt
 * dialog. All its dialogs use m_parent as their parent widget, which may be null and can be
 * swapped later through setParent, for instance once the window that should own the dialogs
 * exists.
 */
#pragma once

#include "core/app/SessionUi.h"

class QWidget;

namespace plimo {

// The session's questions as real Qt dialogs, parented to the main window.
class DialogUi : public SessionUi {
public:
    // With no parent the dialogs open as top-level windows.
    explicit DialogUi(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    bool Confirm(const std::string& caption, const std::string& text) override;
    std::optional<Choice> Choose(ChoiceDialog dialog, bool firstEnabled, bool secondEnabled,
                                 Choice preselected) override;
    std::optional<std::string> AskMedia(const std::string& initial,
                                        const std::string& okCaption) override;
    std::optional<std::string> AskComment(const std::string& initial,
                                          const std::string& okCaption) override;
    std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;
    std::optional<std::string> ChooseThemeFile(ThemeDialog dialog, const std::string& title,
                                               const std::string& folder,
                                               const std::string& fileName) override;
    std::optional<std::string> ChooseFolder(const std::string& start,
                                            const std::string& okCaption) override;
    std::optional<std::string> ChooseProjectFile(const std::string& title,
                                                 const std::string& folder,
                                                 const std::string& fileName) override;
    std::optional<std::string> ChooseDropItem(DropMenu menu,
                                              const std::vector<std::string>& disabled) override;
    void ShowMessage(const std::string& text) override;
    std::string ClipboardText() override;
    bool MoveToTrash(const std::string& path) override;

private:
    // The one text prompt behind AskMedia, AskComment and AskText; multiLine switches to a
    // plain-text editor.
    std::optional<std::string> AskLine(const std::string& caption, const std::string& prompt,
                                       const std::string& initial, const std::string& okCaption,
                                       bool multiLine);

    // Never deleted by this class; whatever widget it names must stay alive for as long as dialogs
    // may open.
    QWidget* m_parent;
};

} // namespace plimo
