/*
 * Checks the paths given on the command line and words the first problem found. `Problem` walks
 * the arguments in order, `ProblemOf` picks the check for each one's use, and an empty string
 * means no objection throughout. The checks only look at the file system; they create and open
 * nothing.
 */
#include "app/PathArgs.h"

#include "platform/PlainText.h"

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// What stands at `path`; `none` when nothing does.
fs::file_type TypeAt(const fs::path& path) {
    // With an `error_code` a failed lookup does not throw: a missing path gives `not_found`, other
    // failures another type that the checks below turn down.
    std::error_code ec;
    return fs::status(path, ec).type();
}

std::string WrittenFileProblem(const fs::path& path) {
    const fs::file_type type = TypeAt(path);
    if (type == fs::file_type::directory) {
        return "is a folder";
    }
    if (type != fs::file_type::not_found && type != fs::file_type::regular) {
        return "not a regular file";
    }
    // A bare name such as "out.wav" has no parent path, so the current folder is checked instead.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (TypeAt(folder) != fs::file_type::directory) {
        return "no such folder " + PlainText::Printable(folder.string());
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        return "folder " + PlainText::Printable(folder.string()) + " is not writable";
    }
    return {};
}

std::string StoreFileProblem(const fs::path& path) {
    const fs::file_type type = TypeAt(path);
    if (type == fs::file_type::directory) {
        return "is a folder";
    }
    // A store file that does not exist yet is accepted, and its parent folder is not looked at,
    // unlike in `WrittenFileProblem`.
    return type == fs::file_type::not_found || type == fs::file_type::regular ? "" : "not a regular file";
}

std::string ReadFolderProblem(const fs::path& path) {
    const fs::file_type type = TypeAt(path);
    if (type == fs::file_type::not_found) {
        return "no such folder";
    }
    return type == fs::file_type::directory ? "" : "not a folder";
}

std::string WrittenFolderProblem(const fs::path& path) {
    const fs::file_type type = TypeAt(path);
    // A missing folder is accepted here, while `ReadFolderProblem` reports it.
    return type == fs::file_type::not_found || type == fs::file_type::directory ? "" : "not a folder";
}
}  // namespace

std::string PathArgs::ProblemOf(const Arg& arg) {
    switch (arg.use) {
    case Use::WrittenFile: return WrittenFileProblem(arg.path);
    case Use::StoreFile: return StoreFileProblem(arg.path);
    case Use::ReadFolder: return ReadFolderProblem(arg.path);
    case Use::WrittenFolder: return WrittenFolderProblem(arg.path);
    }
    return {};
}

std::string PathArgs::Problem(const std::vector<Arg>& args) {
    for (const Arg& arg : args) {
        // An empty path is passed over, so an option left empty is never a problem.
        if (arg.path.empty()) {
            continue;
        }
        if (const std::string why = ProblemOf(arg); !why.empty()) {
            const char* verb = arg.use == Use::ReadFolder ? ": cannot read " : ": cannot write ";
            return arg.option + std::string(verb) + PlainText::Printable(arg.path) + ": " + why;
        }
    }
    return {};
}
