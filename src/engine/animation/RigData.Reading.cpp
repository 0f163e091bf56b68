#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/animation/KeyText.h"
#include "engine/animation/RigData.h"

namespace {

using Element = pugi::xml_node;

constexpr std::pair<std::string_view, RigProperty> PropertyNames[] = {
    {"x", RigProperty::X},           {"y", RigProperty::Y},           {"rotate", RigProperty::Rotate},
    {"scale", RigProperty::Scale},   {"scaleX", RigProperty::ScaleX}, {"scaleY", RigProperty::ScaleY},
    {"alpha", RigProperty::Alpha},   {"tint", RigProperty::Tint},     {"sprite", RigProperty::Sprite},
    {"active", RigProperty::Active}, {"fill", RigProperty::Fill},
};

bool Is(Element element, std::string_view name) {
    return element.name() == name;
}

void Stretch(RigAnimation& animation, float length) {
    const float factor = animation.Length > 0 ? length / animation.Length : 1;
    for (RigTrack& track : animation.Tracks)
        for (RigTrack::Key& key : track.Keys) key.Time *= factor;
    for (RigAnimation::Cue& cue : animation.Cues) cue.Time = std::min(cue.Time * factor, length);
    animation.Length = length;
}

}  // namespace

/// Reads one rig file into the data, after the files that it extends.
class RigReader {
public:
    RigReader(RigData& data, const RigData::Source& source, const std::string& name, const RigReader* extender)
        : m_data(data), m_source(source), m_name(name), m_extender(extender) {}

    void Read() {
        const Element root = Parse();
        if (const std::string base = root.attribute("extends").value(); !base.empty()) {
            for (const RigReader* reader = this; reader; reader = reader->m_extender)
                if (reader->m_name == base) Fail(root, fmt::format("\"{}\" extends itself", base));
            RigReader(m_data, m_source, base, this).Read();
        }
        for (const Element child : root.children()) {
            if (Is(child, "Bone") || Is(child, "Slot"))
                ReadPart(child, 0);
            else if (!Is(child, "Skin") && !Is(child, "Animation"))
                Fail(child, fmt::format("unknown element <{}>", child.name()));
        }
        for (const Element skin : root.children("Skin")) ReadSkin(skin);
        for (const Element animation : root.children("Animation")) ReadAnimation(animation);
    }

private:
    Element Parse() {
        auto text = m_source(m_name);
        if (!text) FailAt(-1, "no such rig");
        m_text = std::move(*text);
        const auto result = m_document.load_buffer(m_text.data(), m_text.size());
        if (!result) FailAt(result.offset, result.description());
        const Element root = m_document.document_element();
        if (!Is(root, "Rig")) Fail(root, "the root element must be <Rig>");
        return root;
    }

    // --- Faults and values.

    [[noreturn]] void FailAt(std::ptrdiff_t offset, std::string problem) const {
        const auto before = std::string_view(m_text).substr(0, static_cast<size_t>(offset));
        const int line = offset < 0 ? 0 : 1 + static_cast<int>(std::ranges::count(before, '\n'));
        throw RigError(fmt::format("rigs/{}.xml", m_name), line, std::move(problem));
    }

    [[noreturn]] void Fail(Element where, std::string problem) const {
        FailAt(where.offset_debug(), std::move(problem));
    }

    std::string NameOf(Element element) const {
        std::string name = element.attribute("name").value();
        if (name.empty()) Fail(element, fmt::format("<{}> needs a name", element.name()));
        return name;
    }

    float Number(Element where, std::string_view text) const {
        const auto number = KeyText::Number(text);
        if (!number) Fail(where, fmt::format("\"{}\" is not a number", text));
        return *number;
    }

    Vec2 Pair(Element where, std::string_view text) const {
        const auto words = KeyText::Words(text);
        if (words.empty() || words.size() > 2) Fail(where, fmt::format("\"{}\" is not one number or two", text));
        return {Number(where, words.front()), Number(where, words.back())};
    }

    Color Tint(Element where, std::string_view text) const {
        const auto color = Color::Parse(text);
        if (!color) Fail(where, fmt::format("\"{}\" is not a colour", text));
        return *color;
    }

    std::optional<Ease> Easing(Element where, std::string_view name) const {
        const auto ease = FindEase(name);
        if (!ease && name != "Step") Fail(where, fmt::format("unknown ease \"{}\"", name));
        return ease;
    }

    int SpriteIndex(std::string_view name) {
        if (name == "none" || name.empty()) return NoRigSprite;
        if (name == "-") return OwnRigSprite;
        auto& sprites = m_data.m_sprites;
        const auto index = std::ranges::find(sprites, name) - sprites.begin();
        if (index == std::ssize(sprites)) sprites.emplace_back(name);
        return static_cast<int>(index);
    }

    // --- Bones and slots.

    void ReadPart(Element element, int parent) {
        const std::string name = NameOf(element);
        if (std::ranges::count(m_partsNamed, name)) Fail(element, fmt::format("\"{}\" is named twice", name));
        m_partsNamed.push_back(name);

        int index = m_data.FindPart(name);
        if (index < 0) {
            index = static_cast<int>(m_data.m_parts.size());
            RigPart& part = m_data.m_parts.emplace_back();
            part.Name = name;
            part.Parent = parent;
            part.IsSlot = Is(element, "Slot");
        }
        for (const auto attribute : element.attributes())
            ReadPartAttribute(element, m_data.m_parts[index], attribute.name(), attribute.value());

        for (const Element child : element.children()) {
            if (!Is(child, "Bone") && !Is(child, "Slot")) Fail(child, "a bone holds only bones and slots");
            ReadPart(child, index);
        }
    }

    void ReadPartAttribute(Element element, RigPart& part, std::string_view name, std::string_view value) {
        if (name == "name") return;
        if (name == "at")
            part.At = Pair(element, value);
        else if (name == "rotate")
            part.Rotation = Number(element, value);
        else if (name == "scale")
            part.Scale = Pair(element, value);
        else if (name == "tint")
            part.Tint = Tint(element, value);
        else if (name == "alpha")
            part.Alpha = Number(element, value);
        else if (!part.IsSlot)
            Fail(element, fmt::format("a bone has no \"{}\"", name));
        else if (name == "sprite")
            part.Sprite = SpriteIndex(value);
        else if (name == "group")
            part.Group = value;
        else if (name == "size")
            part.Size = Pair(element, value);
        else if (name == "pivot")
            part.Pivot = Pair(element, value);
        else if (name == "z")
            part.Z = Number(element, value);
        else if (name == "blend" && (value == "add" || value == "normal"))
            part.Additive = value == "add";
        else
            Fail(element, fmt::format("a slot has no {}=\"{}\"", name, value));
    }

    // --- Skins.

    void ReadSkin(Element element) {
        RigSkin skin;
        if (const auto like = element.attribute("like")) {
            const RigSkin* model = m_data.FindSkin(like.value());
            if (!model) Fail(element, fmt::format("no earlier skin \"{}\"", like.value()));
            skin = *model;
        }
        for (const auto attribute : element.attributes()) {
            const std::string_view target = attribute.name();
            if (target != "name" && target != "like")
                skin.Changes.push_back(ReadSkinChange(element, target, attribute.value()));
        }

        const std::string names = NameOf(element);
        for (const std::string_view name : KeyText::Words(names)) {
            skin.Name = name;
            std::erase_if(m_data.m_skins, [&](const RigSkin& known) { return known.Name == name; });
            m_data.m_skins.push_back(skin);
        }
    }

    RigSkin::Change ReadSkinChange(Element element, std::string_view target, std::string_view value) {
        const auto named = [&](const RigPart& part) { return part.Name == target || part.Group == target; };
        if (std::ranges::none_of(m_data.m_parts, named)) Fail(element, fmt::format("no slot or group \"{}\"", target));

        RigSkin::Change change;
        change.Target = target;
        for (const std::string_view word : KeyText::Words(value)) {
            if (word.starts_with('#'))
                change.Tint = Tint(element, word);
            else
                change.Sprite = SpriteIndex(word);
        }
        return change;
    }

    // --- Animations.

    void ReadAnimation(Element element) {
        RigAnimation animation;
        if (const auto like = element.attribute("like")) {
            const auto model = m_data.m_animations.find(like.value());
            if (model == m_data.m_animations.end())
                Fail(element, fmt::format("no earlier animation \"{}\"", like.value()));
            animation = model->second;
        }
        for (const auto attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "length")
                Stretch(animation, std::max(0.f, Number(element, attribute.value())));
            else if (name == "loop")
                animation.Loop = attribute.as_bool();
            else if (name != "name" && name != "like" && name != "ease")
                Fail(element, fmt::format("an animation has no \"{}\"", name));
        }

        const float stated = animation.Length;
        for (const Element child : element.children()) {
            if (Is(child, "Event"))
                ReadCue(child, animation, stated);
            else
                ReadTracks(child, animation, stated);
        }
        std::ranges::stable_sort(animation.Cues, {}, &RigAnimation::Cue::Time);

        const std::string names = NameOf(element);
        for (const std::string_view name : KeyText::Words(names)) m_data.m_animations[std::string(name)] = animation;
    }

    void ReadCue(Element element, RigAnimation& animation, float statedLength) {
        const float time = std::max(0.f, Number(element, element.attribute("at").as_string("0")));
        if (statedLength > 0 && time > statedLength) Fail(element, "the event lies after the animation's end");
        animation.Cues.push_back({time, NameOf(element), element.attribute("value").value()});
        animation.Length = std::max(animation.Length, time);
    }

    void ReadTracks(Element element, RigAnimation& animation, float statedLength) {
        const bool isClip = m_data.m_parts.size() == 1;
        const int part = isClip ? -1 : m_data.FindPart(element.name());
        if (!isClip && part < 0) Fail(element, fmt::format("no bone or slot \"{}\"", element.name()));

        for (const auto attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "ease") continue;
            const auto known = std::ranges::find(PropertyNames, name, [](const auto& entry) { return entry.first; });
            if (known == std::end(PropertyNames) || (!isClip && known->second >= RigProperty::Active))
                Fail(element, fmt::format("unknown track \"{}\"", name));

            RigTrack track{element.name(), part, known->second, {}};
            ReadKeys(element, track, attribute.value(), statedLength);
            if (statedLength <= 0) animation.Length = std::max(animation.Length, track.Keys.back().Time);
            std::erase_if(animation.Tracks, [&](const RigTrack& copied) {
                return copied.Target == track.Target && copied.Property == track.Property;
            });
            animation.Tracks.push_back(std::move(track));
        }
    }

    void ReadKeys(Element element, RigTrack& track, std::string_view text, float statedLength) {
        const char* usualEase =
            element.attribute("ease").as_string(element.parent().attribute("ease").as_string("InOutSine"));
        const bool jumps = track.Property == RigProperty::Sprite || track.Property == RigProperty::Active;
        const auto words = KeyText::Words(text);
        if (words.empty()) Fail(element, "a track needs a key");

        for (size_t i = 0; i < words.size(); ++i) {
            const auto fields = KeyText::Fields(words[i]);
            if (fields.size() > 3) Fail(element, fmt::format("\"{}\" is not time:value:ease", words[i]));
            const bool bare = fields.size() == 1;
            if (bare && i > 0 && statedLength <= 0) Fail(element, "keys without times need the animation's length");

            RigTrack::Key key;
            if (!bare)
                key.Time = Number(element, fields[0]);
            else if (i > 0)
                key.Time = statedLength * static_cast<float>(i) / static_cast<float>(words.size() - 1);
            if (i > 0 && key.Time < track.Keys.back().Time) Fail(element, "keys must be in order of time");
            key.Value = KeyValue(element, track.Property, fields[bare ? 0 : 1]);
            if (!jumps) key.Easing = Easing(element, fields.size() == 3 ? fields[2] : usualEase);
            track.Keys.push_back(key);
        }
    }

    Color KeyValue(Element element, RigProperty property, std::string_view text) {
        if (property == RigProperty::Tint) return Tint(element, text);
        if (property == RigProperty::Sprite) return {static_cast<float>(SpriteIndex(text)), 0, 0, 0};
        return {Number(element, text), 0, 0, 0};
    }

    RigData& m_data;
    const RigData::Source& m_source;
    const std::string& m_name;
    const RigReader* m_extender;
    std::string m_text;
    pugi::xml_document m_document;
    std::vector<std::string> m_partsNamed;
};

std::shared_ptr<const RigData> RigData::Load(const std::string& name, const Source& source) {
    auto data = std::make_shared<RigData>();
    data->m_name = name;
    data->m_parts.emplace_back().Name = "root";
    RigReader(*data, source, name, nullptr).Read();

    for (int i = 0; i < std::ssize(data->m_parts); ++i)
        if (data->m_parts[i].IsSlot) data->m_drawOrder.push_back(i);
    std::ranges::stable_sort(data->m_drawOrder, {}, [&](int slot) { return data->m_parts[slot].Z; });
    return data;
}
