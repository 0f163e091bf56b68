#include <gmock/gmock.h>
#include <unistd.h>

#include "compiler/Build.h"
#include "engine/core/Strings.h"

using namespace content;
using testing::HasSubstr;

namespace {

TEST(LanguageStep, MergesFeaturesAndChecksTranslations) {
    const auto root = std::filesystem::path(testing::TempDir()) / ("languages-" + std::to_string(getpid()));
    WriteFile(root / "in/languages/English/a.txt", "# a=note\nHINT={0} of {1:n0}\\nleft\nOK=OK\n");
    WriteFile(root / "in/languages/English/b.txt", "OK=OK\nHINT=other\nno sign\n");
    WriteFile(root / "in/languages/Hindi/a.txt", "OK=कीर्ति\nHINT={0}\nEXTRA=x\n");
    Build build(root / "in", root / "out");
    build.RunSteps();

    std::vector<std::string> errors = build.Errors();
    std::erase_if(errors, [](const std::string& error) { return !Strings::Contains(error, "languages/"); });
    EXPECT_THAT(errors, testing::UnorderedElementsAre(HasSubstr("English/b.txt:2"), HasSubstr("English/b.txt:3"),
                                                      HasSubstr("Hindi/a.txt:2"), HasSubstr("Hindi/a.txt:3")));
    EXPECT_EQ(ReadFile(root / "out/Language/English.txt"), "#\n+HINT={0} of {1:n0}\\nleft\nOK=OK\n");
    EXPECT_THAT(ReadFile(root / "out/HindiShaping.txt"), HasSubstr("\nकीर्ति\t"));
    std::filesystem::remove_all(root);
}

}  // namespace
