#include <fmt/format.h>

#include "Build.h"

int main(int argc, char** argv) try {
    if (argc != 3) {
        fmt::print(stderr, "usage: quayside-content SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    content::Build build(argv[1], argv[2], content::Fingerprint().Add(content::ReadFile("/proc/self/exe")).Value());
    build.RunSteps();
    for (const std::string& error : build.Errors()) fmt::print(stderr, "{}\n", error);
    return build.Errors().empty() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "quayside-content: {}\n", error.what());
    return 1;
}
