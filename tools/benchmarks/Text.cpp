#include <benchmark/benchmark.h>

#include "engine/scene/Stage.h"
#include "engine/text/Typeface.h"
#include "engine/ui/Label.h"

namespace {

/// Changes a label's text and builds its mesh, with the glyphs already in the atlas.
void ChangeText(benchmark::State& state, const std::string& text, Vec2 box) {
    Stage stage;
    const Ref<Label> label = Node::Create("Label")->AddComponent<Label>();
    label->GetNode()->SetSize(box);
    label->SetStyle(*TextStyle::Named("outlined"));
    label->SetText(text + "0123456789");
    label->GetMesh();
    int count = 0;
    for (auto _ : state) {
        label->SetText(text + std::to_string(++count % 1000));
        benchmark::DoNotOptimize(label->GetMesh().VertexCount());
    }
}

void text_counter_change(benchmark::State& state) {
    ChangeText(state, "2,", {160, 40});
}

void text_paragraph_shrink(benchmark::State& state) {
    ChangeText(
        state,
        "Merge two <color=#bf403e>equal pieces</color> to make the next of their chain, and serve it to a guest. ",
        {300, 70});
}

void text_new_glyph(benchmark::State& state) {
    Typeface& typeface = *Typeface::Covering('a');
    char32_t letter = 0;
    for (auto _ : state) benchmark::DoNotOptimize(typeface.Rasterise(typeface.GlyphOf('a' + letter++ % 26)));
}

}  // namespace

BENCHMARK(text_counter_change)->Unit(benchmark::kMicrosecond);
BENCHMARK(text_paragraph_shrink)->Unit(benchmark::kMicrosecond);
BENCHMARK(text_new_glyph)->Unit(benchmark::kMicrosecond);
