#pragma once

#include "core/app/Session.h"

#include <string>
#include <string_view>
#include <vector>

namespace plimo {

class ProjectItem;

// The item clipboard: project items travel through the desktop's clipboard as CSS text,
// which is parsed back into items on paste, and as lists of files, which become file items
// or a declaration's url(...) value. Every command acts on the focused project item, and
// Cancel in its dialog leaves project and clipboard as they were.

// --- file lists
// Replaces the clipboard's content by the list; an empty list leaves it empty.
void PutFileList(SessionUi& ui, const std::vector<std::string>& paths);
// The text's lines (blank lines dropped) as a list of files.
void PutFileListText(SessionUi& ui, std::string_view text);
// The files on the clipboard; empty when it holds none.
std::vector<std::string> GetFileList(SessionUi& ui);

// --- copying ("Copy Item", "Copy Contents")
// Files and folders as a one-entry file list, any other item as its CSS text; with no
// focused item the clipboard text is emptied.
void CopyItem(Session& session);
// A declaration's value as text (and, for a url(...) value, its file as well), a folder's
// files and folders as a file list, any other item's visible content as CSS text.
void CopyContent(Session& session);

// --- the project tree's Copy, Cut and Paste with their dialogs
void CopyProjectItem(Session& session);
// "Cut Item": Copy Item, then Delete Item; "Cut Contents": Copy Contents, then Delete Content.
void CutProjectItem(Session& session);

// What a paste did, so that the widgets refresh what shows it.
enum class Pasted { Nothing, Text, Files, FileValue };
// The paste dialog, its choices enabled by what the clipboard holds.
Pasted PasteProjectItem(Session& session);
// "Paste as Text": the text parsed below the focused item; the item where the text ended
// is focused and expanded. Returns it (nullptr for an empty text, which adds nothing).
ProjectItem* PasteAsText(Session& session, const std::string& text);
// "Paste as File(s)": a focused declaration takes the url(...) of the first file (an
// empty value for no file); elsewhere the files are added below the focused item.
Pasted PasteAsFiles(Session& session, const std::vector<std::string>& files);

// --- theme trees
// The focused node's caption as text; nothing without a focused node.
void CopyThemeCaption(Session& session, ThemeKind kind);

// --- the main window's Copy, Cut and Paste actions, by the control in focus
// Each returns false when the control in focus does its own copy, cut or paste (edit boxes,
// the code view) or offers none (Cut and Paste in the theme trees).
bool Copy(Session& session);
bool Cut(Session& session);
bool Paste(Session& session);

} // namespace plimo
