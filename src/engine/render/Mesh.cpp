#include "engine/render/Mesh.h"

#include <cstring>
#include <stdexcept>

namespace {

/// Mixes the bytes in, a word at a time.
std::uint64_t Mixed(std::uint64_t value, const void* data, std::size_t bytes) {
    const auto mix = [&](std::uint64_t word) {
        value = (value ^ word) * 0x9e3779b97f4a7c15u;
        value ^= value >> 29;
    };
    const auto* at = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; bytes -= 8, at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        mix(word);
    }
    std::uint64_t rest = 0;
    if (bytes > 0) std::memcpy(&rest, at, bytes);
    mix(rest ^ (static_cast<std::uint64_t>(bytes) << 56));
    return value;
}

}  // namespace

void Mesh::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_runs.clear();
}

void Mesh::Use(const TexturePtr& texture, bool additive) {
    if (!m_runs.empty() && m_runs.back().firstVertex == m_vertices.size()) m_runs.pop_back();
    if (!m_runs.empty() && m_runs.back().texture == texture && m_runs.back().additive == additive) return;
    m_runs.push_back({texture, additive, static_cast<std::uint32_t>(m_vertices.size()),
                      static_cast<std::uint32_t>(m_indices.size())});
}

int Mesh::AddVertex(const Vertex& vertex) {
    if (m_runs.empty()) Use(nullptr);
    m_vertices.push_back(vertex);
    return VertexCount() - 1;
}

void Mesh::AddTriangle(int a, int b, int c) {
    const auto isInRun = [&](int index) {
        return index >= 0 && index < VertexCount() && index >= static_cast<int>(m_runs.back().firstVertex);
    };
    if (!isInRun(a) || !isInRun(b) || !isInRun(c)) throw std::out_of_range("a triangle names a vertex outside its run");
    for (const int index : {a, b, c}) m_indices.push_back(index);
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<std::uint32_t>(AddVertex(a));
    m_vertices.insert(m_vertices.end(), {b, c, d});
    m_indices.insert(m_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::AddRect(Vec2 bottomLeft, Vec2 topRight, Vec2 uvBottomLeft, Vec2 uvTopRight, Color32 color) {
    AddQuad({bottomLeft, uvBottomLeft, color}, {{topRight.x, bottomLeft.y}, {uvTopRight.x, uvBottomLeft.y}, color},
            {topRight, uvTopRight, color}, {{bottomLeft.x, topRight.y}, {uvBottomLeft.x, uvTopRight.y}, color});
}

void Mesh::AddSprite(const Sprite& sprite, Vec2 bottomLeft, Vec2 topRight, Color32 color, bool additive) {
    Use(sprite.texture, additive);
    AddRect(bottomLeft, topRight, sprite.uvBottomLeft, sprite.uvTopRight, color);
}

void Mesh::Append(const Mesh& other) {
    const auto vertices = static_cast<std::uint32_t>(m_vertices.size());
    const auto indices = static_cast<std::uint32_t>(m_indices.size());
    for (const Run& run : other.m_runs) {
        m_runs.push_back({run.texture, run.additive, run.firstVertex + vertices, run.firstIndex + indices});
    }
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    for (const std::uint32_t index : other.m_indices) m_indices.push_back(index + vertices);
}

std::uint64_t Mesh::ContentHash() const {
    const std::uint64_t vertices = Mixed(0xcbf29ce484222325u, m_vertices.data(), m_vertices.size() * sizeof(Vertex));
    return Mixed(vertices, m_indices.data(), m_indices.size() * sizeof(std::uint32_t));
}
