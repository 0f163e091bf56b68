#pragma once

#include <memory>
#include <string>

#include "engine/scene/Schema.h"

class FontAsset;

/// The font of one language, or with "Base" of every language that has none of its own.
struct nvFontLocalization {
    static void Describe(Schema<nvFontLocalization>& schema);

    bool IsOn = true;
    std::string Language;
    std::shared_ptr<::FontAsset> FontAsset;
    /// With no `FontAsset`: the font is the list of families in `Addressable`, opened apart from the change of
    /// language.
    bool IsAddressable = false;
    std::string Addressable;
};
