#include "core/code/TidyOptions.h"

#include "core/engine/LineEnds.h"

namespace plimo {

namespace {

std::string Flag(bool on) {
    return on ? "1" : "0";
}

std::string DocTypeWord(DocTypeChoice choice) {
    switch (choice) {
    case DocTypeChoice::Auto:
        return "auto";
    case DocTypeChoice::Strict:
        return "strict";
    case DocTypeChoice::Transitional:
        return "transitional";
    case DocTypeChoice::Omit:
        break;
    }
    return "omit";
}

// The length of the UTF-8 sequence that starts with lead, 0 when no sequence starts so.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

std::string NewlineWord(std::string_view text) {
    switch (DetectLineEnds(text).Break) {
    case LineBreak::CrLf:
        return "CRLF";
    case LineBreak::Cr:
        return "CR";
    case LineBreak::Lf:
        break;
    }
    return "LF";
}

} // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + std::size_t(length) > text.size())
            return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + std::size_t(k)]) & 0xC0) != 0x80)
                return false;
        if (length > 1) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
                (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
                return false;
        }
        i += std::size_t(length);
    }
    return true;
}

std::vector<TidyOption> TidyOptionTable(const CleanOptions& clean, const CodeToolSettings& tools,
                                        const FormatSettings& format, bool xmlKind,
                                        std::string_view text) {
    // Tidy's "raw" reading takes every byte for a character of its own, so a UTF-8 page
    // loses the bytes its cleaning treats as no-break spaces ("à" is C3 A0); such a page is
    // read and written as UTF-8, any other as raw bytes. Entities stay as written: written
    // out as bytes they would not fit a page of the other encoding (and a raw "&euro;"
    // would come out as one wrong byte).
    const std::string encoding = IsUtf8(text) ? "utf8" : "raw";
    std::vector<TidyOption> options{
        {"markup", "1"},
        {"tidy-mark", "0"},
        {"input-xml", Flag(xmlKind || clean.TypeXML)},
        {"doctype", DocTypeWord(clean.DocType)},
        {"output-xml", Flag(clean.TypeXML)},
        {"output-xhtml", Flag(clean.TypeXHTML)},
        {"output-html", Flag(clean.TypeHTML)},
        {"input-encoding", encoding},
        {"output-encoding", encoding},
        {"preserve-entities", "1"},
        {"ncr", "0"},
        {"quote-ampersand", "0"},
        {"clean", Flag(clean.CleanupHTMLviaCSS)},
        {"ascii-chars", "1"},
        {"word-2000", "0"},
        {"bare", Flag(clean.CleanFromMSWordStuff)},
        {"merge-divs", Flag(clean.MergeDIVtags)},
        {"drop-empty-paras", Flag(clean.DropEmptyParagraphs)},
        {"hide-comments", Flag(clean.DropComments)},
        {"escape-cdata", Flag(clean.EscapeCDATA)},
        {"fix-bad-comments", "1"},
        {"fix-uri", Flag(clean.FixURI)},
        {"fix-backslash", Flag(clean.FixBackslash)},
        {"indent-attributes", Flag(tools.IndentAttributes)},
    };
    if (tools.Indent) {
        options.push_back({"indent", tools.AutoIndent ? "auto" : "yes"});
        options.push_back({"indent-spaces", std::to_string(format.IndentWidth)});
    }
    options.push_back({"wrap", tools.Wrap ? std::to_string(tools.WrapColumn) : "0"});
    options.push_back({"uppercase-tags", Flag(format.UppercaseSelectors)});
    options.push_back({"uppercase-attributes", Flag(format.UppercaseProperties)});
    options.push_back({"force-output", "1"});
    options.push_back({"add-xml-decl", {}, true});
    options.push_back({"add-xml-space", {}, true});
    options.push_back({"alt-text", "info"});
    // The page keeps its line ends: Tidy would write every line with the platform's.
    options.push_back({"newline", NewlineWord(text)});
    return options;
}

} // namespace plimo
