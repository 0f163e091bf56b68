#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"

namespace {

/// The messages that tell of one cell rise in a style as wide as a cell, and may wrap and shrink down to 20 units.
/// A message that stops there breaks a word, or runs over its cell's neighbours.
TEST(CellMessages, FitTheirCellInEveryLanguageWithNoWordBroken) {
    const Driver driver({.launch = {.firstScene = ""}});
    Ref<nvLangMng> languages;
    ASSERT_TRUE(nvLangMng::TryGet(languages));
    const Ref<Node> effects = Screens::Instantiate("BoardEffects");
    const Ref<Label> label = effects->FindDeep("cell")->GetComponentInChildren<Label>(Inactive::Include);
    label->SetFontSize(28);
    for (const std::string_view language : nvLangMng::LanguageList()) {
        const nvLangMng::Table texts = languages->PackagedTexts(std::string(language));
        for (const char* key : {"EFF_TEXT_lock", "EFF_TEXT_opening"}) {
            label->SetText(texts.at(key));
            EXPECT_GT(label->DrawnSize(), 20.05f) << language << " " << key << ": " << label->Text();
        }
    }
}

}  // namespace
