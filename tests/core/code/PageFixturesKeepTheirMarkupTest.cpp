#include "core/code/ExcludeStyle.h"
#include "core/engine/XMLParser.h"
#include "support/RoundTripFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace round_trip_fixture;

// Every page among the fixtures: new ones join the table by being there.
std::vector<fs::path> FixturePages() {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::recursive_directory_iterator(kFixtures)) {
        const std::string ext = AsciiLower(entry.path().extension().string());
        if (entry.is_regular_file() && (ext == ".html" || ext == ".htm" || ext == ".xhtml"))
            pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

bool IsRawTextElement(const std::string& name) {
    return SameText(name, "style") || SameText(name, "script");
}

// The page's tags as written (the doctype, every element's start and end tag, comments),
// the text of style and script elements left out; with withStyle false also its style
// elements and links, which moving the inner style out changes, and a head made to hold the
// new link. A style element left open at the end of the page counts as closed there: the
// writer closes it.
std::vector<std::string> Markup(const std::string& text, bool withStyle) {
    std::vector<std::string> tags;
    XMLParser xml(text);
    auto wanted = [&](const std::string& name) {
        return withStyle || (name != "style" && name != "link" && name != "head");
    };
    bool more = xml.Next();
    while (more) {
        const std::string name = AsciiLower(xml.Name());
        // The first tag's text holds what comes before it: a tag starts at its "<".
        const std::string tag = xml.Tag();
        if (wanted(name) && tag.find('<') != std::string::npos)
            tags.push_back(tag.substr(tag.find('<')));
        if (xml.Kind() == TagKind::Start && IsRawTextElement(name)) {
            xml.SkipRawText(name);
            if (!xml.Next()) {
                if (wanted(name))
                    tags.push_back("</" + name + ">");
                break;
            }
            continue;
        }
        more = xml.Next();
    }
    return tags;
}

// The text up to the end of the doctype that starts the page; empty without one.
std::string UpToDoctype(const std::string& text) {
    XMLParser xml(text);
    if (xml.Next() && xml.Kind() == TagKind::Declaration && StartsWithText(xml.Name(), "doctype"))
        return text.substr(0, xml.TagStart() + xml.Tag().size());
    return {};
}

struct Page {
    TempDir dir;
    std::string name;
    std::string original;

    explicit Page(const fs::path& fixture) : name(fixture.filename().string()) {
        // The page's whole folder, so that its links find what they name.
        fs::copy(fixture.parent_path(), dir.Path(), fs::copy_options::recursive);
        original = dir.Read(name);
    }
};

// A plain save, and moving the inner style out into a sheet of its own, leave the page's
// doctype (and nothing before it) and its elements as they were; a plain save keeps its
// style elements and links too.
TEST(PageFixtures, SavedPagesKeepTheirDoctypeAndElements) {
    const std::vector<fs::path> pages = FixturePages();
    ASSERT_GE(pages.size(), 8u);
    for (const fs::path& fixture : pages) {
        SCOPED_TRACE(fixture.string());
        {
            SCOPED_TRACE("plain save");
            Page page(fixture);
            LoadedFile loaded(page.dir / page.name);
            if (loaded.file->ReadFailed)
                continue; // a page that is no text (an archive) is never written
            ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
            const std::string saved = page.dir.Read(page.name);
            EXPECT_EQ(UpToDoctype(saved), UpToDoctype(page.original));
            EXPECT_EQ(Markup(saved, true), Markup(page.original, true));
        }
        {
            SCOPED_TRACE("inner style moved out");
            Page page(fixture);
            LoadedFile loaded(page.dir / page.name);
            ASSERT_NE(ExcludeStyle(loaded.project, loaded.file), nullptr);
            ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
            const std::string saved = page.dir.Read(page.name);
            EXPECT_EQ(UpToDoctype(saved), UpToDoctype(page.original));
            EXPECT_EQ(Markup(saved, false), Markup(page.original, false));
        }
    }
}

// The fixture page of several style elements: after a change in one of them, each element
// is in the saved page with its own start and end tags, and the page outside its style
// elements is byte for byte as it was.
TEST(PageFixtures, ThemePageKeepsEachStyleElement) {
    Page page(kFixtures + "/html5/themes.html");
    LoadedFile loaded(page.dir / page.name, false);
    ASSERT_TRUE(loaded.errors.empty());
    ProjectItem* dark = loaded.file->Child(3);
    ASSERT_EQ(dark->Name(), "body");
    ASSERT_EQ(dark->Child(0)->Name(), "background");
    dark->Child(0)->Data.Value = "#000";
    loaded.project.MarkModified(dark->Child(0));
    ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
    const std::string saved = page.dir.Read(page.name);

    // The page with the text inside each style element left out.
    auto outside = [](const std::string& text) {
        std::string out;
        XMLParser xml(text);
        while (xml.Next()) {
            out += xml.Tag();
            if (xml.Kind() == TagKind::Start && SameText(xml.Name(), "style"))
                xml.SkipRawText("style");
            else
                out += xml.RawText();
        }
        return out;
    };
    EXPECT_EQ(outside(saved), outside(page.original));
    EXPECT_EQ(Markup(saved, true), Markup(page.original, true));
    // The change is in the titled element, and only there.
    const std::size_t darkAt = saved.find("<style id=\"theme-dark\" title=\"Dark\">");
    ASSERT_NE(darkAt, std::string::npos);
    EXPECT_EQ(saved.find("background: #000;"), saved.find("background", darkAt));
    EXPECT_EQ(saved.find("#000"), saved.rfind("#000"));

    // Read again, the page has the same items and they come from the same elements.
    LoadedFile again(page.dir / page.name, false);
    EXPECT_EQ(Dump(again.file), Dump(loaded.file));
    for (std::size_t i = 0; i < again.file->ChildCount(); ++i)
        EXPECT_EQ(again.file->Child(i)->StyleElement, loaded.file->Child(i)->StyleElement) << i;
}

} // namespace
} // namespace plimo
