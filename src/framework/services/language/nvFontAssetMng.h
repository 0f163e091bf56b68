#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class FontAsset;

/// Gives one font the fallback that suits the language. A simpler switcher than that of `nvLangMng`.
class nvFontAssetMng : public Component {
public:
    struct Entry {
        static void Describe(Schema<Entry>& schema);

        /// "Default" serves every language that has no entry.
        std::string Language;
        std::shared_ptr<FontAsset> Font;
    };

    static void Describe(Schema<nvFontAssetMng>& schema);

    static inline Ref<nvFontAssetMng> inst;

    /// The base font, unless it is set.
    std::shared_ptr<FontAsset> MainFont;
    std::vector<Entry> FontList;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Follow();
    void Apply(const std::string& language);

    bool m_bCreate = false;
};
