// Memory running out in the middle of a read: the read fails and says so, nothing of it is
// kept or saved, and the tree stays whole for the next read.
#include "core/app/ClipboardCommands.h"
#include "core/app/Session.h"
#include "core/project/CodeView.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/ItemPool.h"
#include "core/project/Project.h"
#include "core/project/StyleTextParser.h"
#include "support/ProjectEvents.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The tree takes its large blocks as huge pages through aligned_alloc; this test program's
// own aligned_alloc refuses them while a test says so, as when memory runs out.
std::atomic<bool> gRefuseAlignedBlocks{false};

} // namespace

extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    if (gRefuseAlignedBlocks) {
        errno = ENOMEM;
        return nullptr;
    }
    void* block = nullptr;
    return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
}

namespace plimo {
namespace {

class RefusedAlignedBlocks {
public:
    RefusedAlignedBlocks() { gRefuseAlignedBlocks = true; }
    ~RefusedAlignedBlocks() { gRefuseAlignedBlocks = false; }
    RefusedAlignedBlocks(const RefusedAlignedBlocks&) = delete;
    RefusedAlignedBlocks& operator=(const RefusedAlignedBlocks&) = delete;
};

// Enough rules that the tree's item pool moves on to huge blocks midway.
constexpr int kRules = 6000;

std::string Rules() {
    std::string text;
    for (int i = 0; i < kRules; ++i)
        text += ".r" + std::to_string(i) + " { color: red }\n";
    return text;
}

TEST(ReadOutOfMemory, TheReadFailsAndNothingOfItIsKeptOrSaved) {
    struct Case {
        const char* file;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"big.css", Rules()},
        {"page.html", "<html><head><style>\n" + Rules() + "</style></head><body></body></html>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir folder;
        const std::string path = folder.Write(c.file, c.text);
        Project project;
        std::vector<std::string> errors;
        ProjectEvents events(project);
        events.ShowError = [&](const std::string& message) { errors.push_back(message); };
        ProjectItem* file =
            AddFileItem(project, path, nullptr, InsertMode::LastChild, ItemKind::StyleSheet);

        {
            RefusedAlignedBlocks refused;
            LoadFileItem(project, file);
        }
        EXPECT_TRUE(file->ReadFailed);
        EXPECT_NE(file->Data.State, FileState::Loaded);
        EXPECT_EQ(file->ChildCount(), 0u);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Cannot read"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("not enough memory"), std::string::npos) << errors[0];

        errors.clear();
        EXPECT_FALSE(SaveFileItem(project, file, false));
        EXPECT_EQ(folder.Read(c.file), c.text);
        EXPECT_EQ(errors.size(), 1u);

        // With memory again, the same tree reads the whole file.
        file->ContentLoaded = false;
        LoadFileItem(project, file);
        EXPECT_FALSE(file->ReadFailed);
        EXPECT_EQ(file->Data.State, FileState::Loaded);
        std::size_t rules = 0;
        project.Tree().Walk([&](const ProjectItem* item) {
            rules += item->Kind() == ItemKind::Selector;
            return true;
        });
        EXPECT_EQ(rules, std::size_t(kRules));
    }
}

// A text typed into the code view or pasted keeps what was read before memory ran out, and
// the user is told; the editor goes on with the rest of their work.
TEST(ReadOutOfMemory, ATypedOrPastedTextSaysItWasTakenInPart) {
    for (bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "typed");
        TempDir folder;
        ScriptedUi ui;
        Session session{ui};
        Project& project = session.GetProject();
        ProjectItem* sheet = AddFileItem(project, folder / "new.css", nullptr,
                                         InsertMode::LastChild, ItemKind::StyleSheet);
        project.Focus(sheet);
        {
            RefusedAlignedBlocks refused;
            ProjectItem* current = sheet;
            if (pasted)
                EXPECT_NO_THROW(current = PasteAsText(session, Rules()));
            else
                EXPECT_NO_THROW(current = CodeEditorChange(project, Rules()).focus);
            EXPECT_EQ(current, nullptr);
        }
        EXPECT_EQ(ui.messages, std::vector<std::string>{kTextTakenInPart});
        EXPECT_GT(sheet->ChildCount(), 0u);
        EXPECT_LT(sheet->ChildCount(), std::size_t(kRules));
    }
}

// A pool that could not have its next chunk refuses every item until it can, and then
// hands out items of the new chunk, never past the end of the last one.
TEST(ReadOutOfMemory, TheItemPoolStaysWholeWhenAChunkIsRefused) {
    using Item = std::array<char, 64>;
    ItemPool<Item> pool;
    std::vector<char*> items;
    // The chunks before the first huge one hold 64, 512 and 4096 items.
    for (int i = 0; i < 64 + 512 + 4096; ++i)
        items.push_back(static_cast<char*>(pool.Allocate()));
    {
        RefusedAlignedBlocks refused;
        EXPECT_THROW(pool.Allocate(), std::bad_alloc);
        EXPECT_THROW(pool.Allocate(), std::bad_alloc);
    }
    char* next = static_cast<char*>(pool.Allocate());
    for (char* item : items)
        ASSERT_TRUE(next + sizeof(Item) <= item || item + sizeof(Item) <= next);
}

} // namespace
} // namespace plimo
