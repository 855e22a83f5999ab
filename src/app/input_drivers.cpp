#include <stdexcept>

#include "app/runner.h"
#include "platform/input_script.h"

namespace spud {

std::unique_ptr<InputDriver> makeInputDriver(const Options& options, Engine&) {
    if (!options.scriptFile.empty()) return InputScript::load(options.scriptFile);
    if (options.autoplay) throw std::runtime_error("--autoplay: not available in this build yet");
    return nullptr;
}

}  // namespace spud
