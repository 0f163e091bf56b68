// Random play, to find faults and states that cannot be left.

#include <random>

#include "driver/Driver.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "game/shell/Main/Main.h"

namespace {

/// How many steps may pass without the board or the town being free to play.
constexpr int kLongestDetour = 1500;
/// After so many steps away from play the monkey wants to get back, as a player does, and looks for the way out.
constexpr int kHomesickAfter = 500;

class Monkey {
public:
    explicit Monkey(Driver& driver) : m_driver(driver), m_chance(driver.Options().seed) {}

    void Step() {
        const int roll = Below(1000);
        if (roll < 350) {
            TapAButton();
        } else if (roll < 600) {
            m_driver.TapAt(Anywhere());
        } else if (roll < 900) {
            const Vec2 from = Anywhere();
            m_driver.Drag(from, Below(2) ? Anywhere() : from + Vec2{Below(5) - 2.f, Below(5) - 2.f} * 98);
        } else if (roll < 950) {
            m_driver.Back();
        } else if (roll < 997) {
            m_driver.Wait(1);
        } else {
            m_driver.Away(std::pow(10, 1 + Below(5)));
        }
        for (int frames = Below(6); frames > 0; --frames) m_driver.Step();
    }

    /// A step on the way back to play: the buttons that close what is open or collect what it holds, the back key, a
    /// tap anywhere (many popups close on a tap beside them), or a moment's wait for a close button that shows only
    /// once something has finished, such as a spinning wheel.
    void StepHome() {
        const int roll = Below(100);
        if (roll < 45) {
            if (!TapAWayOut()) m_driver.Wait(0.5);
        } else if (roll < 75) {
            m_driver.Back();
        } else if (roll < 85) {
            m_driver.TapAt(Anywhere());
        } else {
            m_driver.Wait(1);
        }
        for (int frames = Below(6); frames > 0; --frames) m_driver.Step();
    }

private:
    int Below(size_t count) { return static_cast<int>(m_chance() % count); }

    Vec2 Anywhere() {
        const Rect screen = Stage::Current().Root()->LocalRect();
        return screen.Min() + screen.Size() * Vec2{Below(1000) / 1000.f, Below(1000) / 1000.f};
    }

    void TapAButton() {
        const auto controls = Stage::Current().Root()->GetComponentsInChildren<Control>();
        const size_t first = controls.empty() ? 0 : Below(controls.size());
        for (size_t i = 0; i < controls.size(); ++i) {
            if (const auto point = m_driver.TapPoint(*controls[(first + i) % controls.size()]->GetNode()))
                return m_driver.TapAt(*point);
        }
    }

    bool TapAWayOut() {
        std::vector<Vec2> ways;
        // The town's Play goes to the board, which is always play; the town in its building mode is not, yet. A town
        // that waits to move to another device is left only by cancelling the move, and an alert's OK agrees to it.
        for (const char* name :
             {"close", "Close", "CloseButton", "GotIt", "Claim", "TouchToCollect", "take", "Finish", "AdvertConsent/No",
              "Lobby/Play", "CollectEventStart/Start", "CollectEvent2Start/Start", "CollectEventEnd/Collect",
              "CollectEvent2End/Collect", "DataMove/cancel", "Alert/ok"}) {
            for (const Ref<Node>& node : m_driver.FindAll(name)) {
                if (const auto point = m_driver.TapPoint(*node)) ways.push_back(*point);
            }
        }
        if (ways.empty()) return false;
        m_driver.TapAt(ways[Below(ways.size())]);
        return true;
    }

    Driver& m_driver;
    // Its own, so that the game's draws are those of a run without it.
    std::mt19937 m_chance;
};

/// The monkey may look at the ways out of the process, but not take them.
void DisarmExits(Driver& driver) {
    for (const char* exit : {"Quit/quit", "CloudSelect/choose", "CloudSelect/load"}) {
        for (const Ref<Node>& button : driver.FindAll(exit)) button->GetComponent<Button>()->SetInteractable(false);
    }
}

bool IsFreeToPlay() {
    return Main::inst() && (Main::IsLobby() || Main::IsUIVisible("Merge")) && !Main::IsOpenActiveUI();
}

}  // namespace

DRIVER_COMMAND(MonkeyCommand, "monkey STEPS") {
    Monkey monkey(driver);
    const int errors = Log::ErrorCount();
    for (int step = 0, lastFree = 0; step < NumberArgument(arguments[0]); ++step) {
        DisarmExits(driver);
        step - lastFree > kHomesickAfter ? monkey.StepHome() : monkey.Step();
        if (IsFreeToPlay()) lastFree = step;
        if (Log::ErrorCount() > errors) throw DriverError(fmt::format("an error was logged at step {}", step));
        if (Stage::Current().HasQuit()) throw DriverError(fmt::format("the game quit at step {}", step));
        if (step - lastFree > kLongestDetour) {
            try {
                driver.Shot("monkey-stuck.png");
            } catch (const DriverError&) {
            }
            throw DriverError(fmt::format("stuck on {} since step {}", driver.State()["screen"].AsString(), lastFree));
        }
    }
}
