#include "framework/services/G.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "framework/services/pools/zDBSpr.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/text/nvInteger.h"
#include "platform/Device.h"
#include "platform/Display.h"
#include "platform/Platform.h"

namespace {

std::string LegacyLanguageName(const std::string& system) {
    // The two are crossed in the legacy names; the localisation manager expects them so.
    if (system == "ChineseSimplified") return "Chinesetw";
    if (system == "ChineseTraditional") return "Chinese";
    for (const char* name : {"Arabic", "Chinese", "Dutch", "French", "German", "Hungarian", "Italian", "Japanese",
                             "Korean", "Norwegian", "Polish", "Portuguese", "Russian", "Spanish"}) {
        if (system == name) return system;
    }
    return "Other";
}

}  // namespace

void G::init(float w, float h, float pfu) {
    W = w;
    H = h;
    CX = w * 0.5f;
    CY = h * 0.5f;
    _PFU = pfu;
    calcScreen();
    Language = LegacyLanguageName(Platform::Get<Device>().SystemLanguage());
    language = Strings::ToLower(Language);
    objEmpty = {"empty"};
    dbSpr = std::make_shared<zDBSpr>(13);
    m_origin = DateTime::Epoch();
    nvBackKey::Init();
}

void G::calcScreen() {
    SW = Stage::Current().ScreenSize().x;
    SH = Stage::Current().ScreenSize().y;
    const bool taller = H / W < SH / SW;
    RW = taller ? W : H / SH * SW;
    RH = taller ? W / SW * SH : H;
    RX = (W - RW) * 0.5f;
    RY = (H - RH) * 0.5f;
    RX2 = RW + RX - 1;
    RY2 = RH + RY - 1;
    RCX = RW * 0.5f;
    RCY = RH * 0.5f;
    X2 = W - 1;
    Y2 = H - 1;
    SF = std::max(RW / W, RH / H) * 1.001f;
    TF = (SW / RW + SH / RH) * 0.5f;

    using Twins = std::initializer_list<std::pair<float&, float>>;
    const auto toWorld = [](float origin, Twins twins) {
        for (const auto& [world, design] : twins) world = (design - origin) / _PFU;
    };
    toWorld(0, {{_W, W}, {_H, H}, {_RW, RW}, {_RH, RH}, {_RCX, RCX}, {_RCY, RCY}, {_SW, SW}, {_SH, SH}, {_SF, SF}});
    toWorld(CX, {{_CX, CX}, {_X, X}, {_X2, X2}, {_RX, RX}, {_RX2, RX2}});
    toWorld(CY, {{_CY, CY}, {_Y, Y}, {_Y2, Y2}, {_RY, RY}, {_RY2, RY2}});
}

bool G::CheckScreenChanged() {
    const Vec2 size = Stage::Current().ScreenSize();
    if (size.x < 1 || size.y < 1 || size == Vec2{SW, SH}) return false;
    calcScreen();
    OnScreenChanged.Raise();
    return true;
}

int G::Rand(int nStart, int nEnd) {
    return nEnd == -1 ? Random::Range(0, nStart) : Random::Range(nStart, nEnd + 1);
}

float G::Rand(float fStart, float fEnd) {
    return fEnd == -1 ? Random::Range(0.f, fStart) : Random::Range(fStart, fEnd);
}

bool G::CheckProbability(int nPercent) {
    return nPercent >= Rand(1, 100);
}

bool G::CheckProbability(float fPercent) {
    return fPercent * 100 >= static_cast<float>(Rand(1, 10000));
}

float G::getAngle(Vec2 start, Vec2 end) {
    return std::atan2(end.y - start.y, end.x - start.x) * kRadToDeg;
}

float G::getAngle(const Node* node) {
    return node->Rotation() - 90;
}

float G::getAngleQuat(const Node* node) {
    return getAngle(node) + (node->Scale().x < 0 ? 180.f : 0.f);
}

float G::CalculateAngle(Vec2 from, Vec2 to) {
    return from == to ? 0 : std::fmod(getAngle(from, to) + 270, 360.f);
}

Vec2 G::GetRotatePoint(float x, float y, float r) {
    const float angle = r * 0.01745327f;
    return {x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle)};
}

Vec2 G::GetDistRotate(float fDist, float fRotate) {
    const float angle = fRotate / 57.29583f;
    return {-fDist * std::sin(angle), fDist * std::cos(angle)};
}

Vec2 G::GetTouchPosUI() {
    return getMouseWorldPos() * _PFU + Vec2{CX, CY};
}

Vec2 G::getMouseWorldPos() {
    return Input::PointerWorldPosition();
}

bool G::IsTouchedUI() {
    return Input::NodeUnderPointer() != nullptr;
}

float G::toScrX(float x) {
    return x / Stage::Current().ScreenSize().x * RW;
}

float G::toScrY(float y) {
    return y / Stage::Current().ScreenSize().y * RH;
}

float G::DPToPixel(float fFixedResoulutionHeight, float fdpHeight) {
    return Platform::Get<Display>().Dpi() * fFixedResoulutionHeight / Stage::Current().ScreenSize().y / 160 * fdpHeight;
}

std::string G::GetTextName(std::string_view sText) {
    for (const std::string_view prefix : {"#", "txt", "lang"}) {
        if (sText.starts_with(prefix)) return std::string(sText.substr(prefix.size()));
    }
    return std::string(sText);
}

ItemNum G::ParseItem(std::string_view sItem) {
    const std::vector<std::string> parts = Strings::Split(sItem, '=');
    return parts.size() < 2 ? ItemNum{} : ItemNum{parts[0], nvInteger::Parse(parts[1])};
}

std::vector<ItemNum> G::ParseItemNum(std::string_view sItem, char token) {
    std::vector<ItemNum> items;
    for (const std::string& piece : Strings::Split(sItem, token)) {
        if (!Strings::Contains(piece, '=')) continue;
        const ItemNum item = ParseItem(piece);
        items.push_back({Strings::Trim(item.sName), item.nNum});
    }
    return items;
}

int G::GetCharCnt(std::string_view sStr, char cFind) {
    return static_cast<int>(std::ranges::count(sStr, cFind));
}

std::string G::Capitalize(std::string_view sStr) {
    if (sStr.empty()) return {};
    size_t rest = 0;
    Strings::NextCodePoint(sStr, rest);
    return Strings::ToUpper(sStr.substr(0, rest)).append(sStr.substr(rest));
}

SpritePtr G::getSprite(std::string_view name) {
    return dbSpr ? dbSpr->getSprite(std::string(name)) : Sprite::Find(name);
}

void G::setImage(Node* pobj, std::string_view image) {
    const Ref<Image> shown = Ref(pobj)->GetComponent<Image>();
    shown->SetSprite(getSprite(image));
    shown->SetNativeSize();
}

void G::setImage(Node* pobj, std::string_view name, std::string_view image) {
    setImage(pobj->Find(name), image);
}

Ref<Node> G::newImage(Node* obj, const std::string& name, float x, float y) {
    const Ref<Node> node = Node::Create(name, obj);
    node->AddComponent<Image>()->SetRaycastTarget(false);
    setImage(node, name);
    node->SetLocalPosition({x, y});
    return node;
}

Ref<Node> G::newText(Node* obj, const std::string& name) {
    const Ref<Node> node = Node::Create(name, obj);
    node->AddComponent<Label>();
    return node;
}

void G::SetParent(Node* pobj, Node* obj) {
    obj->SetParent(pobj, true);
}

void G::SetEnableButton(Button* btn, bool bEnable) {
    btn->SetInteractable(bEnable);
    for (Graphic* graphic : btn->GetNode()->GetComponentsInChildren<Graphic>()) graphic->SetAlpha(bEnable ? 1 : 0.5f);
}
