#pragma once

#include "core/code/CodeToolSettings.h"
#include "core/engine/ShorthandMode.h"
#include "core/project/FormatSettings.h"
#include "core/project/SafeFile.h"

#include <string>
#include <string_view>

namespace plimo {

// The states of the main window's buttons and boxes that are kept between runs: the code
// tool bar's and the code search's switches, the writer's compact mode and indent width,
// and the shorthand mode and "Keep Each File's Layout". The settings stay where they live
// (the session's code settings, the project's format); this only names them together.
struct RememberedStates {
    CodeToolSettings* tools;
    FormatSettings* format;
    ShorthandMode* shorthands;
};

// "Options.xml": the root "Options", the element "MainForm" and in it one element per
// stored state, named after it with "." made "_". The sixteen states come first in their
// fixed order, then the shorthand mode and the layout choice, which a reader not knowing
// them steps over.
std::string WriteStatesXml(const RememberedStates& states);

// Reads what the text holds into states. A state that is missing or whose text cannot be
// read (a Boolean outside TRUE, YES, Y / FALSE, NO, N, a number out of its box's range)
// keeps its value. Never fails: text that is no such file changes nothing.
void ReadStatesXml(std::string_view xml, const RememberedStates& states);

// The same through a file: a missing or unreadable file changes nothing. Writing makes
// the folder when missing and replaces the file safely.
void ReadStatesFile(const std::string& path, const RememberedStates& states);
WriteResult WriteStatesFile(const std::string& folder, const RememberedStates& states);

} // namespace plimo
