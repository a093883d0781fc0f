#pragma once

namespace plimo {

// The document type the clean-up asks for ("Declaration" group of Clear Options).
enum class DocTypeChoice { Omit, Auto, Strict, Transitional };

// The Clear Options dialog's states but its two case boxes, which belong to the writer
// (FormatSettings::UppercaseSelectors / UppercaseProperties).
struct CleanOptions {
    bool TypeHTML = false;
    bool TypeXHTML = false;
    bool TypeXML = false;
    // "auto" keeps a page's doctype (an HTML5 page stays out of quirks mode).
    DocTypeChoice DocType = DocTypeChoice::Auto;
    bool CleanupHTMLviaCSS = true;
    bool CleanFromMSWordStuff = true;
    bool MergeDIVtags = true;
    bool DropEmptyParagraphs = true;
    // Shown and remembered; the clean-up library has no option it could set.
    bool DropFONTandCENTERtags = false;
    bool DropComments = false;
    bool EscapeCDATA = false;
    bool FixURI = false;
    bool FixBackslash = false;
};

// The code tool bar and the code search options. The indent width and the compact mode
// are the writer's (FormatSettings::IndentWidth / CompactMode).
struct CodeToolSettings {
    bool Indent = false;     // the clean-up indents; the indent width box is enabled
    bool AutoIndent = false; // indent "auto" instead of "yes"
    bool IndentAttributes = false;
    bool Wrap = false;   // the clean-up wraps at WrapColumn; the wrap box is enabled
    int WrapColumn = 80; // also the code view's right margin line

    bool SpecialSymbols = false;
    bool Gutter = false;
    bool WrapEditor = false;

    bool MatchCase = false;
    bool WholeWord = false;
    bool AutoSearch = false;
    bool AutoFill = false;
};

// Everything of the code tools that the options store keeps, in one place.
struct CodeSettings {
    CleanOptions Clean;
    CodeToolSettings Tools;
};

} // namespace plimo
