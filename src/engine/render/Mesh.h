#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct Vertex {
    Vec2 position;  ///< Design units, in the space of the graphic's node.
    Vec2 uv;
    Color32 color;
    /// With a distance texture: the value at which the shape ends. Lower makes it fatter, as for an outline.
    float edge = 0.5f;
    /// With a distance texture: how far to either side of `edge` the shape fades, beyond anti-aliasing.
    float softness = 0;
};

/// Triangles, drawn in the order in which they were added, in runs that each have a texture. Clearing keeps the memory.
class Mesh {
public:
    struct Run {
        TexturePtr texture;
        bool additive = false;
        std::uint32_t firstVertex = 0;
        std::uint32_t firstIndex = 0;
    };

    void Clear();
    /// Sets the texture (null for plain colour) and blending of what is added next. A triangle may only join vertices
    /// that were added under the same setting.
    void Use(const TexturePtr& texture, bool additive = false);

    /// Gives the vertex's index.
    int AddVertex(const Vertex& vertex);
    void AddTriangle(int a, int b, int c);
    /// The corners go round the quad, either way.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddRect(Vec2 bottomLeft, Vec2 topRight, Vec2 uvBottomLeft, Vec2 uvTopRight, Color32 color = {});
    /// Adds a whole sprite, switching to its texture.
    void AddSprite(const Sprite& sprite, Vec2 bottomLeft, Vec2 topRight, Color32 color = {}, bool additive = false);

    void Append(const Mesh& other);

    bool IsEmpty() const { return m_indices.empty(); }
    /// A hash of the vertices and the indices, which differs whenever they do, but for a chance of one in 2^64.
    std::uint64_t ContentHash() const;
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    std::span<Vertex> Vertices() { return m_vertices; }
    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const std::uint32_t> Indices() const { return m_indices; }
    std::span<const Run> Runs() const { return m_runs; }

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Run> m_runs;
};
