// Feeds arbitrary bytes to the scene loader as the text of a scene file, with every component
// class of the game registered and the game's own assets to check paths against. A refused file
// is a SceneError; anything else that escapes, or any memory fault, is a bug.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/game_components.h"
#include "platform/engine.h"
#include "platform/fields.h"
#include "platform/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spud;
    static Engine engine(EngineConfig{SPUD_SOURCE_DIR, 1}, gameComponentRegistry());
    static const SceneLoader loader(SPUD_SOURCE_DIR, engine.registry());
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const LoadedScene loaded = loader.loadText(text, "scenes/2-fuzz.json", engine.scene());
        (void)loaded;
    } catch (const SceneError&) {
    }
    return 0;
}
