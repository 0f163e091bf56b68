#pragma once

#include <optional>
#include <typeindex>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvEncrypt.h"
#include "framework/services/tools/AssetType.h"

class UI_Asset_Panel;

/// Moves the gold panel, the star panel and the start button between their home layer and a layer over all screens.
/// Every screen has a top bar of its own, so the home layer is not seen. The four stage items belong to the start
/// button.
class AssetController : public Component {
public:
    using Types = std::vector<AssetType>;

    static void Describe(Schema<AssetController>& schema);

    static inline Ref<AssetController> inst;

    /// With a delay above 0, everything goes home that many seconds after the latest such call.
    void AssetPanel_ShowOnTop(const Types& types, float delay);
    void AssetPanel_Restore(const Types& types);
    /// The same, two seconds from now.
    void AssetPanel_ShowOnOriginPos(const Types& types);
    void AssetPanel_ShowOnOriginalPos_All();
    void AssetPanel_Show(const Types& types) { SetShown(types, true); }
    void AssetPanel_Hide(const Types& types) { SetShown(types, false); }
    void AssetPanel_Show_All();
    void AssetPanel_Hide_All();
    bool IsStartButton_Interactable() const;

    /// Null for anything but gold and stars.
    Ref<UI_Asset_Panel> PanelOf(AssetType type) const;
    std::vector<Ref<UI_Asset_Panel>> GetAllAssetPanel() const { return {assetPanel_Gold, assetPanel_Star}; }
    void RefreshAssetPanels();

    static nvEncrypt BalanceCell(AssetType type);
    static int64_t GetAssetAmount(AssetType type) { return BalanceCell(type).AsLong(); }
    static bool HasEnoughAsset(AssetType type, int64_t amount) { return GetAssetAmount(type) >= amount; }
    // Both save the player.
    bool UseAsset(AssetType type, int64_t amount);
    void AddAsset(AssetType type, int64_t amount);

private:
    struct Part {
        Node* node;
        Node* home;
        /// The top bars' counters that it stands in for over the screens.
        std::optional<std::type_index> counter;
    };

    void Awake() override;
    std::vector<Part> PartsOf(const Types& types) const;
    void SetShown(const Types& types, bool shown);
    Routine CRT_AutoRestoreAfterDelay(float delay);

    Ref<Node> trs_Panel_Root_Origin, trs_Panel_Root_Top;
    Ref<UI_Asset_Panel> assetPanel_Gold, assetPanel_Star;
    Ref<Node> assetPanel_Gold_Root, assetPanel_Star_Root;
    Ref<Node> go_StartButton, startButton_Root;
    RoutineHandle crt_CRT_AutoRestoreAfterDelay;
};
