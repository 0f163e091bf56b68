#include <fmt/format.h>

#include "Build.h"
#include "art/ContactSheet.h"
#include "art/Icon.h"

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool zoomed = arguments.size() == 6 && arguments[4] == "--zoom";
    const bool sheet = (arguments.size() == 4 || zoomed) && arguments[1] == "--sheet";
    const bool code = !sheet && arguments.size() == 4 && arguments[2] == "--code";
    const bool icons = arguments.size() >= 5 && arguments[1] == "--icons";
    if (!sheet && !code && !icons && arguments.size() != 2) {
        fmt::print(stderr,
                   "usage: quayside-content SOURCE_DIR OUT_DIR [--code CODE_DIR]\n"
                   "       quayside-content SOURCE_DIR --sheet ATLAS|FILE|PREFIX PICTURE.png [--zoom N]\n"
                   "       quayside-content SOURCE_DIR --icons SPRITE OUT_DIR SIDE...   (writes OUT_DIR/SIDE.png)\n");
        return 2;
    }

    const std::uint64_t version = content::Fingerprint().Add(content::ReadFile("/proc/self/exe")).Value();
    content::Build build(arguments[0], sheet || icons ? "" : arguments[1], version);
    if (code) build.SetCodeFolders({arguments[3]});
    if (icons)
        build.Guarded("icons", [&] {
            for (std::size_t side = 4; side < arguments.size(); ++side)
                content::WriteFile(std::filesystem::path(arguments[3]) / (arguments[side] + ".png"),
                                   content::Icon(build, arguments[2], std::stoi(arguments[side])).ToPng());
        });
    else if (sheet)
        content::WriteFile(arguments[3],
                           content::ContactSheet(build, arguments[2], zoomed ? std::stod(arguments[5]) : 1));
    else
        build.RunSteps();

    for (const std::string& error : build.Errors()) fmt::print(stderr, "{}\n", error);
    return build.Errors().empty() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
