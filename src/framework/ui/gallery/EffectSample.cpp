#include "framework/services/pools/zPrefabPool.h"
#include "framework/ui/easing/nvEaseTarget.h"
#include "framework/ui/effects/RigEffectManager.h"
#include "framework/ui/effects/TweenUtil.h"
#include "framework/ui/effects/nvFlyEffect.h"

/// For the gallery: starts, again and again, an effect that only code can start. Its node's first child is the icon
/// or the chain's first step.
class EffectSample : public Component {
public:
    static void Describe(Schema<EffectSample>& schema) {
        schema.Field("kind", &EffectSample::m_kind, {"flight", "burst", "mover", "chain"})
            .Optional("target", &EffectSample::m_target)
            .Field("period", &EffectSample::m_period);
    }

private:
    enum class Kind { Flight, Burst, Mover, Chain };

    void Start() override {
        if (m_kind != Kind::Chain) m_icons.init(GetNode(), "");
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
            case Kind::Chain:
                const auto first = GetNode()->Child(0)->GetComponent<RigEffectManager>();
                const auto showing = first->GetCurRig();
                first->StartRig(1, showing ? showing->rig : nullptr, 0);
                break;
        }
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
    zPrefabPool m_icons;
    nvEaseTarget m_movers;
};

REGISTER_COMPONENT(EffectSample, Component);
