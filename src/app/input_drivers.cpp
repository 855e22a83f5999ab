#include <stdexcept>

#include "app/runner.h"

namespace spud {

std::unique_ptr<InputDriver> makeInputDriver(const Options& options, Engine&) {
    if (!options.scriptFile.empty())
        throw std::runtime_error("--script: input scripts are not available in this build yet");
    if (options.autoplay) throw std::runtime_error("--autoplay: not available in this build yet");
    return nullptr;
}

}  // namespace spud
