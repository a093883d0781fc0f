#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace plimo {

// "Folders": a folder is picked in a tree of the file system. "Create Folder" makes a new
// folder inside the focused one and opens its name for editing in place. Enter in the tree
// opens or closes the focused folder and in its editor ends the rename, so that neither
// picks the folder by accident; Esc in the editor cancels the rename, elsewhere the dialog.
class FolderDialog : public QDialog {
    Q_OBJECT
public:
    // start: the folder focused first (the home folder when empty); okCaption: "Add",
    // "Change" ("OK" when empty).
    FolderDialog(QWidget* parent, const QString& start, const QString& okCaption);

    // The focused folder's path.
    QString folder() const;
    // The tree, for whoever applies the tree settings of the options to it.
    QTreeView* folderTree() const { return m_tree; }
    QPushButton* createButton() const { return m_create; }
    QPushButton* okButton() const { return m_ok; }

    // The name a new folder gets before the user types one.
    static QString newFolderName() { return QStringLiteral("New Folder"); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Browse(const QString& path);
    void FolderFocused();
    void CreateFolder();

    QFileSystemModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace plimo
