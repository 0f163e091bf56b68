#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/services/pools/zPrefabPool.h"
#include "framework/ui/easing/nvEaseTarget.h"
#include "framework/ui/effects/RigEffectManager.h"
#include "framework/ui/effects/TweenUtil.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "framework/ui/effects/nvRadialColorRevealController.h"
#include "framework/ui/widgets/nvButtonDisabled.h"

/// For the gallery: starts, again and again, an effect that only code can start. Its node's first child is the icon
/// or the chain's first step. The other kinds act on the target: a reveal plays forth and back, a button is switched
/// off and on with its disabled look, and the tabs of a tab bar take turns.
class EffectSample : public Component {
public:
    static void Describe(Schema<EffectSample>& schema) {
        schema.Field("kind", &EffectSample::m_kind, {"flight", "burst", "mover", "chain", "reveal", "greying", "tabs"})
            .Optional("target", &EffectSample::m_target)
            .Field("period", &EffectSample::m_period);
    }

private:
    enum class Kind { Flight, Burst, Mover, Chain, Reveal, Greying, Tabs };

    void Start() override {
        if (m_kind <= Kind::Mover) m_icons.init(GetNode(), "");
        // Not at once: the page has yet to be laid out.
        InvokeRepeating("Play", 0.1f, m_period, [this] { Play(); });
    }

    void Update() override { m_movers.Update(); }

    void Play() {
        switch (m_kind) {
            case Kind::Flight: NewIcon()->GetComponent<nvFlyEffect>()->SetFly(m_target); break;
            case Kind::Burst: TweenUtil::AddItemEffect(&m_icons, Position(), m_target, 12); break;
            case Kind::Mover:
                m_movers
                    .Move(nvEase::Linear, NewIcon(), m_target, 1, 0, [](Node* icon) { SetActiveIfAny(icon, false); })
                    .SetJump(nvEase::Linear, {0, 0.5f});
                break;
            case Kind::Chain: {
                const auto first = GetNode()->Child(0)->GetComponent<RigEffectManager>();
                const auto showing = first->GetCurRig();
                first->StartRig(1, showing ? showing->rig : nullptr, 0);
                break;
            }
            case Kind::Reveal: Reveal(); break;
            case Kind::Greying: Grey(); break;
            case Kind::Tabs: NextTab(); break;
        }
    }

    void Reveal() {
        if (const auto reveal = m_target ? m_target->GetComponent<nvRadialColorRevealController>() : nullptr) {
            m_forth = !m_forth;
            m_forth ? reveal->PlayReveal() : reveal->PlayHide();
        }
    }

    void Grey() {
        const auto button = m_target ? m_target->GetComponent<Button>() : nullptr;
        if (!button) return;
        button->SetInteractable(!button->IsInteractable());
        if (const auto look = m_target->GetComponent<nvButtonDisabled>()) look->SetEnable(button->IsInteractable());
    }

    void NextTab() {
        if (!m_target) return;
        std::vector<Toggle*> tabs;
        for (const Node* tab : m_target->Children())
            if (Toggle* toggle = tab->GetComponent<Toggle>()) tabs.push_back(toggle);
        const auto on = std::ranges::find_if(tabs, &Toggle::IsOn);
        if (on != tabs.end()) tabs[static_cast<size_t>(on - tabs.begin() + 1) % tabs.size()]->SetOn(true);
    }

    Ref<Node> NewIcon() {
        const Ref<Node> icon = m_icons.NewPrefab(Position().x, Position().y);
        icon->SetScale(1);
        icon->GetComponent<Image>()->SetAlpha(1);
        return icon;
    }

    Kind m_kind = Kind::Flight;
    Ref<Node> m_target;
    float m_period = 0.15f;
    bool m_forth = false;
    zPrefabPool m_icons;
    nvEaseTarget m_movers;
};

REGISTER_COMPONENT(EffectSample, Component);
