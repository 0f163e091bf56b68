#include "driver/CardAlbumDouble.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Screens.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

namespace {

using Arguments = std::vector<std::any>;
using Step = UI_Panel_RecieveReward::AlbumStep;

constexpr std::string_view kCards = R"(
<Row name="Cards" spacing="20">
  <Repeat each="cake_04,flower_05,boat_04">
    <Image sprite="card_gold" size="190 260" raycast="false"><Icon sprite="{item}" size="140"/></Image>
  </Repeat>
</Row>)";

std::vector<std::string> s_calls;
Ref<Node> s_cards;

Routine OpenPack(Ref<Node> centre) {
    Player::DB2->AddInt(CardAlbumDouble::kOpenedKey, 1);
    Player::inst()->Save();
    s_cards = Screens::InstantiateText(kCards, centre);
    s_cards->SetScale(0);
    co_await Tween::Scale(s_cards, 1, 0.5f).SetEase(Ease::OutBack).SetDelay(0.3f);
}

Tween CollectCards(float speed) {
    const Ref<Node> cards = s_cards;
    return Tween::Scale(cards, 0, 0.6f / speed).OnComplete(cards, [cards] { cards->Destroy(); });
}

void Answer(const std::string& name, std::function<std::any(const Arguments&)> answer) {
    nvUIEventCenter::inst()->AddCall("CardAlbum." + name, [=](const Arguments& arguments) {
        s_calls.push_back(name);
        return answer(arguments);
    });
}

/// Checks a button of the album's, as a screen would, which starts a run or goes on with the saved one.
void StartEvent() {
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    if (centre.IsPlayEvent("CardAlbum")) return;
    const Ref<Node> buttons = Node::Create("CardAlbumDouble", centre.GetNode());
    Node::Create("CardAlbum", buttons)->AddComponent<nvUIEventButton>()->EventName = "CardAlbum";
    centre.CheckButtonList(buttons, true);
}

}  // namespace

void CardAlbumDouble::Install(bool answers) {
    // A game of its own, with calls of its own: those of a game played before in the process are not counted.
    s_calls.clear();
    StartEvent();
    // The album's own calls give way to the double's, or to none.
    for (const std::string& name : uie_CardAlbum_Main::EXTERNAL_CALLS())
        nvUIEventCenter::inst()->RemoveCall("CardAlbum." + name);
    if (!answers) return;
    Answer("OpenCardPackRoutine", [](const Arguments& arguments) {
        return Step([centre = std::any_cast<Ref<Node>>(arguments.at(2))] { return OpenPack(centre); });
    });
    Answer("CollectCardsRoutine", [](const Arguments&) { return Step([]() -> Routine { co_await CollectCards(1); }); });
    Answer("CollectCardsAsync", [](const Arguments& arguments) {
        CollectCards(std::any_cast<float>(arguments.at(1)));
        return true;
    });
    for (const char* name : {"OpenMiniAlbumCeremony", "MarkMiniAlbumRewarded", "HideRecyclePointUI"}) {
        Answer(name, [](const Arguments&) { return true; });
    }
}

const std::vector<std::string>& CardAlbumDouble::Calls() {
    return s_calls;
}
