// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"

namespace spud {

class Controller;
class Scene;

// A scene file read and checked in full, its objects built but not yet in the scene.
struct LoadedScene {
    int index = -1;
    std::string name;
    std::string fileName;  // as errors name it: "scenes/0-mainmenu.json"
    std::vector<std::unique_ptr<GameObject>> objects;
    Controller* controller = nullptr;  // the scene's one controller, if it has one
};

// The objects the scene's controller needs that the loaded file lacks (see NeededObjects), as a
// message list; empty when nothing is missing or the scene has no controller.
std::string missingNeededObjects(const LoadedScene& loaded);

// Reads scenes/<index>-<name>.json under the data folder. Everything is validated before
// anything reaches the live scene, so a refused file is never half-loaded.
class SceneLoader {
  public:
    SceneLoader(std::filesystem::path dataDir, const ComponentRegistry& registry);

    // The scene number a file name gives: "2-stage1.json" is scene 2. Nothing for a name the
    // game never loads ("02-stage1.json", "-1-neg.json", "stage1.json"): the number is written
    // without a sign or leading zeros, and a dash follows it.
    static std::optional<int> indexOfFileName(const std::string& fileName);
    // What makes the folder differ from one file per scene: misnamed files, two or more files
    // for one scene number (the game loads none of them), and a FIFO, folder or broken link
    // named as a scene file (the game passes over it). One line per fault.
    std::vector<std::string> folderFaults() const;

    // The file of a scene index, if there is exactly one.
    std::optional<std::filesystem::path> fileFor(int index) const;
    std::vector<std::filesystem::path> allSceneFiles() const;
    // Throws SceneError with a message naming file, object and field.
    LoadedScene load(int index, Scene& scene) const;
    LoadedScene loadFile(const std::filesystem::path& file, Scene& scene) const;
    // The same for a file's text already read; `fileName` names it in messages.
    LoadedScene loadText(const std::string& text, const std::string& fileName, Scene& scene) const;

  private:
    std::filesystem::path dataDir_;
    const ComponentRegistry& registry_;
};

}  // namespace spud
