#pragma once

#include <string_view>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"

// Has every frame of the driver batched from now on, as drawing it would be, which draws the glyphs of the texts that
// show, plays the script and gives the glyph page, which the board's top bar draws its figures from.
inline TexturePtr GlyphPageAfter(Driver& driver, std::string_view script) {
    driver.AfterStep = [] { Renderer::Prepare(); };
    driver.Run(script);
    const Ref<Label> counter = driver.FindAll("Merge/TopBar/label").front()->GetComponent<Label>();
    return counter->GetMesh().Runs().front().texture;
}
