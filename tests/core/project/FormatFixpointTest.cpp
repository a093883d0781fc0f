// Formatting is a fixed point: whatever a file holds, formatting the output again gives the
// same bytes. Random mutations of real and broken input look for the texts where it is not.
//
// The default run is short; tools/fixpoint-long [RUNS] [SEED] runs a long one.

#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"
#include "support/WordsKept.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace plimo {
namespace {

const std::string kFixtures = PLIMO_FIXTURES;

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Pieces that change how the scanners cut a text.
constexpr std::string_view kPieces[]{"{",
                                     "}",
                                     ";",
                                     ":",
                                     "/*",
                                     "*/",
                                     "\"",
                                     "'",
                                     "(",
                                     ")",
                                     "\\",
                                     std::string_view("\0", 1),
                                     "<!--",
                                     "-->",
                                     "@media screen",
                                     "@import \"x.css\";",
                                     "@import url(y.css)",
                                     "@charset \"utf-8\";",
                                     " ! important",
                                     "!important",
                                     "url(a b.png)",
                                     "\n",
                                     "\r\n",
                                     "\r",
                                     " ",
                                     "margin: 0 auto",
                                     "background: none",
                                     "font: bold 12px/1.5 Arial",
                                     "a > b",
                                     "<style>",
                                     "</style>",
                                     "</head>",
                                     "<link rel=stylesheet href=a.css>",
                                     "&"};
constexpr std::size_t kPieceCount = std::size(kPieces);

// The seeds: small texts of every shape, and slices of the real and broken fixtures.
std::vector<std::string> Seeds() {
    std::vector<std::string> seeds{
        "a{x:1} y:2; b{z:3} c{w:4}",
        "@media print { a{b:c} } d{e:f}",
        "a { color : red ! important ; }",
        "p /* note */ { color:red }",
        "/*/ a{}",
        "<!-- a{b:c} -->",
        ".a { .b { color: red } &:hover { x: y } }",
        "@supports (display:grid) { @media (min-width: 1px) { a { b: c } } }",
        "a{content:\"};{\"; background:url(data:a;b)}",
        "@font-face{font-family:x;src:url(x.woff)}",
        "a{b:c",
        "a{--x:{a:b};}",
    };
    for (const char* name :
         {"realworld/normalize.css", "bad/unclosed-comment.css", "bad/unclosed-string.css",
          "bad/nul-byte.css", "bad/broken.html", "site/index.html", "realworld/bootstrap.css"}) {
        std::string text = ReadFileText(kFixtures + "/" + name);
        // Slices keep each case small, so thousands of them run in seconds.
        for (std::size_t at = 0; at < text.size() && seeds.size() < 200; at += 2500)
            seeds.push_back(text.substr(at, 3000));
    }
    return seeds;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Mutate(std::string text, std::mt19937& random) {
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(random);
    };
    const std::size_t edits = 1 + pick(6);
    for (std::size_t e = 0; e < edits; ++e) {
        const std::size_t at = pick(text.size());
        switch (pick(4)) {
        case 0:
            text.insert(at, kPieces[pick(kPieceCount - 1)]);
            break;
        case 1:
            text.erase(at, pick(40));
            break;
        case 2:
            text.resize(at); // cut at a random point, as a half-written file is
            break;
        case 3:
            if (at < text.size())
                text[at] = static_cast<char>(pick(255));
            break;
        default:
            text.insert(at, text.substr(pick(text.size()), pick(60)));
        }
    }
    return text;
}

// The document text of a file read as plimo-cli format reads it; with lost, which word of
// the items read the text does not hold (empty when it holds them all).
std::string Formatted(const TempDir& dir, const std::string& name, const std::string& content,
                      bool compact, std::string* lost = nullptr) {
    dir.Write(name, content);
    Project project;
    project.Format().CompactMode = compact;
    std::vector<ProjectItem*> added = AddPaths(project, {dir / name}, nullptr);
    LoadFileItem(project, added.front());
    std::string text = DocumentText(added.front(), project.Format());
    if (lost)
        *lost = FirstLostWord(added.front(), text);
    return text;
}

// Where two outputs part, with some text around it: whole outputs are too long to read.
std::string FirstDifference(const std::string& once, const std::string& twice) {
    std::size_t at = 0;
    while (at < once.size() && at < twice.size() && once[at] == twice[at])
        ++at;
    const std::size_t from = at < 120 ? 0 : at - 120;
    return "outputs part at " + std::to_string(at) + "\nonce:  [" + once.substr(from, 240) +
           "]\ntwice: [" + twice.substr(from, 240) + "]";
}

TEST(FormatFixpoint, FormattingTheOutputAgainChangesNothing) {
    const unsigned long runs = EnvNumber("PLIMO_FIXPOINT_RUNS", 3000);
    const unsigned long seed = EnvNumber("PLIMO_FIXPOINT_SEED", 20261216);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const std::vector<std::string> seeds = Seeds();
    TempDir dir;
    int failures = 0;
    for (unsigned long run = 0; run < runs && failures < 5; ++run) {
        const std::string input = Mutate(seeds[run % seeds.size()], random);
        const bool compact = run % 3 == 0;
        const std::string name = run % 4 == 1 ? "page.html" : "sheet.css";
        std::string lost;
        const std::string once = Formatted(dir, name, input, compact, &lost);
        const std::string twice = Formatted(dir, name, once, compact);
        if (!lost.empty()) {
            ++failures;
            ADD_FAILURE() << "run " << run << " (" << name << (compact ? ", compact" : "")
                          << "): the output lost " << lost << "\ninput:\n[" << input
                          << "]\noutput:\n[" << once << "]";
        }
        if (once != twice) {
            ++failures;
            // PLIMO_FIXPOINT_DUMP=folder keeps the failing inputs, to shrink them by hand.
            if (const char* keep = std::getenv("PLIMO_FIXPOINT_DUMP"))
                WriteFileBytes(std::string(keep) + "/" + std::to_string(run) + "-" + name, input);
            ADD_FAILURE() << "run " << run << " (" << name << (compact ? ", compact" : "")
                          << ")\ninput:\n[" << input << "]\n"
                          << FirstDifference(once, twice);
        }
    }
}

// The inputs the fuzz targets found, one file each: whatever kind of file, saving it twice
// gives the same bytes.
TEST(FormatFixpoint, FoundInputsAreFixedPoints) {
    TempDir dir;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures + "/fuzz")) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md")
            continue;
        ++files;
        const std::string input = ReadFileText(entry.path().string());
        for (bool compact : {false, true}) {
            SCOPED_TRACE(name + (compact ? ", compact" : ""));
            std::string lost;
            const std::string once = Formatted(dir, name, input, compact, &lost);
            const std::string twice = Formatted(dir, name, once, compact);
            EXPECT_EQ(once, twice) << FirstDifference(once, twice);
            EXPECT_EQ(lost, "") << "output:\n" << once;
        }
    }
    EXPECT_GT(files, 0);
}

// The check beside the fixed point: a writer that drops a rule, a declaration's value or a
// comment, or writes nothing, passes the fixed point (its output is stable) but not this.
TEST(FormatFixpoint, LostWordsAreFound) {
    const std::string sheet = "/* Note */\nH1.Intro > a { Color: Red; margin: 0 auto }\n"
                              "@media print { p { x: y } }\n@charset \"utf-8\";\n";
    const struct {
        std::string written;
        std::string lost;
    } cases[] = {
        {sheet, ""},
        // The case rules change letters only.
        {"/* note */ h1.intro > A { color: red; MARGIN: 0 AUTO } @media print { p { x: y } } "
         "@charset \"utf-8\";",
         ""},
        {"", "\"/*\" of comment [/* Note */]"},
        {"h1.intro > a { color: red; margin: 0 auto } @media print { p { x: y } } "
         "@charset \"utf-8\";",
         "\"/*\" of comment [/* Note */]"},
        {"/* Note */ h1.intro > a { color: red; margin: 0 } @media print { p { x: y } } "
         "@charset \"utf-8\";",
         "\"auto\" of property [margin]"},
        {"/* Note */ h1.intro > a { color: red; margin: 0 auto } @media print { p { x: } } "
         "@charset \"utf-8\";",
         "\"y\" of property [x]"},
        {"/* Note */ h1.intro > a { color: red; margin: 0 auto } @media print { p { x: y } }",
         "\"@charset\" of atrule [@charset \"utf-8\"]"},
    };
    TempDir dir;
    const std::string path = dir.Write("sheet.css", sheet);
    Project project;
    project.SetShorthands(ShorthandMode::Keep);
    std::vector<ProjectItem*> added = AddPaths(project, {path}, nullptr);
    LoadFileItem(project, added.front());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(FirstLostWord(added.front(), c.written), c.lost);
    }
}

} // namespace
} // namespace plimo
