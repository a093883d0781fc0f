#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;
class QTreeView;

namespace plimo {

class FileItemDelegate;
class FileSystemModel;
class Session;
class ValueToolBar;

// The Files page of the Values tab: a small file browser whose checked file is the value,
// written as a url() relative to the style sheet. The tree follows the url() of the active
// declaration; files are renamed, their time stamps edited, opened by the desktop and
// dragged into the project from here.
class FilePage : public QWidget {
    Q_OBJECT
public:
    FilePage(Session& session, ValueToolBar* valueBar, QWidget* parent = nullptr);

    QTreeView* view() const { return m_view; }
    FileSystemModel* model() const { return m_model; }
    QComboBox* maskBox() const { return m_mask; }
    QLineEdit* nameEdit() const { return m_name; }
    QToolButton* menuButton() const { return m_menuButton; }
    QMenu* nameMenu() const { return m_nameMenu; }
    QMenu* sortMenu() const { return m_sortMenu; }
    QMenu* stampMenu() const { return m_stampMenu; }

    // The page has become the visible one: a fitting declaration is focused, the places are
    // read the first time, and the tree shows the value's file (or the item's folder).
    void pageShown();
    // Shows the file the focused project item names, checked, or the item's folder.
    void synchronise(bool select);
    // Opens the tree down to a path; a file found there becomes the checked one.
    void revealPath(const QString& path, bool isFile, bool select);
    // Find First / Find Next on this page: the tree shows the value again.
    void find(bool focusTree);
    // The full path of the focused row (empty: none); drags take it.
    std::string focusedPath() const;
    // The menu of a row (Open, Open containing folder, Rename, Move to Trash, Copy path);
    // nullptr when its file is gone (its folder is then selected and closed).
    QMenu* itemMenu(const QModelIndex& index);

    // The desktop's opener; the tests replace it.
    std::function<void(const QUrl&)> openUrl;
    // The file dialog (start folder, file name, filters, chosen filter): the chosen path.
    std::function<QString(const QString& folder, const QString& name, const QStringList& filters,
                          QString& filter)>
        chooseFile;

signals:
    void message(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildBar();
    void BuildView();
    void BuildHeaderMenus();
    void EnsurePlaces();
    void FileChecked(const QString& path);
    void SetAsValue(const QString& path);
    void Renamed(const QString& oldPath, const QString& newPath, bool byUser);
    void MaskChanged();
    void ApplyMask(const QModelIndex& parent);
    void FitNameColumn();
    void HeaderClicked(int column);
    void CurrentChanged(const QModelIndex& current);
    void ShowItemMenu(const QPoint& pos);
    void FillNameMenu();
    void DialogClicked();
    void Refused(const QString& reason);

    Session& m_session;
    ValueToolBar* m_valueBar;
    FileSystemModel* m_model = nullptr;
    QTreeView* m_view = nullptr;
    FileItemDelegate* m_delegate = nullptr;
    QComboBox* m_mask = nullptr;
    QLineEdit* m_name = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_nameMenu = nullptr;
    QMenu* m_sortMenu = nullptr;
    QMenu* m_stampMenu = nullptr;
    QMenu* m_itemMenu = nullptr;
    bool m_placesRead = false;
    // Set while a checked file is written: the tree does not follow its own change.
    bool m_checking = false;
};

} // namespace plimo
