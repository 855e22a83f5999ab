// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the scene loader as the text of a scene file, with every component
// class of the game registered and the game's own assets to check paths against. A file it
// accepts is then played for a game second in a fresh engine (from a scratch data folder whose
// assets are the game's), so what the checks let through is run as well. A refused file is a
// SceneError; anything else that escapes, or any memory fault, is a bug.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/fields.h"
#include "platform/data/scene_loader.h"
#include "stages/game_components.h"

namespace fs = std::filesystem;

namespace {

// The scratch folder, gone when the run ends: scenes/ with the file under test, assets/ a link
// to the game's.
struct ScratchData {
    ScratchData() {
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directory_symlink(fs::path(SPUD_SOURCE_DIR) / "assets", dir / "assets");
    }
    ~ScratchData() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    const fs::path dir =
        fs::temp_directory_path() / ("spud-fuzz-scene-" + std::to_string(getpid()));
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spud;
    static const ComponentRegistry registry = gameComponentRegistry();
    static Engine checker(EngineConfig{SPUD_SOURCE_DIR, 1}, registry);
    static const SceneLoader loader(SPUD_SOURCE_DIR, checker.registry());
    static const ScratchData scratchData;
    const fs::path& scratch = scratchData.dir;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const LoadedScene loaded = loader.loadText(text, "scenes/2-fuzz.json", checker.scene());
        (void)loaded;
    } catch (const SceneError&) {
        return 0;
    }
    std::ofstream(scratch / "scenes" / "2-fuzz.json", std::ios::binary | std::ios::trunc) << text;
    Engine engine(EngineConfig{scratch, 1}, registry);
    engine.log().setStream(nullptr);
    if (!engine.loadSceneNow(2)) return 0;
    constexpr int kFrames = 60;
    for (int frame = 0; frame < kFrames; ++frame) engine.step();
    return 0;
}
