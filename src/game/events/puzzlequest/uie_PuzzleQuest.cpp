#include "game/events/puzzlequest/uie_PuzzleQuest.h"
#include "game/events/puzzlequest/uie_PuzzleQuest_AllClear.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/puzzlequest/PuzzleQuestRules.h"
#include "game/events/puzzlequest/uie_PackagePuzzle.h"
#include "game/events/puzzlequest/uie_PuzzleQuest_Main.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/PrepareArt.h"

REGISTER_COMPONENT(uie_PuzzleQuest, nvUIEventPlay);

namespace {
uie_PuzzleQuest_Main* Main(nvUIEventMain* main) {
    return dynamic_cast<uie_PuzzleQuest_Main*>(main);
}

/// The columns and rows of a grid key such as "3x4"; 3 by 3 when it says nothing else.
std::pair<int, int> GridShape(const std::string& key, int pieces) {
    int columns = 0, rows = 0;
    if (std::sscanf(key.c_str(), "%dx%d", &columns, &rows) == 2 && columns > 0 && rows > 0 && columns <= 8 && rows <= 8)
        return {columns, rows};
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(std::max(1, pieces)))));
    return {side, side};
}
}  // namespace

void uie_PuzzleQuest::Describe(Schema<uie_PuzzleQuest>& schema) {
    schema.Field("ListGroup", &uie_PuzzleQuest::ListGroup)
        .Field("PuzzleGroup", &uie_PuzzleQuest::PuzzleGroup)
        .Field("PieceGrid", &uie_PuzzleQuest::PieceGrid)
        .Field("PieceTemplate", &uie_PuzzleQuest::PieceTemplate)
        .Field("AllClearGroup", &uie_PuzzleQuest::AllClearGroup)
        .Field("SlotList", &uie_PuzzleQuest::SlotList)
        .Field("ThemeText", &uie_PuzzleQuest::ThemeText)
        .Field("ProgressText", &uie_PuzzleQuest::ProgressText)
        .Field("PuzzleTitle", &uie_PuzzleQuest::PuzzleTitle)
        .Field("RewardText", &uie_PuzzleQuest::RewardText)
        .Field("FinalText", &uie_PuzzleQuest::FinalText)
        .Field("ItemText", &uie_PuzzleQuest::ItemText)
        .Field("PuzzlePicture", &uie_PuzzleQuest::PuzzlePicture)
        .Field("PuzzleGrey", &uie_PuzzleQuest::PuzzleGrey)
        .Field("FinalIcon", &uie_PuzzleQuest::FinalIcon)
        .Field("RewardIcon", &uie_PuzzleQuest::RewardIcon)
        .Field("FinalDone", &uie_PuzzleQuest::FinalDone)
        .Field("Gauge", &uie_PuzzleQuest::Gauge)
        .Field("PieceIcon", &uie_PuzzleQuest::PieceIcon)
        .Optional("ThemeRewardList", &uie_PuzzleQuest::ThemeRewardList)
        .Field("FlyEffectGroup", &uie_PuzzleQuest::FlyEffectGroup)
        .Optional("PiecesFlyPerfab", &uie_PuzzleQuest::PiecesFlyPerfab)
        .Optional("PieceArriveEffect", &uie_PuzzleQuest::PieceArriveEffect)
        .Optional("PackagePuzzleUI", &uie_PuzzleQuest::PackagePuzzleUI)
        .Handler("OnClickSlot", &uie_PuzzleQuest::OnClickSlot)
        .Handler("OnClickList", &uie_PuzzleQuest::OnClickList)
        .Handler("OnClickBack", &uie_PuzzleQuest::OnClickBack)
        .Handler("OnBackKeyClicked", &uie_PuzzleQuest::OnClickBack)
        .Handler("OnClickMore", &uie_PuzzleQuest::OnClickMore)
        .Handler("OnClickPackage", &uie_PuzzleQuest::OnClickPackage)
        .Handler("OnClickHelp", &uie_PuzzleQuest::OnClickHelp);
}

void uie_PuzzleQuest::UIEvent_Create() {
    inst = this;
    PieceTemplate->SetActive(false);
    AllClearGroup->SetActive(false);
    if (PieceArriveEffect) PieceArriveEffect->SetActive(false);
    if (PiecesFlyPerfab) m_prefabPieces.init(FlyEffectGroup.Get(), {}, PiecesFlyPerfab.Get());
}

void uie_PuzzleQuest::UIEvent_Open() {
    auto* main = Main(emain);
    if (!main) return hide();
    if (main->IsReset()) m_nShown = 0;
    emain->OnChangeItem.Unsubscribe(this);
    emain->OnChangeItem.Subscribe(this, [this](int, int) { Refresh(); });
    main->ThemeNumber();
    // The pieces fly small: their page is read with its smaller copies now, not in the middle of a flight.
    if (PiecesFlyPerfab) PrepareArt(*PiecesFlyPerfab, true);
    // A picture's reveal ends in its reward's ceremony, and shows texts that were hidden: both are made ready now.
    PrepareGlyphs(*GetNode());
    RewardQueueManager::PrepareCeremony();
    if (main->IsAllClear()) {
        // An all-clear found on opening was cut short: it plays again, and its reward is paid as a recovery.
        m_bRecovery = !main->IsFinish();
        ShowList();
        return;
    }
    // A player in the middle of a theme goes straight to the picture being built.
    OpenPuzzle(main->Slot() + 1);
}

void uie_PuzzleQuest::UIEvent_Close() {
    if (emain) emain->OnChangeItem.Unsubscribe(this);
    if (emain && emain->IsFinish()) Finish();
}

Ref<Node> uie_PuzzleQuest::Slot(int n) const {
    return SlotList->FindDeep(Format("Slot{0}", n));
}

void uie_PuzzleQuest::Refresh() {
    auto* main = Main(emain);
    if (!main) return;
    const std::string theme = main->ThemeName();
    const int count = main->PuzzleCount();
    const int slot = main->Slot();
    ThemeText->SetText(nvLangMng::GetText("UIE_PQ_" + theme));
    ProgressText->SetText(Format("{0}/{1}", std::min(slot, count), count));
    Gauge->GaugeMax = static_cast<float>(std::max(1, count));
    Gauge->SetGauge(static_cast<float>(slot), true);
    ItemText->SetText(nvInteger::ToComma(main->GetItem()));
    const std::vector<nvItemPtr> final = main->GetRewardItems(main->ThemeRow(), "reward");
    FinalDone->GetNode()->SetActive(main->IsFinish());
    if (!final.empty() && final.front()) {
        FinalIcon->SetSprite(main->GetSprite(final.front()->xID.AsString()));
        FinalText->SetText(Format("x{0:n0}", final.front()->xNum.AsInt()));
    }
    // Every item of the final reward has a row of its own, each marked once the reward is paid.
    if (ThemeRewardList && ThemeRewardList->ChildCount() > 0) {
        int shown = 0;
        for (const nvItemPtr& item : final) {
            if (!item) continue;
            const Ref<Node> row = shown < ThemeRewardList->ChildCount()
                                      ? ThemeRewardList->Child(shown)
                                      : ThemeRewardList->Child(0)->Clone(ThemeRewardList.Get());
            row->SetActive(true);
            if (const Ref<Node> icon = row->FindDeep("icon"))
                icon->GetComponent<Image>()->SetSprite(main->GetSprite(item->xID.AsString()));
            if (const Ref<Node> label = row->FindDeep("label"))
                label->GetComponent<Label>()->SetText(Format("x{0:n0}", item->xNum.AsInt()));
            if (const Ref<Node> done = row->FindDeep("FinalDone")) done->SetActive(main->IsFinish());
            ++shown;
        }
        for (int i = shown; i < ThemeRewardList->ChildCount(); ++i) ThemeRewardList->Child(i)->SetActive(false);
    }
    for (int n = 1; n <= uie_PuzzleQuest_Main::kSlots; ++n) {
        const Ref<Node> row = Slot(n);
        if (!row) continue;
        const bool exists = n <= count;
        const bool cleared = exists && n <= slot;
        const bool current = exists && n == slot + 1;
        if (const Ref<Node> picture = row->FindDeep("Picture")) {
            const auto image = picture->GetComponent<Image>();
            image->SetSprite(main->PuzzleImage(theme, n, !cleared));
        }
        SetPreview(row, current ? n : 0);
        row->FindDeep("Lock")->SetActive(!cleared && !current);
        row->FindDeep("Current")->SetActive(current);
        row->FindDeep("Done")->SetActive(cleared);
    }
}

void uie_PuzzleQuest::SetPreview(const Ref<Node>& row, int n) {
    auto* main = Main(emain);
    const Ref<Node> picture = row->FindDeep("Picture");
    if (!main || !picture) return;
    Ref<Node> preview = picture->Find("Preview");
    // Only the current picture shows its pieces: those still to buy, over its grey picture.
    const std::string key =
        n > 0 ? Format("{0}_{1}:{2}", main->ThemeName(), n, main->GetStringDB(uie_PuzzleQuest_Main::kPieces)) : "";
    if (preview && preview->Name() == "Preview" && m_previewKeys[row.Get()] == key) return;
    m_previewKeys[row.Get()] = key;
    if (preview) preview->DestroyNow();
    if (n <= 0) return;
    preview = Screens::InstantiateText(R"(<Node name="Preview" anchor="fill"/>)", picture.Get());
    if (!preview) return;
    const std::vector<int> prices = main->PiecePrices();
    const auto [columns, rows] = GridShape(main->PuzzleRow(n)["grid"].AsString(), static_cast<int>(prices.size()));
    const Vec2 size = picture->Size();
    const Vec2 cell{size.x / static_cast<float>(columns), size.y / static_cast<float>(rows)};
    for (int i = 0; i < static_cast<int>(prices.size()) && i < columns * rows; ++i) {
        if (main->IsBought(i)) continue;
        const Ref<Node> piece =
            Screens::InstantiateText(R"(<Image sprite="pq_piece" raycast="false"/>)", preview.Get());
        if (!piece) continue;
        piece->SetName(std::to_string(i));
        piece->SetAnchors({0, 1}, {0, 1});
        piece->SetSize(cell - Vec2{2, 2});
        const int column = i % columns, line = i / columns;
        piece->SetAnchoredPosition(
            {cell.x * (static_cast<float>(column) + 0.5f), -cell.y * (static_cast<float>(line) + 0.5f)});
    }
}

void uie_PuzzleQuest::ShowList() {
    auto* main = Main(emain);
    if (!main) return;
    show();
    PuzzleGroup->SetActive(false);
    ListGroup->SetActive(true);
    Refresh();
    if (main->IsAllClear() && !main->IsFinish() && !m_bAllClear) PlayAllClear();
}

void uie_PuzzleQuest::OpenPuzzle(int n) {
    auto* main = Main(emain);
    if (!main || n < 1 || n > main->PuzzleCount()) return ShowList();
    show();
    ListGroup->SetActive(false);
    PuzzleGroup->SetActive(true);
    const bool current = n == main->Slot() + 1;
    const std::string theme = main->ThemeName();
    PuzzlePicture->SetSprite(main->PuzzleImage(theme, n));
    PuzzleGrey->SetSprite(main->PuzzleImage(theme, n, true));
    PuzzleGrey->SetFill(FillMethod::Radial, FillOrigin::Top);
    PuzzleGrey->SetFillAmount(current ? 1.f : 0.f);
    PuzzleTitle->SetText(Format("{0}/{1}", n, main->PuzzleCount()));
    const std::vector<nvItemPtr> reward = main->GetRewardItems(main->PuzzleRow(n), "reward");
    const bool hasReward = !reward.empty() && reward.front();
    RewardText->SetText(hasReward ? Format("x{0:n0}", reward.front()->xNum.AsInt()) : std::string());
    if (Node* prize = RewardIcon->GetNode()->Parent()) prize->SetActive(hasReward);
    if (hasReward) RewardIcon->SetSprite(main->GetSprite(reward.front()->xID.AsString()));
    Refresh();
    if (m_nShown != n || PieceGrid->ChildCount() == 0) {
        m_nShown = n;
        if (current)
            BuildPieces();
        else
            for (int i = PieceGrid->ChildCount() - 1; i >= 0; --i) PieceGrid->Child(i)->DestroyNow();
    }
    if (current) CheckClear();  // A clear that a kill cut short ends now, without charging again.
}

void uie_PuzzleQuest::BuildPieces() {
    auto* main = Main(emain);
    for (int i = PieceGrid->ChildCount() - 1; i >= 0; --i) PieceGrid->Child(i)->DestroyNow();
    m_nPiece.clear();
    const std::vector<int> prices = main->PiecePrices();
    const auto [columns, rows] =
        GridShape(main->PuzzleRow(main->Slot() + 1)["grid"].AsString(), static_cast<int>(prices.size()));
    const Vec2 size = PieceGrid->Size();
    const Vec2 cell{size.x / static_cast<float>(columns), size.y / static_cast<float>(rows)};
    for (int i = 0; i < static_cast<int>(prices.size()) && i < columns * rows; ++i) {
        if (main->IsBought(i)) continue;
        const Ref<Node> piece = PieceTemplate->Clone(PieceGrid.Get());
        piece->SetName(std::to_string(i));
        piece->SetActive(true);
        piece->SetAnchors({0, 1}, {0, 1});
        piece->SetSize(cell - Vec2{4, 4});
        const int column = i % columns, row = i / columns;
        piece->SetAnchoredPosition(
            {cell.x * (static_cast<float>(column) + 0.5f), -cell.y * (static_cast<float>(row) + 0.5f)});
        if (const auto label = piece->GetComponentInChildren<Label>()) label->SetText(nvInteger::ToComma(prices[i]));
        if (const auto button = piece->GetComponent<Button>())
            button->OnClick.Subscribe(this, [this, i] { OnClickPiece(i); });
    }
}

void uie_PuzzleQuest::OnClickPiece(int piece) {
    auto* main = Main(emain);
    if (!main || m_bClearing || main->IsBought(piece)) return;
    main->PlayClickSound();
    if (!main->BuyPiece(piece)) return;
    RemovePiece(piece);
}

void uie_PuzzleQuest::RemovePiece(int piece) {
    const Ref<Node> node = PieceGrid->Find(std::to_string(piece));
    if (!node) return CheckClear();
    const int price = [&] {
        const std::vector<int> prices = Main(emain)->PiecePrices();
        return piece < static_cast<int>(prices.size()) ? prices[piece] : 0;
    }();
    // A free piece has nothing to wait for: it goes at once, and the clear may follow.
    if (price <= 0) {
        node->DestroyNow();
        return CheckClear();
    }
    if (const auto button = node->GetComponent<Button>()) button->SetInteractable(false);
    // The bought piece lifts above the others, pales a little (keeping its own colours, so that it never reads as
    // another kind of piece) and waits for what it cost.
    node->GetOrAddComponent<CanvasGroup>();
    node->SetAsLastSibling();
    if (const auto image = node->GetComponentInChildren<Image>()) image->SetColor(Color::Hex(0xEEEEEE));
    Tween::Scale(node.Get(), 1.08f, 0.15f).SetEase(Ease::OutBack);
    m_nPiece[piece] = price;
    if (!PiecesFlyPerfab) {
        for (int i = 0; i < price; ++i) PieceArrived(piece);
        return;
    }
    for (int i = 0; i < price; ++i) {
        ++m_nRefClear;
        const Ref<Node> icon = m_prefabPieces.NewPrefab(PieceIcon->Position().x, PieceIcon->Position().y);
        icon->SetScale(PieceIcon->Scale());
        icon->SetAsLastSibling();
        const Ref<nvFlyEffect> fly = icon->GetComponent<nvFlyEffect>();
        const auto landed = [this, piece, node, fly] {
            --m_nRefClear;
            if (emain) emain->PlaySound("piece_use");
            if (PieceArriveEffect && node) {
                const Ref<Node> sparkle = PieceArriveEffect->Clone(FlyEffectGroup.Get());
                sparkle->SetActive(true);
                sparkle->SetPosition(node->Position());
                sparkle->SetScale(sparkle->Scale() * 0.75f);
                Tween::DelayedCall(sparkle.Get(), kArriveEffectSeconds, [sparkle] { sparkle->Destroy(); });
            }
            if (fly) fly->Hide();
            PieceArrived(piece);
        };
        if (!fly) {
            landed();
            continue;
        }
        fly->SetFly(node.Get(), Owned(this, landed));
    }
}

void uie_PuzzleQuest::PieceArrived(int piece) {
    const auto left = m_nPiece.find(piece);
    if (left == m_nPiece.end()) return CheckClear();
    const Ref<Node> node = PieceGrid->Find(std::to_string(piece));
    const int price = [&] {
        const std::vector<int> prices = Main(emain)->PiecePrices();
        return piece < static_cast<int>(prices.size()) ? std::max(1, prices[piece]) : 1;
    }();
    if (--left->second > 0 && node) {
        if (const auto label = node->GetComponentInChildren<Label>()) label->SetText(nvInteger::ToComma(left->second));
        node->GetOrAddComponent<CanvasGroup>()->SetAlpha(static_cast<float>(left->second) / static_cast<float>(price));
        return;
    }
    m_nPiece.erase(left);
    if (node) node->DestroyNow();
    CheckClear();
}

void uie_PuzzleQuest::CheckClear() {
    auto* main = Main(emain);
    if (!main || m_bClearing || m_nRefClear > 0) return;
    m_bClearing = true;
    const bool cleared = main->ClearPuzzle(Owned(this, [this] { NextPuzzle(); }), true);
    if (!cleared) {
        m_bClearing = false;
        return;
    }
    main->PlaySound("Clear");
    for (int i = PieceGrid->ChildCount() - 1; i >= 0; --i) PieceGrid->Child(i)->DestroyNow();
    PlayReveal();
}

void uie_PuzzleQuest::PlayReveal() {
    m_bRevealing = true;
    StartRoutine([this]() -> Routine {
        for (float t = 0; t < kRevealSeconds; t += Time::Delta()) {
            PuzzleGrey->SetFillAmount(1 - t / kRevealSeconds);
            co_await NextFrame();
        }
        PuzzleGrey->SetFillAmount(0);
        m_bRevealing = false;
        Refresh();
        co_await Seconds(kRewardDelay);
        if (auto* main = Main(emain)) main->ReleaseReward();
    });
}

void uie_PuzzleQuest::NextPuzzle() {
    m_bClearing = false;
    auto* main = Main(emain);
    if (!main || !isVisible()) return;
    if (main->IsAllClear())
        ShowList();
    else
        OpenPuzzle(main->Slot() + 1);
}

void uie_PuzzleQuest::PlayAllClear() {
    m_bAllClear = true;
    std::vector<Ref<Node>> rows;
    for (int n = 1; n <= uie_PuzzleQuest_Main::kSlots; ++n)
        if (const Ref<Node> row = Slot(n)) rows.push_back(row);
    // The final reward is paid as the effect ends; one cut short by a kill plays again at the next opening.
    const Ref<uie_PuzzleQuest_AllClear> effect = AllClearGroup->GetComponent<uie_PuzzleQuest_AllClear>();
    const auto end = [this] {
        m_bAllClear = false;
        if (auto* main = Main(emain)) main->GrantFinalReward(std::exchange(m_bRecovery, false));
        Refresh();
    };
    if (effect) {
        effect->Play(rows, Owned(this, end));
    } else {
        emain->PlayCommonSound("complete");
        end();
    }
}

void uie_PuzzleQuest::OnClickSlot(int n) {
    auto* main = Main(emain);
    if (!main || IsBusy() || n > main->Slot() + 1 || n > main->PuzzleCount()) return;
    main->PlayClickSound();
    OpenPuzzle(n);
}

void uie_PuzzleQuest::OnClickList() {
    if (IsBusy()) return;
    if (emain) emain->PlayClickSound();
    ShowList();
}

void uie_PuzzleQuest::OnClickBack() {
    if (IsBusy()) return;
    auto* main = Main(emain);
    if (main && PuzzleGroup->ActiveSelf() && m_nShown != main->Slot() + 1) return ShowList();
    // The list of a theme in progress is a look aside: back leads to the picture being built, which the player leaves.
    if (main && ListGroup->ActiveSelf() && !main->IsAllClear() && main->Slot() < main->PuzzleCount()) {
        main->PlayClickSound();
        return OpenPuzzle(main->Slot() + 1);
    }
    if (main) main->SetProgress(main->Slot());
    OnClose();
}

void uie_PuzzleQuest::OnBackKeyClicked() {
    OnClickBack();
}

void uie_PuzzleQuest::OnClickMore() {
    if (emain && !IsBusy()) emain->OnClickOpenGamePlay();
}

void uie_PuzzleQuest::OnClickHelp() {
    OnClickOpenTutorial();
}

void uie_PuzzleQuest::OnClickPackage() {
    if (!emain || IsBusy()) return;
    emain->PlayClickSound();
    if (!m_package && PackagePuzzleUI)
        m_package = emain->InstantiateUI<uie_PackagePuzzle>(PackagePuzzleUI, GetNode()->Parent());
    if (!m_package) return emain->OnClickOpenPackage();
    m_package->Open(Owned(this, [this] {
        if (emain) emain->OnClickOpenPackage();
    }));
}
