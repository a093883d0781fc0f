#pragma once

#include "gui/pickers/FileSystemModel.h"

#include <QString>
#include <QUrl>
#include <QVector>

namespace plimo {

// The desktop's side of the Files page: the places at the top of the tree and what
// "Open" does with a file.

// The file system's root, the home folder and the mounted volumes (by their labels).
QVector<FilePlace> DesktopPlaces();

// What "Open (system shell)" does with a path: the desktop opens the url with its program
// for it. A program file or launcher is never started: its folder is opened instead.
struct OpenChoice {
    QUrl url;
    QString caption; // "Open with Text Editor", "Open with...", "Open containing folder"
    QString hint;    // the path opened
    bool folderInstead = false;
};
OpenChoice OpenChoiceFor(const QString& path);

// Whether opening a file would run it: an executable, or a desktop launcher.
bool StartsAProgram(const QString& path);

// The name of the desktop's default program for a kind of file ("Text Editor"), from the
// freedesktop mimeapps.list files and the program's .desktop entry; empty when unknown.
QString DefaultApplicationName(const QString& mimeType);

} // namespace plimo
