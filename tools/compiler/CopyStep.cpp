#include "Build.h"

namespace content {
namespace {

/// Settings, screens, presets and rigs reach the game as they were written.
void CopyFiles(Build& build) {
    for (const char* folder : {"config", "links", "screens", "presets", "rigs"})
        for (const std::string& file : build.Files(folder))
            build.Job(file, build.Inputs({file}), [&] { build.Write(file, build.Read(file)); });

    for (const std::string& file : build.Files("screens", ".xml"))
        build.Declare(Kind::Screen, std::filesystem::path(file).stem().string());
    for (const std::string& file : build.Files("rigs", ".xml"))
        build.Declare(Kind::Rig, std::filesystem::path(file).stem().string());
}

}  // namespace

CONTENT_STEP(Assets, CopyFiles);

}  // namespace content
