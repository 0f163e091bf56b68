#include "framework/services/tools/Common.h"

#include <numeric>
#include <stdexcept>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/SystemClock.h"
#include "engine/ui/Input.h"
#include "framework/services/app/nvAppUtil.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

std::vector<int> Draw(std::vector<int> pool, int count) {
    Random::Shuffle(pool);
    pool.resize(std::max(count, 0));
    return pool;
}

}  // namespace

REGISTER_COMPONENT(Common, Component);

std::string Common::FormatSeconds(int totalSeconds) {
    return Format("{0:D2}:{1:D2}", totalSeconds / 60, totalSeconds % 60);
}

std::string Common::GetRemainTimeForNextDay() {
    const DateTime now = SystemClock::Now();
    const int minutes = (24 - now.Hour()) * 60 - now.Minute();
    return Format("{0:D2}h {1:D2}m", minutes / 60, minutes % 60);
}

DateTime Common::StringToDateTime(std::string_view text, std::string_view format) {
    const std::optional<DateTime> time = DateTime::ParseExact(text, format);
    if (!time) throw std::invalid_argument(Format("\"{0}\" is not a time of the form {1}", text, format));
    return *time;
}

std::string Common::GetTextLineBreak(std::string_view text) {
    return Strings::Replace(Strings::Replace(text, "\\n", "\n"), "/n", "\n");
}

std::vector<std::string> Common::GetSplitedStringWithComma(std::string_view text) {
    return text.empty() ? std::vector<std::string>() : Strings::Split(text, ',');
}

std::vector<int> Common::CommaStringToListInt(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& piece : Strings::Split(text, ',')) {
        if (const std::optional<int> number = Strings::ParseInt(piece)) numbers.push_back(*number);
    }
    return numbers;
}

std::string Common::ListIntToCommaString(const std::vector<int>& list) {
    return Strings::Join(",", list);
}

std::vector<int> Common::RemoveZeros(std::vector<int> list) {
    std::erase(list, 0);
    return list;
}

void Common::SetActiveList(const std::vector<Ref<Node>>& nodes, bool active) {
    for (Node* node : nodes) SetActiveIfAny(node, active);
}

std::optional<std::vector<int>> Common::SelectUniqueRandomNumbers(int n, int count) {
    Log::Debug("n = {0} , x = {1} ", n, count);
    if (n + 1 < count) {
        Log::Warning("x cannot be greater than n + 1");
        return std::nullopt;
    }
    std::vector<int> pool(std::max(n + 1, 0));
    std::iota(pool.begin(), pool.end(), 0);
    return Draw(std::move(pool), count);
}

std::optional<std::vector<int>> Common::SelectUniqueRandomNumbers(std::vector<int> pool, int count) {
    if (std::ssize(pool) < count) {
        Log::Warning("x cannot be greater than the size of list_Pool");
        return std::nullopt;
    }
    std::vector<int> drawn = Draw(std::move(pool), count);
    for (const int number : drawn) Log::Debug("SelectUniqueRandomNumbers : {}", number);
    return drawn;
}

int Common::GetFlyEffectCount(AssetType type, int64_t amount) {
    if (type == AssetType::gold) return Numbers::CeilToInt(static_cast<float>(amount) / 100);
    return type == AssetType::star ? static_cast<int>(amount) : 0;
}

int Common::GetSortOrderByPosY(float y) {
    return Numbers::RoundToInt(-2000 * y);
}

void Common::DO_BigToOriginScaleAni(Node* target, float startScale, float endScale, float duration, float delay) {
    if (!target) return;
    Tween::KillAll(target);
    if (duration <= 0.0001f) return target->SetScale(endScale);
    target->SetScale(startScale);
    Tween::Scale(target, endScale, duration * 0.8f).SetDelay(std::max(delay, 0.f) + duration * 0.2f);
}

void Common::ShakeObject(Node* target, float duration, float strength, int vibrato, float randomness,
                         Vec2 endPosition) {
    if (!target) return;
    Tween::KillAll(target);
    target->SetLocalPosition(endPosition);
    Tween::ShakePosition(target, {strength, strength}, duration, vibrato, randomness).OnComplete(target, [=] {
        target->SetLocalPosition(endPosition);
    });
}

Vec2 Common::WorldToUIPosition(Vec2 world, const Node* canvas) {
    return (canvas ? canvas : Stage::Current().Root())->WorldToLocal(world);
}

bool Common::IsMouseOrTouchIsOverUI() {
    return Input::PointerHeld() && Input::NodeUnderPointer();
}

void Common::Restart() {
    if (Platform::Get<Device>().Runtime() != RuntimePlatform::WindowsEditor) nvAppUtil::Restart();
}
