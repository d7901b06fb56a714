/*
 * Converts between a level file and a share link, in whichever direction the single argument calls
 * for. Run picks the direction by looking for the link mark. The result goes to `out` and
 * complaints go to `err`, so the output can be piped straight into a file.
 */
#include "app/ShareLink.h"

#include <ostream>

#include "app/GameSetup.h"
#include "editor/ShareZlib.h"
#include "platform/Assets.h"
#include "platform/PlainText.h"
#include "services/GameSettings.h"

const char* ShareLink::Usage() {
    return "usage: velna-torvik share-link FILE|LINK\n"
           "  prints the link that opens the level file's board in the browser, or the level file a link\n"
           "  (anything holding \"#level=\") carries\n";
}

int ShareLink::Run(const std::vector<std::string>& args, const std::filesystem::path& executableDir,
                   std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty()) {
        err << Usage();
        return GameSetup::kExitUsage;
    }
    // The mark may stand anywhere in the argument, so a file whose name holds it is taken for a
    // link.
    if (args[0].find(ShareCode::kLinkMark) != std::string::npos) {
        return PrintLevel(args[0], out, err);
    }
    return PrintLink(args[0], executableDir, out, err);
}

int ShareLink::PrintLink(const std::string& file, const std::filesystem::path& executableDir,
                         std::ostream& out, std::ostream& err) {
    std::string error;
    const auto board = EditorBoard::FromFile(file, &error);
    if (!board) {
        err << "velna-torvik: share-link: " << PlainText::Printable(file) << ": " << error << "\n";
        return GameSetup::kExitLevel;
    }
    // The settings are needed only for the link's base, so they are loaded once the board has
    // proved readable.
    const GameSettings settings = GameSettings::Load(Assets(Assets::FindRoot(executableDir, {})));
    out << ShareCode::Link(settings.shareLinkBase, ShareZlib::Encode(*board)) << "\n";
    return GameSetup::kExitOk;
}

int ShareLink::PrintLevel(const std::string& link, std::ostream& out, std::ostream& err) {
    const std::string mark = ShareCode::kLinkMark;
    ShareCode::Problem problem{};
    // Decodes what follows the first mark and ignores what comes before it, so a link on another
    // base works as well, and so does the bare mark with its code.
    const auto board = ShareZlib::Decode(link.substr(link.find(mark) + mark.size()), &problem);
    if (!board) {
        err << "velna-torvik: share-link: " << problem.english << "\n";
        return GameSetup::kExitLevel;
    }
    out << board->FileText();
    return GameSetup::kExitOk;
}
