#pragma once

#include "core/engine/StringUtils.h"
#include "core/project/CodeView.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/SafeFile.h"
#include "core/project/StyleTextParser.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <optional>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace plimo::save_fixture {

namespace fs = std::filesystem;

inline std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

inline bool AnyTempFile(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".temp")
            return true;
    return false;
}

inline void Dump(const ProjectItem* item, int depth, std::string& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        out += std::string(std::size_t(depth) * 2, ' ') + std::string(KindWord(c->Kind())) + " [" +
               c->Name() + "] [" + (c->IsKind(FileKinds) ? "" : c->Data.Value) + "]" +
               (c->Data.Important ? " !" : "") + "\n";
        Dump(c, depth + 1, out);
    });
}

inline std::string Dump(const ProjectItem* item) {
    std::string out;
    Dump(item, 0, out);
    return out;
}

// A project over the test's folder that records the errors it shows.
struct Site {
    TempDir dir;
    Project project;
    ProjectEvents hooks{project};
    ProjectItem* folder = nullptr;
    std::vector<std::string> errors;

    Site() {
        // These tests check the whole-file layout; keeping each file's own is tested apart.
        project.Format().KeepLayout = false;
        hooks.ShowError = [this](const std::string& m) { errors.push_back(m); };
        folder = AddRootDirectory(project, dir.Path().string());
    }
    // A file item for a file of the folder (written first when content is given); not read.
    ProjectItem* File(const std::string& name, const std::string* content = nullptr) {
        if (content)
            dir.Write(name, *content);
        return AddFileItem(project, dir / name, folder, InsertMode::LastChild,
                           ItemKind::StyleSheet);
    }
    ProjectItem* LoadedFile(const std::string& name, const std::string& content) {
        ProjectItem* file = File(name, &content);
        LoadFileItem(project, file);
        return file;
    }
};

// A user who answers "Save changes to ...?" from a list (Cancel when it runs out) and
// notes each question.
struct SaveAnswers {
    explicit SaveAnswers(std::vector<CloseAnswer> given = {}) : answers(std::move(given)) {}

    std::vector<CloseAnswer> answers;
    std::vector<std::string> asked;

    SaveQuestion Ask() {
        return [this](const std::string& question) {
            asked.push_back(question);
            return asked.size() <= answers.size() ? answers[asked.size() - 1] : CloseAnswer::Cancel;
        };
    }
};

} // namespace plimo::save_fixture
