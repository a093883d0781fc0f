#pragma once

#include "core/pickers/FontTree.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QIcon;
class QLabel;
class QListWidget;
class QSpinBox;
class QToolBar;
class QTreeView;

namespace plimo {

class FontTreeModel;
class IconLibrary;
class Session;
class ValueToolBar;

// The Fonts page of the Values tab: the installed fonts under the generic families, the
// names of the current font-family value, a sample glyph and the focused font's character
// sets. Checking a font appends it to the value, unchecking removes it; the marks and the
// list follow the value box.
class FontPage : public QWidget {
    Q_OBJECT
public:
    using ImageSource = std::function<QIcon(int)>;

    FontPage(Session& session, IconLibrary& icons, const ImageSource& imageOf,
             ValueToolBar* valueBar, QWidget* parent = nullptr);

    QTreeView* view() const { return m_view; }
    FontTreeModel* model() const { return m_model; }
    QListWidget* fontList() const { return m_list; }
    QListWidget* charsetList() const { return m_charsets; }
    QLabel* sampleGlyph() const { return m_glyph; }
    QLabel* sampleName() const { return m_glyphName; }
    QToolBar* toolBar() const { return m_toolBar; }
    QSpinBox* previewHeight() const { return m_previewHeight; }
    // The filter and preview buttons by their names (DefaultFont, Raster, ... FontPreview).
    QAction* button(const QString& name) const;

    // The page has become the visible one: a fitting declaration is focused, the tree is
    // built the first time, list and marks follow the value and the first mark is shown.
    void pageShown();
    // The list and the marks follow the value box (while the page shows).
    void loadFontList();
    // Find First / Find Next on this page: the first checked, shown node from the current
    // one (from the top with fromStart), stepping over it with next.
    void findMark(bool next, bool fromStart, bool focusTree);

    // The fonts the tree is built from; the tests give fixed ones.
    std::function<std::vector<FontFace>()> installedFonts;

public slots:
    // Copy puts the focused font's (or list item's) name on the clipboard as text.
    void copy();

signals:
    void message(const QString& text);

private:
    QWidget* BuildSidePanel();
    void BuildToolBar();
    void SetButtonImages();
    void FontChecked(const QModelIndex& index, bool checked);
    void FocusChanged(const QModelIndex& current);
    void FilterClicked();
    void PreviewChanged();
    void FontListDoubleClicked();
    void ShowCurrent(const QModelIndex& index);
    void ApplyHiddenRows();
    void StepGlyph();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;
    IconLibrary& m_icons;
    ImageSource m_imageOf;
    ValueToolBar* m_valueBar;
    FontTreeModel* m_model = nullptr;
    QTreeView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QSpinBox* m_previewHeight = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_glyph = nullptr;
    QLabel* m_glyphName = nullptr;
    QListWidget* m_charsets = nullptr;
    std::vector<std::string> m_names; // the value's names, as the list shows them
    // In a font shorthand, what comes before the families ("bold 12px/1.5"); kept as it is.
    std::string m_beforeFamilies;
    bool m_followFocus = true;
};

} // namespace plimo
