#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"

#include <algorithm>
#include <random>

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/layout/LayoutElement.h"
#include "framework/foundation/nvTransform.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/cardalbum/album/uie_CardAlbumEvent.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_CardPanel.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(uie_CardAlbum_Start, nvUIEventStart);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial_prefabRateCard, Component);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial_prefabRateCardList, Component);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial_prefabCardPack, Component);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial_prefabStarRateGroup, Component);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial_prefabStarRate, Component);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial_prefabCardGrade, Component);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial_prefabBonusRow, Component);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial_page2_prefabCardPack, Component);
REGISTER_COMPONENT(uie_CardAlbum_Tutorial, zViewBehaviour);
REGISTER_COMPONENT(uie_CardAlbum_Info_prefabRateCard, Component);
REGISTER_COMPONENT(uie_CardAlbum_Info_prefabRateCardList, Component);
REGISTER_COMPONENT(uie_CardAlbum_Info_prefabCardPack, Component);
REGISTER_COMPONENT(uie_CardAlbum_ProbabilityInfo, CardAlbumPopup);
REGISTER_COMPONENT(uie_CardAlbum_CardPackInfo, CardAlbumPopup);

namespace Maths = CardAlbumScreenMath;

namespace {

SpritePtr CommonSprite(const std::string& name) {
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    return centre ? centre->GetCommonSprite(name, true) : nullptr;
}

// Card faces and bonus cards lie in the album's own sheets rather than the events' common one.
void SetSprite(Image* image, const std::string& name) {
    if (!image) return;
    SpritePtr sprite = CommonSprite(name);
    if (const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst(); !sprite && centre && !name.empty())
        sprite = centre->GetSprite(name, true);
    if (sprite) image->SetSprite(std::move(sprite));
}

/// A pack's picture. The packs' pictures are the game's, as rewards show them, not the events' common ones.
void SetPackSprite(Image* image, const uie_CardAlbum_Main* main, const std::string& pack) {
    if (!image || !main) return;
    if (SpritePtr sprite = main->GetSprite(pack, true)) image->SetSprite(std::move(sprite));
}

int SegmentCount(const CardAlbumItems& segments) {
    int total = 0;
    for (const nvItemPtr& segment : segments)
        if (segment) total += segment->xNum.AsInt();
    return total;
}

/// The pack's title: its name, and its card count in brackets when it has cards.
std::string PackTitle(const std::string& pack, int count) {
    const std::string name = CardAlbumText("ca_" + pack, pack);
    return count > 0 ? Format("{0} ({1})", name.empty() ? pack : name, count) : (name.empty() ? pack : name);
}

/// The rows of a rate table that a level draws from, as (item, weight).
std::vector<std::pair<std::string, int>> RateRows(const std::string& table, int level) {
    std::vector<std::pair<std::string, int>> rows;
    const Ref<nvRivetMng> tables = nvRivetMng::inst();
    if (!tables || table.empty()) return rows;
    for (const nvProbabilityItemPtr& row : tables->GetRateList(table, level))
        if (row) rows.emplace_back(row->sItem, row->nPercent);
    return rows;
}

}  // namespace

std::string CardAlbumCardName(const std::string& card) {
    const std::string name = CardAlbumText("ca_" + card);
    if (!name.empty()) return name;
    // A card without a name of its own goes by its number in its mini album, and the mini album's name, since
    // every mini album has a card of each number ("Harbour_1_05" is card 5 of "Harbour_1").
    const std::string number = Format(CardAlbumText("CARDALBUM_CARD_NUMBER", "#{0}"), Maths::TrailingNumber(card));
    const std::size_t cut = card.rfind('_');
    if (cut == std::string::npos || cut == 0) return number;
    const std::string mini = CardAlbumText("ca_" + card.substr(0, cut));
    if (mini.empty()) return number;
    return Format(CardAlbumText("CARDALBUM_CARD_OF_MINI", "{0} {1}"), mini, number);
}

// ---- Rate rows

void uie_CardAlbum_Tutorial_prefabRateCard::Describe(Schema<uie_CardAlbum_Tutorial_prefabRateCard>& schema) {
    schema.Optional("_rateText", &uie_CardAlbum_Tutorial_prefabRateCard::_rateText)
        .Optional("_cardImage", &uie_CardAlbum_Tutorial_prefabRateCard::_cardImage)
        .Handler("OnClick_MoveCard", &uie_CardAlbum_Tutorial_prefabRateCard::OnClick_MoveCard);
}

void uie_CardAlbum_Tutorial_prefabRateCard::Set(const std::string& sItem, double percent) {
    m_star = Maths::TrailingNumber(sItem);
    if (_rateText) _rateText->SetText(Maths::Percent(percent));
    SetSprite(_cardImage.Get(), sItem);
}

float uie_CardAlbum_Tutorial_prefabRateCard::GetHeight() const {
    return GetNode()->Size().y;
}

void uie_CardAlbum_Tutorial_prefabRateCard::OnClick_MoveCard() {
    if (const Ref<uie_CardAlbum_ProbabilityInfo> odds = uie_CardAlbum_ProbabilityInfo::Current)
        odds->ScrollToStar(m_star, false);
}

void uie_CardAlbum_Tutorial_prefabRateCardList::Describe(Schema<uie_CardAlbum_Tutorial_prefabRateCardList>& schema) {
    schema.Optional("_numText", &uie_CardAlbum_Tutorial_prefabRateCardList::_numText)
        .Field("_rateCardList", &uie_CardAlbum_Tutorial_prefabRateCardList::_rateCardList);
}

int uie_CardAlbum_Tutorial_prefabRateCardList::AddRow(const std::string& sItem, double percent, int index) {
    const Ref<uie_CardAlbum_Tutorial_prefabRateCard> row =
        nvTransform::GetOrNewComponent<uie_CardAlbum_Tutorial_prefabRateCard>(_rateCardList.Get(), index);
    if (!row) return index;
    row->SetActive(true);
    row->Set(sItem, percent);
    return index + 1;
}

void uie_CardAlbum_Tutorial_prefabRateCardList::Set(const std::string& rateTableKey, const nvItemPtr& segment) {
    SetActive(true);
    nvTransform::AllHideChilds(_rateCardList.Get());
    if (!segment) return;
    const int level = segment->xRate.AsInt();
    if (_numText) _numText->SetText(Format("x{0:n0}", segment->xNum.AsInt()));
    if (level < 1) {
        AddRow(segment->ToString(), 100, 0);
        return;
    }
    const std::vector<std::pair<std::string, int>> rows = RateRows(rateTableKey, level);
    std::vector<int> weights;
    for (const auto& row : rows) weights.push_back(row.second);
    const std::vector<double> percents = Maths::WeightPercents(weights);
    int index = 0;
    for (size_t i = 0; i < rows.size(); ++i) index = AddRow(rows[i].first, percents[i], index);
}

// ---- Card-pack row

void uie_CardAlbum_Tutorial_prefabCardPack::Describe(Schema<uie_CardAlbum_Tutorial_prefabCardPack>& schema) {
    schema.Optional("_cardList", &uie_CardAlbum_Tutorial_prefabCardPack::_cardList)
        .Field("_starText", &uie_CardAlbum_Tutorial_prefabCardPack::_starText)
        .Optional("_cardPackImage", &uie_CardAlbum_Tutorial_prefabCardPack::_cardPackImage)
        .Field("_rateCardList", &uie_CardAlbum_Tutorial_prefabCardPack::_rateCardList)
        .Optional("_helpText", &uie_CardAlbum_Tutorial_prefabCardPack::_helpText);
}

void uie_CardAlbum_Tutorial_prefabCardPack::Set(uie_CardAlbum_Main* emain, const std::string& packName) {
    SetActive(true);
    if (!m_defaultNameColor) m_defaultNameColor = _starText->GetColor();
    if (!m_defaultBoxScale) m_defaultBoxScale = GetNode()->Scale();
    _starText->SetColor(*m_defaultNameColor);
    GetNode()->SetScale(*m_defaultBoxScale);
    if (m_highlightTween) m_highlightTween.Kill();
    if (!emain || !emain->Packs()) return;
    const std::string table = emain->Packs()->GetRateTableKey(packName);
    const CardAlbumItems& segments = emain->Packs()->GetStarRateList(packName);
    const int count = SegmentCount(segments);
    _starText->SetText(PackTitle(packName, count));
    SetPackSprite(_cardPackImage.Get(), emain, packName);
    if (_cardList && _cardList->ChildCount() > 0) {
        nvTransform::AllHideChilds(_cardList.Get());
        for (int k = 0; k < count; ++k) {
            const Ref<Node> card = nvTransform::GetOrNewComponent<Node>(_cardList.Get(), k);
            if (!card) break;
            const Maths::Pose pose = Maths::FanPose(k, count, 11, 4, 6);
            card->SetActive(true);
            card->SetAnchoredPosition({pose.X, pose.Y});
            card->SetRotation(pose.Rotation);
        }
    }
    nvTransform::AllHideChilds(_rateCardList.Get());
    for (int n = 0; n < static_cast<int>(segments.size()); ++n)
        if (const Ref<uie_CardAlbum_Tutorial_prefabRateCardList> list =
                nvTransform::GetOrNewComponent<uie_CardAlbum_Tutorial_prefabRateCardList>(_rateCardList.Get(), n))
            list->Set(table, segments[n]);
    if (_helpText) {
        const std::string help = CardAlbumText("ca_help_" + packName);
        _helpText->SetText(help);
        _helpText->SetActive(!help.empty());
    }
}

void uie_CardAlbum_Tutorial_prefabCardPack::PlayHighlight() {
    _starText->SetColor(HIGHLIGHT_NAME_COLOR);
    if (m_highlightTween) m_highlightTween.Kill();
    const Vec2 normal = m_defaultBoxScale.value_or(GetNode()->Scale());
    GetNode()->SetScale(normal);
    m_highlightTween =
        Tween::Scale(GetNode(), normal * 1.05f, 0.22f).SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo);
}

// ---- Star-rate rows

void uie_CardAlbum_Tutorial_prefabStarRateGroup::Describe(Schema<uie_CardAlbum_Tutorial_prefabStarRateGroup>& schema) {
    schema.Field("_rateText", &uie_CardAlbum_Tutorial_prefabStarRateGroup::_rateText)
        .Field("_nameList", &uie_CardAlbum_Tutorial_prefabStarRateGroup::_nameList)
        .Optional("_poolText", &uie_CardAlbum_Tutorial_prefabStarRateGroup::_poolText)
        .Field("_lockedAlpha", &uie_CardAlbum_Tutorial_prefabStarRateGroup::_lockedAlpha)
        .Field("_ownedColor", &uie_CardAlbum_Tutorial_prefabStarRateGroup::_ownedColor)
        .Field("_unownedAlpha", &uie_CardAlbum_Tutorial_prefabStarRateGroup::_unownedAlpha);
}

void uie_CardAlbum_Tutorial_prefabStarRateGroup::Set(double percent, const std::vector<std::string>& cardNames,
                                                     const std::string& sPoolTitle, const std::string& sLocked,
                                                     const std::vector<bool>& owned) {
    SetActive(true);
    _rateText->SetText(sLocked.empty() ? Maths::Percent(percent) : sLocked);
    if (!m_canvasGroup) m_canvasGroup = GetNode()->GetOrAddComponent<CanvasGroup>();
    m_canvasGroup->SetAlpha(sLocked.empty() ? 1 : _lockedAlpha);
    if (_poolText) {
        _poolText->SetActive(!sPoolTitle.empty());
        _poolText->SetText(sPoolTitle);
    }
    if (!s_defaultNameColor && _nameList->ChildCount() > 0)
        if (const Ref<Label> first = _nameList->Child(0)->GetComponent<Label>()) s_defaultNameColor = first->GetColor();
    nvTransform::AllHideChilds(_nameList.Get());
    for (int k = 0; k < static_cast<int>(cardNames.size()); ++k) {
        const Ref<Label> name = nvTransform::GetOrNewComponent<Label>(_nameList.Get(), k);
        if (!name) break;
        name->SetActive(true);
        name->SetText(cardNames[k]);
        const bool have = k < static_cast<int>(owned.size()) && owned[k];
        name->SetColor(have ? _ownedColor : s_defaultNameColor.value_or(name->GetColor()).WithAlpha(_unownedAlpha));
    }
}

void uie_CardAlbum_Tutorial_prefabStarRate::Describe(Schema<uie_CardAlbum_Tutorial_prefabStarRate>& schema) {
    schema.Field("_starText", &uie_CardAlbum_Tutorial_prefabStarRate::_starText)
        .Optional("_cardImage", &uie_CardAlbum_Tutorial_prefabStarRate::_cardImage)
        .Field("_groupList", &uie_CardAlbum_Tutorial_prefabStarRate::_groupList);
}

void uie_CardAlbum_Tutorial_prefabStarRate::Set(uie_CardAlbum_Main* emain, int star) {
    SetActive(true);
    if (!emain) return;
    const std::vector<CardDrawGroup>* groups = emain->GetCardGroupsByStar(star);
    std::vector<Maths::RateGroup> rates;
    int total = 0;
    if (groups)
        for (const CardDrawGroup& group : *groups) {
            rates.push_back({group.Pool, group.Weight, static_cast<int>(group.CardIDs.size())});
            total += static_cast<int>(group.CardIDs.size());
        }
    _starText->SetText(Format("{0} ({1})", star, total));
    SetSprite(_cardImage.Get(), Format("normal_star{0}", star));
    const int open = emain->GetOpenPoolByStar(star);
    const std::string locked = CardAlbumText("CARDALBUM_POOL_LOCKED", "Locked");
    nvTransform::AllHideChilds(_groupList.Get());
    int n = 0;
    for (const Maths::RateGroupLine& line : Maths::StarRateLines(rates, open)) {
        const CardDrawGroup& group = (*groups)[line.Source];
        std::vector<std::string> names;
        std::vector<bool> owned;
        for (const std::string& card : group.CardIDs) {
            names.push_back(CardAlbumCardName(card));
            owned.push_back(emain->IsCardOwned(card));
        }
        std::string title;
        if (line.StartsPool) {
            const std::string pool =
                CardAlbumText(Format("NVEVENT_ALBUM_POOL_{0}", line.Pool), std::to_string(line.Pool));
            title = Format(CardAlbumText("NVEVENT_ALBUM_POOL_TITLE", "{0} ({1})"), pool, line.PoolCards);
        }
        if (const Ref<uie_CardAlbum_Tutorial_prefabStarRateGroup> row =
                nvTransform::GetOrNewComponent<uie_CardAlbum_Tutorial_prefabStarRateGroup>(_groupList.Get(), n++))
            row->Set(line.Percent, names, title, line.Locked ? locked : std::string(), owned);
    }
}

// ---- Card-grade row

void uie_CardAlbum_Tutorial_prefabCardGrade::Describe(Schema<uie_CardAlbum_Tutorial_prefabCardGrade>& schema) {
    schema.Optional("_cardImage", &uie_CardAlbum_Tutorial_prefabCardGrade::_cardImage)
        .Optional("_maxText", &uie_CardAlbum_Tutorial_prefabCardGrade::_maxText)
        .Optional("_recycleStarText", &uie_CardAlbum_Tutorial_prefabCardGrade::_recycleStarText)
        .Optional("_numText", &uie_CardAlbum_Tutorial_prefabCardGrade::_numText)
        .Optional("_totalText", &uie_CardAlbum_Tutorial_prefabCardGrade::_totalText)
        .Optional("_exampleRoot", &uie_CardAlbum_Tutorial_prefabCardGrade::_exampleRoot)
        .Field("_exampleCards", &uie_CardAlbum_Tutorial_prefabCardGrade::_exampleCards)
        .Optional("_exampleCount", &uie_CardAlbum_Tutorial_prefabCardGrade::_exampleCount);
}

void uie_CardAlbum_Tutorial_prefabCardGrade::Set(uie_CardAlbum_Main* emain, int star) {
    const CCardAlbumCardGradeItem* grade =
        emain && emain->Grades() ? emain->Grades()->GetCardGradeByStar(star) : nullptr;
    if (!grade) return;
    SetActive(true);
    Apply(CommonSprite(grade->Id), emain->GetCardCountByStar(star), grade->xPity.AsInt());
}

void uie_CardAlbum_Tutorial_prefabCardGrade::Apply(std::shared_ptr<const Sprite> sprCard, int nCardCount, int nPity) {
    if (_numText) _numText->SetText(std::to_string(nCardCount));
    if (_maxText) _maxText->SetText(nPity < 1 ? std::string("-") : std::to_string(nPity));
    if (_recycleStarText) _recycleStarText->SetActive(false);
    if (_totalText) _totalText->SetActive(false);
    if (_cardImage && sprCard) _cardImage->SetSprite(sprCard);
    if (!_exampleRoot) return;
    _exampleRoot->SetActive(nPity > 0);
    if (nPity <= 0) return;
    for (const Ref<Image>& card : _exampleCards)
        if (card && sprCard) card->SetSprite(sprCard);
    if (_exampleCount) _exampleCount->SetText(Format("x{0}", nPity));
}

// ---- Bonus row

void uie_CardAlbum_Tutorial_prefabBonusRow::Describe(Schema<uie_CardAlbum_Tutorial_prefabBonusRow>& schema) {
    schema.Optional("_cardImage", &uie_CardAlbum_Tutorial_prefabBonusRow::_cardImage)
        .Optional("_nameText", &uie_CardAlbum_Tutorial_prefabBonusRow::_nameText)
        .Optional("_rateText", &uie_CardAlbum_Tutorial_prefabBonusRow::_rateText)
        .Optional("_pointGroup", &uie_CardAlbum_Tutorial_prefabBonusRow::_pointGroup);
}

void uie_CardAlbum_Tutorial_prefabBonusRow::Set(const std::string& sItem, double percent,
                                                const std::vector<int>& listPoint) {
    SetActive(true);
    SetSprite(_cardImage.Get(), sItem);
    if (_nameText) _nameText->SetText(CardAlbumText("ca_" + sItem));
    if (_rateText) _rateText->SetText(Maths::Percent(percent));
    if (!_pointGroup || _pointGroup->ChildCount() == 0) return;
    const int multiple = Maths::BonusMultiple(sItem);
    nvTransform::AllHideChilds(_pointGroup.Get());
    for (int k = 0; k < static_cast<int>(listPoint.size()); ++k)
        if (const Ref<Label> text = nvTransform::GetOrNewComponent<Label>(_pointGroup.Get(), k)) {
            text->SetActive(true);
            text->SetText(nvInteger::ToComma(multiple * listPoint[k]));
        }
}

// ---- Tutorial pack row

void uie_CardAlbum_Tutorial_page2_prefabCardPack::Describe(
    Schema<uie_CardAlbum_Tutorial_page2_prefabCardPack>& schema) {
    schema.Optional("_cardList", &uie_CardAlbum_Tutorial_page2_prefabCardPack::_cardList)
        .Field("_starText", &uie_CardAlbum_Tutorial_page2_prefabCardPack::_starText)
        .Optional("_cardPackImage", &uie_CardAlbum_Tutorial_page2_prefabCardPack::_cardPackImage)
        .Optional("_helpText", &uie_CardAlbum_Tutorial_page2_prefabCardPack::_helpText)
        .Handler("OnClick_OpenProbabilityInfo",
                 &uie_CardAlbum_Tutorial_page2_prefabCardPack::OnClick_OpenProbabilityInfo);
}

void uie_CardAlbum_Tutorial_page2_prefabCardPack::Set(uie_CardAlbum_Main* emain, const std::string& packName) {
    SetActive(true);
    m_emain = emain;
    m_packName = packName;
    const int count = emain && emain->Packs() ? SegmentCount(emain->Packs()->GetStarRateList(packName)) : 0;
    _starText->SetText(PackTitle(packName, count));
    SetPackSprite(_cardPackImage.Get(), emain, packName);
    if (_helpText) _helpText->SetText(CardAlbumText("ca_help_" + packName));
    if (!_cardList || _cardList->ChildCount() == 0) return;
    _cardList->SetActive(count > 0);
    nvTransform::AllHideChilds(_cardList.Get());
    for (int k = 0; k < count; ++k)
        if (const Ref<Node> card = nvTransform::GetOrNewComponent<Node>(_cardList.Get(), k)) {
            card->SetActive(true);
            card->SetRotation(0);
        }
}

void uie_CardAlbum_Tutorial_page2_prefabCardPack::OnClick_OpenProbabilityInfo() {
    if (!m_emain || m_packName.empty()) return;
    m_emain->PlayClickSound();
    uie_CardAlbum_ProbabilityInfo::Show(m_emain.Get(), -1, m_packName);
}

// ---- A pack's info rows

void uie_CardAlbum_Info_prefabRateCard::Describe(Schema<uie_CardAlbum_Info_prefabRateCard>& schema) {
    schema.Optional("_rateText", &uie_CardAlbum_Info_prefabRateCard::_rateText)
        .Optional("_cardImage", &uie_CardAlbum_Info_prefabRateCard::_cardImage)
        .Handler("OnClick_MoveCard", &uie_CardAlbum_Info_prefabRateCard::OnClick_MoveCard);
}

void uie_CardAlbum_Info_prefabRateCard::Set(uie_CardAlbum_Main* main, const std::string& itemId, double percent) {
    m_emain = main;
    m_star = Maths::TrailingNumber(itemId);
    if (_rateText) _rateText->SetText(Maths::Percent(percent));
    SetSprite(_cardImage.Get(), itemId);
}

void uie_CardAlbum_Info_prefabRateCard::OnClick_MoveCard() {
    uie_CardAlbum_ProbabilityInfo::Show(m_emain.Get(), m_star, {});
}

float uie_CardAlbum_Info_prefabRateCard::GetHeight() const {
    return GetNode()->Size().y;
}

void uie_CardAlbum_Info_prefabRateCardList::Describe(Schema<uie_CardAlbum_Info_prefabRateCardList>& schema) {
    schema.Optional("_numText", &uie_CardAlbum_Info_prefabRateCardList::_numText)
        .Field("_rateCardList", &uie_CardAlbum_Info_prefabRateCardList::_rateCardList);
}

int uie_CardAlbum_Info_prefabRateCardList::AddRow(uie_CardAlbum_Main* main, const std::string& itemId, double percent,
                                                  int rowIndex) {
    const Ref<uie_CardAlbum_Info_prefabRateCard> row =
        nvTransform::GetOrNewComponent<uie_CardAlbum_Info_prefabRateCard>(_rateCardList.Get(), rowIndex);
    if (!row) return rowIndex;
    row->SetActive(true);
    row->Set(main, itemId, percent);
    return rowIndex + 1;
}

void uie_CardAlbum_Info_prefabRateCardList::Set(uie_CardAlbum_Main* main, const std::string& rateTableId,
                                                const nvItemPtr& segment) {
    SetActive(true);
    nvTransform::AllHideChilds(_rateCardList.Get());
    if (!segment) return;
    const int level = segment->xRate.AsInt();
    if (_numText) _numText->SetText(Format("x{0:n0}", segment->xNum.AsInt()));
    if (level < 1) {
        AddRow(main, segment->ToString(), 100, 0);
        return;
    }
    const std::vector<std::pair<std::string, int>> rows = RateRows(rateTableId, level);
    std::vector<int> weights;
    for (const auto& row : rows) weights.push_back(row.second);
    const std::vector<double> percents = Maths::WeightPercents(weights);
    int index = 0;
    for (size_t i = 0; i < rows.size(); ++i) index = AddRow(main, rows[i].first, percents[i], index);
}

void uie_CardAlbum_Info_prefabCardPack::Describe(Schema<uie_CardAlbum_Info_prefabCardPack>& schema) {
    schema.Optional("_cardList", &uie_CardAlbum_Info_prefabCardPack::_cardList)
        .Field("_starText", &uie_CardAlbum_Info_prefabCardPack::_starText)
        .Optional("_cardPackImage", &uie_CardAlbum_Info_prefabCardPack::_cardPackImage)
        .Field("_rateCardList", &uie_CardAlbum_Info_prefabCardPack::_rateCardList)
        .Optional("_helpText", &uie_CardAlbum_Info_prefabCardPack::_helpText)
        .Field("_slotHeight", &uie_CardAlbum_Info_prefabCardPack::_slotHeight);
}

void uie_CardAlbum_Info_prefabCardPack::Set(uie_CardAlbum_Main* main, const std::string& packId) {
    SetActive(true);
    if (!main || !main->Packs()) return;
    const std::string table = main->Packs()->GetRateTableKey(packId);
    const CardAlbumItems& segments = main->Packs()->GetStarRateList(packId);
    const int total = SegmentCount(segments);
    _starText->SetText(PackTitle(packId, total));
    SetPackSprite(_cardPackImage.Get(), main, packId);
    ArrangeCardsInFan(total);
    // The fan shows the theme's own card back when it brings one.
    if (const auto back = main->GetCardBack(); back && _cardList)
        for (Node* card : _cardList->Children())
            if (Image* image = card->GetComponent<Image>()) image->SetSprite(back);
    nvTransform::AllHideChilds(_rateCardList.Get());
    for (int n = 0; n < static_cast<int>(segments.size()); ++n)
        if (const Ref<uie_CardAlbum_Info_prefabRateCardList> list =
                nvTransform::GetOrNewComponent<uie_CardAlbum_Info_prefabRateCardList>(_rateCardList.Get(), n))
            list->Set(main, table, segments[n]);
    if (!_helpText) return;
    _helpText->SetText(CardAlbumText("ca_help_" + packId));
    Node* help = _helpText->GetNode();
    help->SetAnchoredPosition(
        {help->AnchoredPosition().x,
         Maths::HelpTextY(_rateCardList->AnchoredPosition().y, _slotHeight, static_cast<int>(segments.size()))});
}

void uie_CardAlbum_Info_prefabCardPack::ArrangeCardsInFan(int count) {
    if (!_cardList || _cardList->ChildCount() == 0 || count <= 0) return;
    nvTransform::AllHideChilds(_cardList.Get());
    for (int i = 0; i < count; ++i)
        if (const Ref<Node> card = nvTransform::GetOrNewComponent<Node>(_cardList.Get(), i)) {
            const Maths::Pose pose = Maths::FanPose(i, count, 22, 6, 5);
            card->SetActive(true);
            card->SetAnchoredPosition({pose.X, pose.Y});
            card->SetRotation(pose.Rotation);
            card->SetSiblingIndex(i);
        }
}

// ---- One pack's info popup

void uie_CardAlbum_CardPackInfo::Describe(Schema<uie_CardAlbum_CardPackInfo>& schema) {
    schema.Field("_cardPackInfo", &uie_CardAlbum_CardPackInfo::_cardPackInfo)
        .Handler("OnClose", &uie_CardAlbum_CardPackInfo::OnClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_CardPackInfo::OnBackKeyClicked);
}

Ref<uie_CardAlbum_CardPackInfo> uie_CardAlbum_CardPackInfo::Show(uie_CardAlbum_Main* main, const std::string& data) {
    const Ref<uie_CardAlbum_CardPackInfo> popup = Make<uie_CardAlbum_CardPackInfo>(main, "CardAlbumCardPackInfo");
    if (popup) popup->Open(main, data);
    return popup;
}

void uie_CardAlbum_CardPackInfo::Open(uie_CardAlbum_Main* emain, const std::string& data) {
    m_emain = emain;
    Current = this;
    show();
    // A pack may come in its open-at-once form, or as a reward box's entry.
    m_packId = nvUIEventCenter::ToActualCardPackId(data);
    if (m_packId.empty() || !emain || !emain->Packs() || !emain->Packs()->GetCardPack(m_packId)) {
        m_packId.clear();
        _cardPackInfo->SetActive(false);
        return;
    }
    _cardPackInfo->Set(emain, m_packId);
}

void uie_CardAlbum_CardPackInfo::OnDestroy() {
    if (Current.Get() == this) Current = nullptr;
}

// ---- Tutorial

void uie_CardAlbum_Tutorial::Describe(Schema<uie_CardAlbum_Tutorial>& schema) {
    schema.Optional("_cardPackList", &uie_CardAlbum_Tutorial::_cardPackList)
        .Field("_sampleCards", &uie_CardAlbum_Tutorial::_sampleCards)
        .Field("_pages", &uie_CardAlbum_Tutorial::_pages)
        .Optional("_pageIndicator", &uie_CardAlbum_Tutorial::_pageIndicator)
        .Field("_snapDuration", &uie_CardAlbum_Tutorial::_snapDuration)
        .Field("_swipeVelocityThreshold", &uie_CardAlbum_Tutorial::_swipeVelocityThreshold)
        .Optional("_okButton", &uie_CardAlbum_Tutorial::_okButton)
        .Optional("_closeButton", &uie_CardAlbum_Tutorial::_closeButton)
        .Handler("OnClick_NextPage", &uie_CardAlbum_Tutorial::OnClick_NextPage)
        .Handler("OnClick_PrevPage", &uie_CardAlbum_Tutorial::OnClick_PrevPage)
        .Handler("OnClose", &uie_CardAlbum_Tutorial::OnClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_Tutorial::OnBackKeyClicked)
        .Handler("OnClickOpenProbabilityInfo", &uie_CardAlbum_Tutorial::OnClickOpenProbabilityInfo);
}

Ref<uie_CardAlbum_Tutorial> uie_CardAlbum_Tutorial::Show(uie_CardAlbum_Main* main,
                                                         std::function<void()> grantStartBonus) {
    if (!main) return nullptr;
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    Node* canvas = centre ? centre->GetEventRewardCanvas() : nullptr;
    const Ref<Node> node = Screens::InstantiateInactive("CardAlbumTutorial", canvas ? canvas : main->GetNode());
    const Ref<uie_CardAlbum_Tutorial> tutorial = node ? node->GetComponent<uie_CardAlbum_Tutorial>() : nullptr;
    if (!tutorial) return nullptr;
    if (!grantStartBonus)
        grantStartBonus = [main = Ref<uie_CardAlbum_Main>(main)] {
            if (main) uie_CardAlbumEvent::TryGrantStartBonus(main.Get());
        };
    tutorial->GrantStartBonus = std::move(grantStartBonus);
    tutorial->Open(main);
    return tutorial;
}

void uie_CardAlbum_Tutorial::Open(uie_CardAlbum_Main* emain) {
    m_emain = emain;
    BuildPackRows();
    BuildSampleCards();
    show();
    m_nCurrentPage = 0;
    for (const Ref<Node>& page : _pages)
        if (page) page->SetActive(true);
    m_fPageWidth =
        !_pages.empty() && _pages[0] && _pages[0]->Size().x > 0 ? _pages[0]->Size().x : Stage::Current().CanvasSize().x;
    for (int i = 0; i < PageCount(); ++i)
        if (_pages[i])
            _pages[i]->SetAnchoredPosition(
                {CardAlbumReadingSign() * m_fPageWidth * i, _pages[i]->AnchoredPosition().y});
    if (_pageIndicator) {
        _pageIndicator->Init(PageCount(), [this](int page) { OnPageIndicatorClicked(page); });
        _pageIndicator->SetPageIndicator(0);
    }
    const bool seen = m_emain && m_emain->IsTutorial();
    if (_okButton) _okButton->SetActive(!seen);
    if (_closeButton) _closeButton->SetActive(seen);
    m_bSwapCloseOnEnd = !seen;
    UpdateEndButton();
}

void uie_CardAlbum_Tutorial::BuildPackRows() {
    if (m_bSlotsBuilt || !_cardPackList || !m_emain || !m_emain->Packs()) return;
    m_bSlotsBuilt = true;
    nvTransform::AllHideChilds(_cardPackList.Get());
    int n = 0;
    for (const auto& [id, pack] : m_emain->Packs()->All()) {
        if (!pack.IsTutorial) continue;
        if (const Ref<uie_CardAlbum_Tutorial_page2_prefabCardPack> row =
                nvTransform::GetOrNewComponent<uie_CardAlbum_Tutorial_page2_prefabCardPack>(_cardPackList.Get(), n++))
            row->Set(m_emain.Get(), id);
    }
}

void uie_CardAlbum_Tutorial::BuildSampleCards() {
    if (_sampleCards.empty() || !m_emain) return;
    std::vector<std::string> cards;
    for (int star = 1; star <= 5; ++star)
        for (const std::string& card : m_emain->GetCardsByStar(star)) cards.push_back(card);
    if (cards.empty()) {
        for (const Ref<uie_CardAlbum_CardPanel>& panel : _sampleCards)
            if (panel) panel->SetActive(false);
        return;
    }
    const int n = std::min(static_cast<int>(_sampleCards.size()), static_cast<int>(cards.size()));
    std::mt19937 random(static_cast<uint32_t>(Time::FrameCount()));
    for (int i = 0; i < n; ++i) {
        std::uniform_int_distribution<int> pick(i, static_cast<int>(cards.size()) - 1);
        std::swap(cards[i], cards[pick(random)]);
    }
    cards.resize(n);
    std::stable_sort(cards.begin(), cards.end(), [this](const std::string& a, const std::string& b) {
        return m_emain->GetCardStar(a) < m_emain->GetCardStar(b);
    });
    for (int i = 0; i < static_cast<int>(_sampleCards.size()); ++i) {
        const Ref<uie_CardAlbum_CardPanel>& panel = _sampleCards[i];
        if (!panel) continue;
        panel->SetActive(i < n);
        if (i < n) {
            panel->SetMain(m_emain.Get());
            panel->Refresh(cards[i], true, false, 0);
        }
    }
}

void uie_CardAlbum_Tutorial::UpdateEndButton() {
    if (!m_bSwapCloseOnEnd || m_nCurrentPage != PageCount() - 1) return;
    m_bSwapCloseOnEnd = false;
    if (m_emain) m_emain->SetTutorial();
    if (_okButton) _okButton->SetActive(false);
    if (_closeButton) _closeButton->SetActive(true);
}

void uie_CardAlbum_Tutorial::OnPageIndicatorClicked(int page) {
    if (m_bIsAnimating || page == m_nCurrentPage) return;
    if (m_emain) m_emain->PlayClickSound();
    SnapToPage(page);
}

void uie_CardAlbum_Tutorial::OnClick_NextPage() {
    if (m_bIsAnimating) return;
    if (m_nCurrentPage < PageCount() - 1) return SnapToPage(m_nCurrentPage + 1);
    if (m_emain) m_emain->SetTutorial();
    // Leaving through the last page closes the tutorial for good: it is hidden and destroyed, not left behind.
    Close();
}

void uie_CardAlbum_Tutorial::OnClick_PrevPage() {
    if (m_bIsAnimating || m_nCurrentPage <= 0) return;
    SnapToPage(m_nCurrentPage - 1);
}

void uie_CardAlbum_Tutorial::OnClose() {
    if (m_emain) m_emain->PlayCommonSound("click");
    Close();
}

void uie_CardAlbum_Tutorial::OnClickOpenProbabilityInfo() {
    uie_CardAlbum_ProbabilityInfo::Show(m_emain.Get(), -1, {});
}

void uie_CardAlbum_Tutorial::StopTweens() {
    for (const Ref<Node>& page : _pages)
        if (page) Tween::KillAll(page.Get());
}

void uie_CardAlbum_Tutorial::Close() {
    StopTweens();
    if (m_emain && !std::exchange(m_bBonusPaid, true) && GrantStartBonus) GrantStartBonus();
    // Off the back-key stack first, then gone.
    if (isVisible()) hide();
    GetNode()->Destroy();
}

void uie_CardAlbum_Tutorial::SnapToPage(int page) {
    m_bIsAnimating = true;
    m_nCurrentPage = std::clamp(page, 0, std::max(0, PageCount() - 1));
    int running = 0;
    for (int j = 0; j < PageCount(); ++j) {
        if (!_pages[j]) continue;
        ++running;
        Tween::AnchoredMoveX(_pages[j].Get(), CardAlbumReadingSign() * m_fPageWidth * (j - m_nCurrentPage),
                             _snapDuration)
            .SetEase(Ease::OutCubic)
            .OnComplete(this, [this, j] {
                if (j != PageCount() - 1) return;
                m_bIsAnimating = false;
                if (_pageIndicator) _pageIndicator->SetPageIndicator(m_nCurrentPage);
                UpdateEndButton();
            });
    }
    if (running == 0) m_bIsAnimating = false;
}

float uie_CardAlbum_Tutorial::PointerX(const PointerEvent& event) const {
    // Pointer positions are pixels; pages move in their parent's units, so the one is turned into the other.
    const Node* parent = !_pages.empty() && _pages[0] ? _pages[0]->Parent() : nullptr;
    if (!parent || !Stage::Exists()) return event.position.x;
    return (parent->ToCanvas().Inverse() * Stage::Current().ScreenToCanvas(event.position)).x;
}

void uie_CardAlbum_Tutorial::OnBeginDrag(const PointerEvent& event) {
    if (m_bIsAnimating || _pages.empty() || !_pages[0]) return;
    m_dragStartX = PointerX(event);
    m_fPageStartX = _pages[0]->AnchoredPosition().x;
    m_fDragStartTime = static_cast<float>(Time::Now());
    m_bIsDragging = true;
    StopTweens();
}

void uie_CardAlbum_Tutorial::OnDrag(const PointerEvent& event) {
    if (!m_bIsDragging || m_bIsAnimating) return;
    // Measured in the reading order, then mirrored back onto the screen.
    const float sign = CardAlbumReadingSign();
    const float x =
        Maths::PagerDragX(sign * m_fPageStartX, sign * (PointerX(event) - m_dragStartX), m_fPageWidth, PageCount());
    for (int j = 0; j < PageCount(); ++j)
        if (_pages[j]) _pages[j]->SetAnchoredPosition({sign * (x + m_fPageWidth * j), _pages[j]->AnchoredPosition().y});
}

void uie_CardAlbum_Tutorial::OnEndDrag(const PointerEvent& event) {
    if (!m_bIsDragging || m_bIsAnimating) return;
    m_bIsDragging = false;
    const float dx = CardAlbumReadingSign() * (PointerX(event) - m_dragStartX);
    const float seconds = static_cast<float>(Time::Now()) - m_fDragStartTime;
    SnapToPage(Maths::PagerRelease(m_nCurrentPage, PageCount(), dx, seconds, m_fPageWidth, _swipeVelocityThreshold));
}

// ---- The odds screen

void uie_CardAlbum_ProbabilityInfo::Describe(Schema<uie_CardAlbum_ProbabilityInfo>& schema) {
    schema.Optional("_cardGradeGroup", &uie_CardAlbum_ProbabilityInfo::_cardGradeGroup)
        .Optional("_cardPackGroup", &uie_CardAlbum_ProbabilityInfo::_cardPackGroup)
        .Optional("_starGroup", &uie_CardAlbum_ProbabilityInfo::_starGroup)
        .Optional("_bonusCardGroup", &uie_CardAlbum_ProbabilityInfo::_bonusCardGroup)
        .Optional("_bonusStarGroup", &uie_CardAlbum_ProbabilityInfo::_bonusStarGroup)
        .Optional("_starScrollRect", &uie_CardAlbum_ProbabilityInfo::_starScrollRect)
        .Optional("_pityExampleRoot", &uie_CardAlbum_ProbabilityInfo::_pityExampleRoot)
        .Optional("_pityExampleTitle", &uie_CardAlbum_ProbabilityInfo::_pityExampleTitle)
        .Optional("_pityExampleLine1", &uie_CardAlbum_ProbabilityInfo::_pityExampleLine1)
        .Optional("_pityExampleLine2", &uie_CardAlbum_ProbabilityInfo::_pityExampleLine2)
        .Optional("_pityExampleCard", &uie_CardAlbum_ProbabilityInfo::_pityExampleCard)
        .Field("_pityExampleNewCards", &uie_CardAlbum_ProbabilityInfo::_pityExampleNewCards)
        .Optional("_pityExampleLucky", &uie_CardAlbum_ProbabilityInfo::_pityExampleLucky)
        .Optional("_pityExampleGuarantee", &uie_CardAlbum_ProbabilityInfo::_pityExampleGuarantee)
        .Optional("_secCardGrade", &uie_CardAlbum_ProbabilityInfo::_secCardGrade)
        .Optional("_secCardPack", &uie_CardAlbum_ProbabilityInfo::_secCardPack)
        .Optional("_secCardRate", &uie_CardAlbum_ProbabilityInfo::_secCardRate)
        .Optional("_secBonusCard", &uie_CardAlbum_ProbabilityInfo::_secBonusCard)
        .Handler("OnClick_GoCardGrade", &uie_CardAlbum_ProbabilityInfo::OnClick_GoCardGrade)
        .Handler("OnClick_GoCardPack", &uie_CardAlbum_ProbabilityInfo::OnClick_GoCardPack)
        .Handler("OnClick_GoCardRate", &uie_CardAlbum_ProbabilityInfo::OnClick_GoCardRate)
        .Handler("OnClick_GoBonusCard", &uie_CardAlbum_ProbabilityInfo::OnClick_GoBonusCard)
        .Handler("OnClose", &uie_CardAlbum_ProbabilityInfo::OnClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_ProbabilityInfo::OnBackKeyClicked);
}

Ref<uie_CardAlbum_ProbabilityInfo> uie_CardAlbum_ProbabilityInfo::Show(uie_CardAlbum_Main* main, int star,
                                                                       const std::string& packId) {
    const Ref<uie_CardAlbum_ProbabilityInfo> odds =
        Make<uie_CardAlbum_ProbabilityInfo>(main, "CardAlbumProbabilityInfo");
    if (odds) odds->Open(main, star, packId);
    return odds;
}

std::string uie_CardAlbum_ProbabilityInfo::FormatSafe(const std::string& format, int a, int b) {
    // Malformed placeholders stay as they are written.
    return Format(format, a, b);
}

void uie_CardAlbum_ProbabilityInfo::OnDestroy() {
    if (Current.Get() == this) Current = nullptr;
}

void uie_CardAlbum_ProbabilityInfo::Open(uie_CardAlbum_Main* main, int star, const std::string& packId) {
    m_emain = main;
    Current = this;
    show();
    BuildStarList();
    BuildGradeList();
    BuildPackList();
    BuildPityExample();
    BuildBonusCardList();
    if (!_starScrollRect && _starGroup) _starScrollRect = _starGroup->GetComponentInParent<ScrollView>();
    if (_starScrollRect && _starScrollRect->Content()) Layout::Rebuild(*_starScrollRect->Content());
    if (star > 0)
        ScrollToStar(star, true);
    else if (!packId.empty())
        ScrollToCardPack(packId, true);
}

void uie_CardAlbum_ProbabilityInfo::BuildStarList() {
    m_dicStarSlot.clear();
    if (!_starGroup || !m_emain) return;
    nvTransform::AllHideChilds(_starGroup.Get());
    int n = 0;
    for (int star = 1; star <= 5; ++star) {
        if (m_emain->GetCardsByStar(star).empty()) continue;
        if (const Ref<uie_CardAlbum_Tutorial_prefabStarRate> row =
                nvTransform::GetOrNewComponent<uie_CardAlbum_Tutorial_prefabStarRate>(_starGroup.Get(), n++)) {
            row->Set(m_emain.Get(), star);
            m_dicStarSlot[star] = row->GetNode();
        }
    }
}

void uie_CardAlbum_ProbabilityInfo::BuildGradeList() {
    if (!_cardGradeGroup || !m_emain || !m_emain->Grades()) return;
    nvTransform::AllHideChilds(_cardGradeGroup.Get());
    int n = 0;
    for (const auto& [key, grade] : m_emain->Grades()->All()) {
        const int star = grade.xStar.AsInt();
        if (m_emain->GetCardsByStar(star).empty()) continue;
        if (const Ref<uie_CardAlbum_Tutorial_prefabCardGrade> row =
                nvTransform::GetOrNewComponent<uie_CardAlbum_Tutorial_prefabCardGrade>(_cardGradeGroup.Get(), n++))
            row->Set(m_emain.Get(), star);
    }
}

void uie_CardAlbum_ProbabilityInfo::BuildPackList() {
    m_dicCardPackSlot.clear();
    if (!_cardPackGroup || !m_emain || !m_emain->Packs()) return;
    nvTransform::AllHideChilds(_cardPackGroup.Get());
    int n = 0;
    for (const auto& [id, pack] : m_emain->Packs()->All()) {
        if (!id.starts_with("capack")) continue;
        if (const Ref<uie_CardAlbum_Tutorial_prefabCardPack> row =
                nvTransform::GetOrNewComponent<uie_CardAlbum_Tutorial_prefabCardPack>(_cardPackGroup.Get(), n++)) {
            row->Set(m_emain.Get(), id);
            m_dicCardPackSlot[id] = row->GetNode();
        }
    }
}

bool uie_CardAlbum_ProbabilityInfo::IsPityExampleShown() const {
    return _pityExampleRoot && _pityExampleRoot->ActiveSelf();
}

void uie_CardAlbum_ProbabilityInfo::BuildPityExample() {
    if (!_pityExampleRoot) return;
    if (m_emain && m_emain->Grades())
        for (const int star : Maths::kPityStarOrder) {
            const CCardAlbumCardGradeItem* grade = m_emain->Grades()->GetCardGradeByStar(star);
            if (!grade || grade->xPity.AsInt() < 1 || m_emain->GetCardsByStar(star).empty()) continue;
            return ShowPityExample(star, grade->xPity.AsInt(), CommonSprite(grade->Id));
        }
    _pityExampleRoot->SetActive(false);
}

void uie_CardAlbum_ProbabilityInfo::ShowPityExample(int star, int pity, const SpritePtr& sprite) {
    const Maths::PityExample example = Maths::PityLayout(pity);
    const bool shown = example.Shown && _pityExampleCard && _pityExampleLine2;
    _pityExampleRoot->SetActive(shown);
    if (!shown) return;
    if (_pityExampleTitle)
        _pityExampleTitle->SetText(
            FormatSafe(CardAlbumText("NVEVENT_ALBUM_EX_TITLE", "NVEVENT_ALBUM_EX_TITLE"), star, pity));
    if (_pityExampleLucky)
        _pityExampleLucky->SetText(CardAlbumText("NVEVENT_ALBUM_EX_LUCKY", "NVEVENT_ALBUM_EX_LUCKY"));
    if (_pityExampleGuarantee)
        _pityExampleGuarantee->SetText(
            FormatSafe(CardAlbumText("NVEVENT_ALBUM_EX_GUARANTEE", "NVEVENT_ALBUM_EX_GUARANTEE"), pity));
    if (_pityExampleLine1) _pityExampleLine1->SetActive(example.LineOne);
    if (m_listPityCards.empty()) m_listPityCards.push_back(_pityExampleCard);
    const int total = example.Lucky + example.Guaranteed;
    while (static_cast<int>(m_listPityCards.size()) < total)
        m_listPityCards.push_back(_pityExampleCard->Clone(_pityExampleCard->Parent()));
    for (int i = 0; i < static_cast<int>(m_listPityCards.size()); ++i) {
        Node* card = m_listPityCards[i].Get();
        card->SetActive(i < total);
        if (i >= total) continue;
        const bool lucky = i < example.Lucky;
        const int number = lucky ? i + 1 : i - example.Lucky + 1;
        Node* line = lucky ? (_pityExampleLine1 ? _pityExampleLine1.Get() : _pityExampleCard->Parent())
                           : _pityExampleLine2.Get();
        if (card->Parent() != line) card->SetParent(line);
        card->SetSiblingIndex(number - 1);
        if (const Ref<Image> image = card->GetComponentInChildren<Image>(); image && sprite) image->SetSprite(sprite);
        if (const Ref<Label> text = card->GetComponentInChildren<Label>()) text->SetText(std::to_string(number));
    }
    for (const Ref<Image>& image : _pityExampleNewCards)
        if (image && sprite) image->SetSprite(sprite);
}

void uie_CardAlbum_ProbabilityInfo::BuildBonusCardList() {
    if (!_bonusCardGroup || !m_emain || !m_emain->Packs()) return;
    std::vector<Maths::BonusPack> packs;
    for (const auto& [id, pack] : m_emain->Packs()->All()) {
        const CardAlbumItems& segments = pack.xStarRate;
        packs.push_back({id, m_emain->Packs()->GetRateTableKey(id),
                         segments.empty() || !segments[0] ? 0 : segments[0]->xRate.AsInt(),
                         static_cast<int>(segments.size())});
    }
    const Maths::BonusStars kept = Maths::PickBonusPacks(packs);
    if (_bonusStarGroup && _bonusStarGroup->ChildCount() > 0) {
        nvTransform::AllHideChilds(_bonusStarGroup.Get());
        for (int n = 0; n < static_cast<int>(kept.Stars.size()); ++n)
            if (const Ref<Image> image = nvTransform::GetOrNewComponent<Image>(_bonusStarGroup.Get(), n)) {
                image->SetActive(true);
                SetSprite(image.Get(), Format("normal_star{0}", kept.Stars[n]));
            }
    }
    nvTransform::AllHideChilds(_bonusCardGroup.Get());
    if (kept.Stars.empty()) return;
    const std::vector<std::pair<std::string, int>> rows = RateRows(kept.RateTable, kept.Level);
    if (rows.empty()) return;
    std::vector<int> weights, points;
    for (const auto& row : rows) weights.push_back(row.second);
    for (const int star : kept.Stars)
        points.push_back(m_emain->Grades() ? m_emain->Grades()->GetRecyclePointByStar(star) : 0);
    const std::vector<double> percents = Maths::WeightPercents(weights);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (const Ref<uie_CardAlbum_Tutorial_prefabBonusRow> row =
                nvTransform::GetOrNewComponent<uie_CardAlbum_Tutorial_prefabBonusRow>(_bonusCardGroup.Get(), i))
            row->Set(rows[i].first, percents[i], points);
}

void uie_CardAlbum_ProbabilityInfo::ScrollToStar(int star, bool instant) {
    if (const auto slot = m_dicStarSlot.find(star); slot != m_dicStarSlot.end())
        ScrollToTarget(slot->second.Get(), instant, true);
}

void uie_CardAlbum_ProbabilityInfo::ScrollToCardPack(const std::string& packId, bool instant) {
    const auto slot = m_dicCardPackSlot.find(packId);
    if (slot == m_dicCardPackSlot.end()) return;
    ScrollToTarget(slot->second.Get(), instant, true);
    if (const Ref<uie_CardAlbum_Tutorial_prefabCardPack> row =
            slot->second->GetComponent<uie_CardAlbum_Tutorial_prefabCardPack>())
        row->PlayHighlight();
}

void uie_CardAlbum_ProbabilityInfo::ScrollToTarget(Node* target, bool instant, bool alignCentre) {
    if (!target || !_starScrollRect || !_starScrollRect->Content()) return;
    Node* content = _starScrollRect->Content();
    Layout::Rebuild(*content);
    const Node* viewport = _starScrollRect->Viewport();
    // Tops and heights are all measured on the canvas, whose units the content's height is given in.
    const float scale = std::max(content->WorldScale().y, 0.0001f);
    const float contentTop = (content->ToCanvas() * Vec2{0, content->LocalRect().y + content->Size().y}).y;
    const float targetTop = (target->ToCanvas() * Vec2{0, target->LocalRect().y + target->Size().y}).y;
    const float targetHeight = target->Size().y * target->WorldScale().y / scale;
    const std::optional<float> position = Maths::ScrollPosition(
        content->Size().y, viewport->Size().y, (contentTop - targetTop) / scale, targetHeight, alignCentre);
    if (!position) return;
    if (m_scrollTween) m_scrollTween.Kill();
    if (instant) return _starScrollRect->SetVerticalNormalizedPosition(*position);
    const Ref<ScrollView> scroll = _starScrollRect;
    const float from = _starScrollRect->NormalizedPosition().y;
    m_scrollTween = Tween::Value(GetNode(), from, *position, 0.25f, [scroll](float y) {
                        if (scroll) scroll->SetVerticalNormalizedPosition(y);
                    }).SetEase(Ease::OutCubic);
}

void uie_CardAlbum_ProbabilityInfo::GoSection(Node* anchor) {
    if (m_emain) m_emain->PlayClickSound();
    ScrollToTarget(anchor, false, false);
}
