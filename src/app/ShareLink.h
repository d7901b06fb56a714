#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `velna-torvik share-link FILE|LINK`: the link that opens a level file's board in the page, or the level
// file a link holds (which `sim --level-file` plays), so links travel between the page and the desktop.
class ShareLink {
public:
    static int Run(const std::vector<std::string>& args, const std::filesystem::path& executableDir,
                   std::ostream& out, std::ostream& err);
    static const char* Usage();

private:
    static int PrintLink(const std::string& file, const std::filesystem::path& executableDir,
                         std::ostream& out, std::ostream& err);
    static int PrintLevel(const std::string& link, std::ostream& out, std::ostream& err);
};
