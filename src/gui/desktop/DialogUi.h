#pragma once

#include "core/app/SessionUi.h"
#include "gui/desktop/dialogs/CommentDialog.h"

#include <QIcon>
#include <functional>

class QWidget;

class QTreeView;

namespace plimo {

class IconLibrary;

// The session's questions as real Qt dialogs, parented to the main window.
class DialogUi : public SessionUi {
public:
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
    CloseAnswer AskSaveChanges(const std::string& question) override;
    void ShowMessage(const std::string& text) override;
    // The Integration dialog over the current desktop; a refusal is shown as a message.
    void ShowIntegration(const QIcon& icon);
    void ShowNotice(const std::string& text) override;
    ClipboardContent ReadClipboard() override;
    void WriteClipboard(const std::optional<std::string>& text,
                        const std::vector<std::string>& files) override;
    TrashResult MoveToTrash(const std::string& path) override;
    std::optional<ChangedFileAnswer> AskChangedOnDisk(const std::string& question) override;
    std::optional<SaveElsewhereAnswer> AskSaveElsewhere(const std::string& message,
                                                        const std::string& path) override;

    // The tool images the dialogs show, the named icons of the media box, and the comment
    // dialog's look (the options' code font and comment color).
    void setToolImages(std::function<QIcon(int)> toolImage) { m_toolImage = std::move(toolImage); }
    void setIconLibrary(IconLibrary* icons) { m_icons = icons; }
    void setCommentLook(const CommentLook& look) { m_commentLook = look; }
    // Applied to the folder dialog's tree each time it is made (the options' tree settings).
    void setFolderTreeLook(std::function<void(QTreeView*)> look) {
        m_folderTreeLook = std::move(look);
    }
    const CommentLook& commentLook() const { return m_commentLook; }

private:
    QIcon ToolImage(int index) const { return m_toolImage ? m_toolImage(index) : QIcon(); }

    QWidget* m_parent;
    std::function<QIcon(int)> m_toolImage;
    IconLibrary* m_icons = nullptr;
    CommentLook m_commentLook;
    std::function<void(QTreeView*)> m_folderTreeLook;
};

} // namespace plimo
