// plimo-cli: the editor's loading, writing and color reading, headless.
#include "CliSupport.h"
#include "Commands.h"
#include "core/app/ProgramLocation.h"
#include "core/engine/MappedFile.h"
#include "core/engine/StringUtils.h"
#include "core/project/SafeFile.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace plimo::cli;

constexpr const char* kHelp = R"(Usage: plimo-cli COMMAND [OPTIONS] ARGUMENT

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

int Fail(const Failure& f) {
    std::cerr << "plimo-cli: " << f.message << '\n';
    if (f.status == kUsage && f.message.find("is not a color") == std::string::npos)
        std::cerr << "Try 'plimo-cli --help'.\n";
    return f.status;
}

int Dispatch(std::vector<std::string> args) {
    if (args.empty())
        throw Failure{kUsage, "no command given"};
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h") {
        std::cout << kHelp;
        CheckStandardOutput();
        return kOk;
    }
    if (command == "--version") {
        std::cout << "plimo-cli " << PLIMO_VERSION << '\n';
        CheckStandardOutput();
        return kOk;
    }
    if (command == "tree")
        return RunTree(args);
    if (command == "format")
        return RunFormat(args);
    if (command == "color")
        return RunColor(args);
    if (command == "tidy")
        return RunTidy(args);
    if (command == "strip")
        return RunStrip(args);
    if (command == "set")
        return RunSet(args);
    if (command == "unset")
        return RunUnset(args);
    if (command == "extract")
        return RunExtract(args);
    if (command == "options")
        return RunOptions(args);
    throw Failure{kUsage, "unknown command '" + command + "'"};
}

} // namespace

int main(int argc, char** argv) {
    plimo::SetProgramFolder(plimo::DataFolderFor(plimo::ExecutablePath(argv[0])));
    // Each command is done in a moment: large sheets are read through a mapping.
    plimo::AllowMappedReads(true);
    // Another program may cut a file short while it is read: the command fails, leaving
    // nothing of a save half done.
    plimo::GuardMappedReads("plimo-cli: a file was cut short by another program while it "
                            "was read; the command was stopped\n",
                            plimo::cli::kFileError, &plimo::RemoveUnfinishedSaveFiles);
    try {
        return Dispatch(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Failure& f) {
        return Fail(f);
    } catch (const std::exception& e) {
        return Fail({kFileError, e.what()});
    }
}
