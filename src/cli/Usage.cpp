/*
 * Holds the usage texts. kHelp covers the whole tool, and kCommands holds one text per command,
 * which CommandUsage looks up. AsksForHelp decides from a command's arguments whether Dispatch
 * should print that command's text instead of running it. The texts are raw string literals, so
 * their line breaks and indentation print exactly as laid out here. Each one ends with its own
 * newline, which is why callers print them without adding one.
 */
#include "Usage.h"

#include <array>
#include <utility>

namespace plimo::cli {

// Lists the same nine commands that kCommands holds, and it is printed only for --help or -h given
// as the command itself. The per-command texts repeat these paragraphs and add details such as
// synopses and exit statuses. A change to a command's behaviour or options needs the same change
// in both places.
const char* const kHelp = R"(Usage: plimo-cli COMMAND [OPTIONS] ARGUMENT

Commands:
  tree FILE       Load FILE (a style sheet or an HTML, XHTML, XML or SVG document)
                  and print its project tree, one item a line.
  format FILE     Load FILE and write it back as the editor saves it.
  color TEXT      Read a color text; print the form it was written in ("function" for
                  hsl(), hwb(), lab(), color() and the like) and the color written in
                  the chosen form (with its alpha, when it has one).
  tidy FILE       Clean and repair a mark-up document with HTML Tidy; Tidy's report
                  goes to standard error.
  strip KIND FILE Remove from a document all scripts, controls, objects, comments,
                  classes, images or markup (KIND); report the count on standard error.
                  A style sheet takes only comments.
  extract FILE    Move the document's inner style into the next free styleN.css beside
                  it, save both and print the new sheet's path.
  set FILE SELECTOR PROPERTY VALUE
                  Set PROPERTY to VALUE in every rule whose selector is SELECTOR (as the
                  tree shows it: blanks collapsed, case as written); a rule without it gets
                  it at its end, and with no such rule one is added at the end. The rest of
                  the file keeps its layout. Works on style sheets and a page's inner style;
                  says what it did on standard error.
  unset FILE SELECTOR PROPERTY
                  Remove PROPERTY from those rules; exit status 1 when there was none.
  options FILE    Print the options an Options.bin holds, one "Name = value" a line in
                  the file's order (absent options show their defaults).
  options --defaults -o OUT
                  Write the default Options.bin (to standard output without -o).

Options of format:
  --compact            no line breaks or optional blanks inside rules
  --indent N           spaces before each declaration (default 4)
  --upper-selectors    element names in upper case (default lower)
  --upper-properties   property and attribute names in upper case (default lower)

Options of tidy (the defaults are the editor's Clear Options):
  --html, --xhtml, --xml     the kind of mark-up to write
  --doctype TYPE       auto (the default: keeps the page's own), omit, strict or
                       transitional
  --indent N           indent the mark-up by N spaces
  --auto-indent        with --indent: indent only where Tidy sees fit
  --indent-attributes  one attribute a line
  --wrap N             wrap lines at column N (default: no wrapping)
  --no-clean, --no-bare, --no-merge-divs, --no-drop-empty-paras
                       turn off what Tidy does by default here: presentation to CSS,
                       Word leftovers, nested DIVs, empty paragraphs
  --drop-comments, --escape-cdata, --fix-uri, --fix-backslash
  --upper-tags         element names in upper case
  --upper-attributes   attribute names in upper case

Options of set and unset:
  --media QUERY        the rules inside the @media block of QUERY instead of the top level
  --                   ends the options (for a VALUE that begins with "-")

Options of format, tidy, strip, set and unset:
  -o OUT               write to OUT instead of standard output
  --in-place           save FILE itself, keeping the old version as FILE.bak

Options of tree and format:
  --shorthands MODE    what becomes of shorthand declarations (margin, font, border, ...):
                       lossless (the default) splits them into their longhands only when
                       those set all that the shorthand sets; always splits wherever each
                       word finds its longhand; keep leaves them whole
  --keep-shorthands    the same as --shorthands keep

Options of color:
  --to FORM            keyword (the default: the color's name where it has one, else
                       hexadecimal), hex, decimal or percentage

  --help               show this help
  --version            show the version

Exit status: 0 success, 1 usage error or refused input (a TEXT that is not a color, a
style sheet given to tidy, nothing for unset to remove), 2 a file could not be read or written (or HTML Tidy could
not be opened, or a FILE given to options is not an options file).
)";

namespace {

// Each command's text, in the words of the whole usage above.
const std::array<std::pair<std::string_view, std::string_view>, 9> kCommands {{
    {"tree", R"~(Usage: plimo-cli tree [--shorthands lossless|always|keep] FILE

Load FILE (a style sheet or an HTML, XHTML, XML or SVG document) and print its project
tree, one item a line.

Options:
  --shorthands MODE    what becomes of shorthand declarations (margin, font, border, ...):
                       lossless (the default) splits them into their longhands only when
                       those set all that the shorthand sets; always splits wherever each
                       word finds its longhand; keep leaves them whole
  --keep-shorthands    the same as --shorthands keep
)~"},
    {"format", R"~(Usage: plimo-cli format [OPTIONS] [-o OUT | --in-place] FILE

Load FILE and write it back as the editor saves it, in the editor's layout.

Options:
  --compact            no line breaks or optional blanks inside rules
  --indent N           spaces before each declaration (default 4)
  --upper-selectors    element names in upper case (default lower)
  --upper-properties   property and attribute names in upper case (default lower)
  --shorthands MODE    lossless (the default), always or keep: what becomes of shorthand
                       declarations (see plimo-cli tree --help)
  --keep-shorthands    the same as --shorthands keep
  -o OUT               write to OUT instead of standard output
  --in-place           save FILE itself, keeping the old version as FILE.bak
)~"},
    {"color", R"~(Usage: plimo-cli color TEXT [--to keyword|hex|decimal|percentage]

Read a color text; print the form it was written in ("function" for hsl(), hwb(), lab(),
color() and the like) and the color written in the chosen form (with its alpha, when it
has one). Exit status 1 when TEXT is not a color.

Options:
  --to FORM            keyword (the default: the color's name where it has one, else
                       hexadecimal), hex, decimal or percentage
)~"},
    {"tidy", R"~(Usage: plimo-cli tidy [OPTIONS] [-o OUT | --in-place] FILE

Clean and repair a mark-up document with HTML Tidy; Tidy's report goes to standard
error. The defaults are the editor's Clear Options.

Options:
  --html, --xhtml, --xml     the kind of mark-up to write
  --doctype TYPE       auto (the default: keeps the page's own), omit, strict or
                       transitional
  --indent N           indent the mark-up by N spaces
  --auto-indent        with --indent: indent only where Tidy sees fit
  --indent-attributes  one attribute a line
  --wrap N             wrap lines at column N (default: no wrapping)
  --no-clean, --no-bare, --no-merge-divs, --no-drop-empty-paras
                       turn off what Tidy does by default here: presentation to CSS,
                       Word leftovers, nested DIVs, empty paragraphs
  --drop-comments, --escape-cdata, --fix-uri, --fix-backslash
  --upper-tags         element names in upper case
  --upper-attributes   attribute names in upper case
  -o OUT               write to OUT instead of standard output
  --in-place           save FILE itself, keeping the old version as FILE.bak
)~"},
    {"strip", R"~(Usage: plimo-cli strip KIND [-o OUT | --in-place] FILE

Remove from a document all scripts, controls, objects, comments, classes, images or
markup (KIND), as the editor's Delete menu does, and report the count on standard error
("Deleted 1 script(s)"). A style sheet takes only comments.

Options:
  -o OUT               write to OUT instead of standard output
  --in-place           save FILE itself, keeping the old version as FILE.bak
)~"},
    {"extract", R"~(Usage: plimo-cli extract FILE

Move the document's inner style into the next free styleN.css beside it, save both
files and print the new sheet's path.
)~"},
    {"set", R"~(Usage: plimo-cli set [--media QUERY] [-o OUT | --in-place] FILE SELECTOR PROPERTY VALUE

Set PROPERTY to VALUE in every rule whose selector is SELECTOR (as the tree shows it:
blanks collapsed, case as written); a rule without it gets it at its end, and with no
such rule one is added at the end. The rest of the file keeps its layout. Works on style
sheets and a page's inner style; says what it did on standard error.

Options:
  --media QUERY        the rules inside the @media block of QUERY instead of the top level
  --                   ends the options (for a VALUE that begins with "-")
  -o OUT               write to OUT instead of standard output
  --in-place           save FILE itself, keeping the old version as FILE.bak
)~"},
    {"unset", R"~(Usage: plimo-cli unset [--media QUERY] [-o OUT | --in-place] FILE SELECTOR PROPERTY

Remove PROPERTY from every rule whose selector is SELECTOR; the rest of the file keeps
its layout. Exit status 1 when there was none to remove.

Options:
  --media QUERY        the rules inside the @media block of QUERY instead of the top level
  --                   ends the options
  -o OUT               write to OUT instead of standard output
  --in-place           save FILE itself, keeping the old version as FILE.bak
)~"},
    {"options", R"~(Usage: plimo-cli options FILE
       plimo-cli options --defaults [-o OUT]

Print the options an Options.bin holds, one "Name = value" a line in the file's order
(absent options show their defaults), or write the default Options.bin to OUT (to
standard output without -o). Exit status 2 when FILE is not an options file; it is
never changed.
)~"},
}};

} // namespace

// Searches the nine names linearly, exactly and case-sensitively. "--help", "-h", "--version" and
// any unknown word give nullopt. That lets Dispatch go on to its own checks and report an unknown
// command. The returned view points into a string literal, so it stays valid for the whole run.
std::optional<std::string_view> CommandUsage(std::string_view command) {
    // Each entry pairs the command word with its text. The first matching name wins, and every
    // name appears only once.
    for (const auto& [name, text] : kCommands)
        if (name == command)
            return text;
    return std::nullopt;
}

// Scans the arguments in order and stops at the first "--". For example, {"--media", "print",
// "--help"} gives true, while {"p", "--", "--help"} gives false. The scan does not know which
// options take values, so in "--media --help" the value still counts as a request for help. A FILE
// named "-h" also counts as one.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        // Everything after "--" is positional, so nothing there can ask for help.
        if (a == "--")
            return false;
        if (a == "--help" || a == "-h")
            return true;
    }
    // No help switch was found before the end or before "--", so the command runs as usual.
    return false;
}

} // namespace plimo::cli
