#include <algorithm>
#include <cmath>

#include "engine/animation/Rig.h"
#include "engine/animation/RigData.h"

void Rig::Dress(const RigSkin* skin) {
    m_skinName = skin ? skin->Name : "";
    m_rest.clear();
    MarkMeshDirty();
    if (!m_data) return;

    const auto& parts = m_data->Parts();
    for (const RigPart& part : parts)
        m_rest.push_back(
            {part.At, part.Rotation, part.Scale, part.Tint.WithAlpha(part.Tint.a * part.Alpha), part.Sprite});

    for (const RigSkin* layer : {m_data->FindSkin("default"), skin}) {
        if (!layer) continue;
        for (const RigSkin::Change& change : layer->Changes) {
            for (size_t i = 0; i < parts.size(); ++i) {
                if (parts[i].Name != change.Target && parts[i].Group != change.Target) continue;
                if (change.Sprite != OwnRigSprite) m_rest[i].Sprite = change.Sprite;
                if (change.Tint) m_rest[i].Tint = change.Tint->WithAlpha(change.Tint->a * parts[i].Alpha);
            }
        }
    }
}

void Rig::ComputePose() {
    m_pose = m_rest;
    if (const RigAnimation* animation = m_playhead.Animation()) {
        for (const RigTrack& track : animation->Tracks) {
            if (track.Part < 0) continue;
            Pose& pose = m_pose[track.Part];
            const Color value = track.Sample(m_playhead.TimeInCycle());
            switch (track.Property) {
                case RigProperty::X: pose.At.x += value.r; break;
                case RigProperty::Y: pose.At.y += value.r; break;
                case RigProperty::Rotate: pose.Rotation += value.r; break;
                case RigProperty::Scale: pose.Scale *= value.r; break;
                case RigProperty::ScaleX: pose.Scale.x *= value.r; break;
                case RigProperty::ScaleY: pose.Scale.y *= value.r; break;
                case RigProperty::Alpha: pose.Tint.a = Clamp01(value.r); break;
                case RigProperty::Tint: pose.Tint = pose.Tint * value; break;
                case RigProperty::Sprite:
                    if (value.r != OwnRigSprite) pose.Sprite = static_cast<int>(value.r);
                    break;
                case RigProperty::Active:
                case RigProperty::Fill: break;
            }
        }
    }
    if (m_mixLeft <= 0 || MixTime <= 0) return;

    const float old = m_mixLeft / MixTime;
    for (size_t i = 0; i < m_pose.size(); ++i) {
        Pose& pose = m_pose[i];
        pose.At = Lerp(pose.At, m_mixFrom[i].At, old);
        pose.Rotation += std::remainder(m_mixFrom[i].Rotation - pose.Rotation, 360.f) * Clamp01(old);
        pose.Scale = Lerp(pose.Scale, m_mixFrom[i].Scale, old);
        pose.Tint.a = Lerp(pose.Tint.a, m_mixFrom[i].Tint.a, old);
    }
}

void Rig::Place() {
    ComputePose();
    m_placements.resize(m_pose.size());
    for (size_t i = 0; i < m_pose.size(); ++i) {
        const Pose& pose = m_pose[i];
        const int parent = m_data->Parts()[i].Parent;
        const Placement above = parent < 0 ? Placement{} : m_placements[parent];
        m_placements[i] = {above.Transform * Affine::From(pose.At, pose.Rotation, pose.Scale), above.Tint * pose.Tint};
    }
}

Vec2 Rig::BonePosition(std::string_view name) {
    const int part = IsValid() ? m_data->FindPart(name) : -1;
    if (part < 0) return Position();
    Place();
    return GetNode()->LocalToWorld(m_placements[part].Transform.origin);
}

const Sprite* Rig::FindSprite(int index) {
    if (index < 0) return nullptr;
    SpritePtr& sprite = m_sprites[index];
    if (!sprite) {
        const std::string& name = m_data->Sprites()[index];
        sprite = Sprite::Find(name);
        if (!sprite) {
            Log::Error("{}: the rig \"{}\" needs the missing sprite \"{}\"", DebugName(), m_rigName, name);
            sprite = std::make_shared<Sprite>();
        }
        m_outlines[index] = sprite->HullOutline();
    }
    return sprite->texture ? sprite.get() : nullptr;
}

std::vector<Texture*> Rig::Pages() {
    std::vector<Texture*> pages;
    if (!IsValid()) return pages;
    for (int index = 0; index < static_cast<int>(m_data->Sprites().size()); ++index) {
        const Sprite* sprite = FindSprite(index);
        if (sprite && std::ranges::find(pages, sprite->texture.get()) == pages.end())
            pages.push_back(sprite->texture.get());
    }
    return pages;
}

void Rig::BuildMesh(Mesh& mesh) {
    if (!IsValid()) return;
    Place();
    for (const int index : m_data->DrawOrder()) {
        const Placement& placement = m_placements[index];
        const int spriteIndex = m_pose[index].Sprite;
        const Sprite* sprite = placement.Tint.a > 0 ? FindSprite(spriteIndex) : nullptr;
        if (!sprite) continue;

        const RigPart& slot = m_data->Parts()[index];
        const Vec2 size = slot.Size.value_or(sprite->size);
        const Vec2 pivot = slot.Pivot.value_or(sprite->pivot);
        const Color32 color(placement.Tint);
        const auto corner = [&](Vec2 at) {
            return Vertex{placement.Transform * ((at - pivot) * size), sprite->Uv(at), color};
        };
        mesh.Use(sprite->texture, slot.Additive);
        // A part that shows over little of its rect is drawn within the outline of what shows, as a trimmed image
        // is: the same picture, with a third to a half fewer pixels blended for a guest's head or eyes.
        const Sprite::Outline& outline = m_outlines[spriteIndex];
        if (outline.count < 3) {
            mesh.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
            continue;
        }
        const int first = mesh.VertexCount();
        for (int i = 0; i < outline.count; ++i) mesh.AddVertex(corner(outline.corners[i]));
        for (int i = 2; i < outline.count; ++i) mesh.AddTriangle(first, first + i - 1, first + i);
    }
}
