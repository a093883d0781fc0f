#include "core/app/ThemeExportCommand.h"

#include "core/app/Session.h"
#include "core/project/SafeFile.h"
#include "core/themes/ThemeExport.h"
#include "core/themes/ThemeFiles.h"

namespace plimo {

bool SaveAsHTMLPage(Session& session) {
    ThemeTree& tree = session.SpaceTree();
    ThemeNode* node = tree.Focused();
    if (!node)
        return false;
    auto chosen = session.Ui().ChooseThemeFile(ThemeDialog::SavePropertyTheme, "Save Theme",
                                               ThemeFolderToBrowse(ThemeKind::Properties, true),
                                               node->Caption() + ".html");
    if (!chosen)
        return false;
    // Only the name is taken: the page always goes beside the property themes.
    node->Data.Caption = ThemeNameOfPath(*chosen);
    node->Data.ImageIndex = -2; // the image follows the caption
    node->Expanded = true;
    tree.NotifyChanged(node);
    WriteResult written = WriteFileSafely(ThemePagePath(node->Caption()), ThemePageText(*node));
    if (!written.ok)
        session.Ui().ShowMessage(written.error);
    return written.ok;
}

} // namespace plimo
