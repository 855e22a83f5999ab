// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/scene_loader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/controller.h"
#include "platform/core/printable.h"
#include "platform/core/scene.h"
#include "platform/data/fields.h"
#include "platform/input/button.h"
#include "platform/render/camera.h"

namespace fs = std::filesystem;

namespace spud {

namespace {

// Built-in sections of an object and the component class each makes.
const std::map<std::string, std::string>& builtinSections() {
    // The map is sorted by key, so an object's built-in components are attached in alphabetical
    // order of these keys, whatever the order in the file. The loader creates these classes
    // without asking knows() first, so each name on the right has to be registered.
    static const std::map<std::string, std::string> sections = {
        {"sprite", "SpriteRenderer"},
        {"tiledSprite", "TiledSpriteRenderer"},
        {"animator", "Animator"},
        {"collider", "BoxCollider"},
        {"button", "Button"},
        {"sound", "Sound"},
        {"particles", "ParticleSystem"},
        {"text", "Text"},
        {"camera", "Camera"},
        {"screen", "ScreenAnchor"},
    };
    return sections;
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Bigger than any scene the game will have by a wide margin; a larger file is a mistake, and
// parsing it would take memory out of all proportion.
constexpr std::uintmax_t kLargestSceneFile = 8u * 1024u * 1024u;

// An asset is a regular file inside assets/, also after following links: a link that points
// outside is refused as a ".." path is. Asking with error codes never throws (an over-long
// name or a link loop is simply no asset). Returns what is wrong, or nothing.
// `root` is the assets folder with its links resolved, found once per file read.
std::string assetProblem(const fs::path& assets, const fs::path& root, const std::string& path) {
    const std::string missing = "missing asset file " + quotedName("assets/" + path);
    std::error_code ec;
    const fs::path file = assets / path;
    if (!fs::is_regular_file(file, ec) || ec || root.empty()) return missing;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return missing;
    const auto [end, _] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (end != root.end())
        return quotedName("assets/" + path) +
               " leads outside assets/ (a link), which asset paths may not";
    return {};
}

}  // namespace

// The registry is kept by reference and has to outlive the loader.
SceneLoader::SceneLoader(fs::path dataDir, const ComponentRegistry& registry)
    : dataDir_(std::move(dataDir)), registry_(registry) {}

// Looks at the scenes folder itself and not its subfolders. A folder that cannot be opened gives
// an empty list instead of an exception.
std::vector<fs::path> SceneLoader::allSceneFiles() const {
    std::vector<fs::path> files;
    const fs::path dir = dataDir_ / "scenes";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // A broken or looping link is no scene file; asking with an error code never throws.
        std::error_code typeError;
        if (entry.is_regular_file(typeError) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps messages and results stable. The order is
    // by text: "10-a.json" comes before "2-b.json".
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<int> SceneLoader::indexOfFileName(const std::string& fileName) {
    const std::size_t dash = fileName.find('-');
    // A leading minus sign is itself the first dash, so "-1-neg.json" is caught by the test for
    // position 0.
    if (dash == std::string::npos || dash == 0 || !fileName.ends_with(".json")) return std::nullopt;
    const std::string digits = fileName.substr(0, dash);
    // A single "0" passes, so "0-menu.json" is scene 0, while "00-menu.json" is refused.
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    int index = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character that is no digit, so "2a-x.json" ends early and is
    // refused. A number too large for int sets ec and is refused as well.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return index;
}

std::vector<std::string> SceneLoader::folderFaults() const {
    std::vector<std::string> faults;
    // What stands where a scene file should and is none: the game passes over it.
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir_ / "scenes", ec))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (entry.path().extension() != ".json" || entry.is_regular_file(typeError)) continue;
        const fs::file_type type = entry.status(typeError).type();
        const char* what = type == fs::file_type::directory   ? "a folder"
                           : type == fs::file_type::fifo      ? "a FIFO"
                           : type == fs::file_type::socket    ? "a socket"
                           : type == fs::file_type::character ? "a device"
                           : type == fs::file_type::block     ? "a device"
                           : type == fs::file_type::not_found ? "a link to nothing"
                                                              : "not a regular file";
        faults.push_back("scenes/" + name + ": " + what +
                         ", not a scene file; the game passes over it");
    }
    std::map<int, std::vector<std::string>> byIndex;
    for (const auto& file : allSceneFiles()) {
        const std::string name = file.filename().string();
        if (const auto index = indexOfFileName(name)) {
            byIndex[*index].push_back(name);
        } else {
            faults.push_back("scenes/" + name +
                             ": the game never loads this file: scene files are named "
                             "N-name.json, N the scene number without sign or leading zeros");
        }
    }
    for (const auto& [index, names] : byIndex) {
        if (names.size() < 2) continue;
        std::string list;
        for (const auto& name : names) list += (list.empty() ? "" : " and ") + name;
        faults.push_back("scenes/: " + std::to_string(names.size()) + " files for scene " +
                         std::to_string(index) + ": " + list + "; the game loads none of them");
    }
    return faults;
}

std::optional<fs::path> SceneLoader::fileFor(int index) const {
    std::vector<fs::path> found;
    for (const auto& file : allSceneFiles())
        if (indexOfFileName(file.filename().string()) == index) found.push_back(file);
    if (found.size() > 1)
        throw SceneError("scenes/: two files for scene " + std::to_string(index) + ": " +
                         found[0].filename().string() + " and " + found[1].filename().string() +
                         "; the game loads none of them");
    if (found.empty()) return std::nullopt;
    return found.front();
}

LoadedScene SceneLoader::load(int index, Scene& scene) const {
    const auto file = fileFor(index);
    if (!file)
        throw SceneError("scenes/: no scene file for scene " + std::to_string(index) +
                         " (expected scenes/" + std::to_string(index) + "-<name>.json)");
    LoadedScene loaded = loadFile(*file, scene);
    // Set here because loadFile() and loadText() do not derive a number from the name; their
    // results keep index -1.
    loaded.index = index;
    return loaded;
}

LoadedScene SceneLoader::loadFile(const fs::path& file, Scene& scene) const {
    // Named from the data folder (scenes/..., scenes/pieces/...) where the file lies inside it.
    std::string fileName = "scenes/" + file.filename().string();
    // The comparison is on path text, without touching the disk. With data folder "data",
    // "data/scenes/pieces/a.json" is named "scenes/pieces/a.json"; a file elsewhere keeps the name
    // built above.
    if (const auto inside = file.lexically_relative(dataDir_);
        !inside.empty() && *inside.begin() == "scenes")
        fileName = inside.generic_string();
    std::error_code sizeError;
    const auto bytes = fs::file_size(file, sizeError);
    // On failure file_size returns the largest possible number, so the error is tested first;
    // otherwise a missing file would be reported as too big. The open below reports it instead.
    if (!sizeError && bytes > kLargestSceneFile)
        throw SceneError(fileName + ": " + std::to_string(bytes) +
                         " bytes; a scene file may hold " + std::to_string(kLargestSceneFile) +
                         " at most");
    // Binary mode leaves line endings alone, so the parser's byte positions match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(fileName + ": cannot be read");
    // Read no more than the bound allows, also from a file that grows while it is read.
    std::string text;
    char chunk[65536];
    // The last, short read sets the fail state but still has bytes to append; the read after it
    // yields none and ends the loop. Because of <=, a file of exactly 8388608 bytes (128 chunks)
    // gets one more read, which shows whether anything follows. The text can pass the bound by one
    // chunk at most.
    while (text.size() <= kLargestSceneFile && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Reaching the end also sets the fail state, so bad() is what separates a real read error from
    // it.
    if (in.bad()) throw SceneError(fileName + ": cannot be read");
    if (text.size() > kLargestSceneFile)
        throw SceneError(fileName + ": more than " + std::to_string(kLargestSceneFile) +
                         " bytes; a scene file may hold " + std::to_string(kLargestSceneFile) +
                         " at most");
    return loadText(text, fileName, scene);
}

LoadedScene SceneLoader::loadText(const std::string& text, const std::string& fileName,
                                  Scene& scene) const {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        const auto colon = what.find("syntax error");
        throw SceneError(fileName + ": malformed JSON at " + lineAndColumn(text, e.byte) + ": " +
                         (colon == std::string::npos ? what : what.substr(colon)));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, for one.
        std::string what = e.what();
        const auto bracket = what.find("] ");
        throw SceneError(fileName + ": malformed JSON: " +
                         (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    }

    const fs::path assets = dataDir_ / "assets";
    std::error_code realError;
    const fs::path realAssets = fs::canonical(assets, realError);  // empty without an assets/
    auto assetExists = [assets, realAssets](const std::string& path) {
        return assetProblem(assets, realAssets, path);
    };
    std::vector<std::function<void(const FieldReader::RefResolver&)>> deferred;

    FieldReader top(root, fileName, assetExists, &deferred);
    LoadedScene loaded;
    loaded.fileName = fileName;
    top.read("name", loaded.name);
    if (!top.has("objects") || !root["objects"].is_array())
        throw SceneError(fileName + ": field \"objects\": expected an array of objects");
    top.markRead("objects");
    top.finish();

    std::map<std::string, GameObject*> byName;
    std::size_t position = 0;
    for (const auto& spec : root["objects"]) {
        const std::string at = fileName + ": object #" + std::to_string(position++);
        if (!spec.is_object()) throw SceneError(at + ": expected an object");
        if (!spec.contains("name") || !spec["name"].is_string() ||
            spec["name"].get<std::string>().empty())
            throw SceneError(at + ": field \"name\": every object needs a non-empty name");
        const std::string name = spec["name"].get<std::string>();
        const std::string where = fileName + ": object " + quotedName(name);
        if (byName.count(name)) throw SceneError(where + ": duplicate object name");

        FieldReader fields(spec, where, assetExists, &deferred);
        std::string ignoredName;
        fields.read("name", ignoredName);
        auto object = std::make_unique<GameObject>(scene, name, scene.nextId());

        std::string parentName;
        fields.read("parent", parentName);
        if (!parentName.empty()) {
            auto parent = byName.find(parentName);
            if (parent == byName.end())
                fields.fail("parent", "no object named " + quotedName(parentName) +
                                          " before this one (parents come first)");
            object->setParent(parent->second, false);
        }
        std::string tag = "Untagged";
        fields.read("tag", tag);
        object->setTag(tag);
        bool active = true;
        fields.read("active", active);
        object->setActive(active);
        Vec3 position3(0.0f), rotation(0.0f), scale(1.0f);
        fields.read("position", position3);
        fields.read("rotation", rotation);
        fields.read("scale", scale);
        object->setLocalPosition(position3);
        object->setLocalEulerAngles(rotation);
        object->setLocalScale(scale);

        for (const auto& [key, className] : builtinSections()) {
            if (!fields.has(key)) continue;
            FieldReader section = fields.section(key);
            auto component = registry_.create(className);
            component->configure(section);
            section.finish();
            object->attachQuietly(std::move(component));
        }
        if (fields.has("components")) {
            const auto& list = spec["components"];
            if (!list.is_array()) fields.fail("components", "expected an array of components");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string cwhere = where + ".components[" + std::to_string(i) + "]";
                if (!list[i].is_object() || !list[i].contains("class") ||
                    !list[i]["class"].is_string())
                    throw SceneError(cwhere +
                                     ": field \"class\": every component needs a class name");
                const std::string className = list[i]["class"].get<std::string>();
                if (!registry_.knows(className))
                    throw SceneError(cwhere + ": unknown component class " + quotedName(className));
                FieldReader section(list[i], cwhere + " (" + printableExcerpt(className) + ")",
                                    assetExists, &deferred);
                std::string ignoredClass;
                section.read("class", ignoredClass);
                auto component = registry_.create(className);
                component->configure(section);
                section.finish();
                object->attachQuietly(std::move(component));
            }
            fields.markRead("components");
        }
        fields.finish();
        byName[name] = object.get();
        loaded.objects.push_back(std::move(object));
    }

    const FieldReader::RefResolver resolve = [&](const std::string& name) -> GameObject* {
        auto it = byName.find(name);
        if (it != byName.end()) return it->second;
        // Of the scene being replaced, only what survives the load may be named.
        GameObject* kept = scene.find(name);
        return kept && kept->survivesLoads() ? kept : nullptr;
    };
    for (const auto& fix : deferred) fix(resolve);

    // Buttons must name steps the scene's controller has.
    std::vector<Controller*> controllers;
    for (const auto& object : loaded.objects)
        for (const auto& c : object->components())
            if (auto* controller = dynamic_cast<Controller*>(c.get()))
                controllers.push_back(controller);
    if (controllers.size() > 1)
        throw SceneError(fileName + ": more than one controller (objects " +
                         quotedName(controllers[0]->gameObject().name()) + " and " +
                         quotedName(controllers[1]->gameObject().name()) + ")");
    for (const auto& object : loaded.objects) {
        for (const auto& c : object->components()) {
            auto* button = dynamic_cast<Button*>(c.get());
            if (!button) continue;
            const std::string where =
                fileName + ": object " + quotedName(object->name()) + ": field \"button.step\": ";
            if (button->step().empty()) throw SceneError(where + "a button needs a step name");
            if (controllers.empty())
                throw SceneError(where + "the scene has no controller to call");
            if (!controllers[0]->hasStep(button->step()))
                throw SceneError(where + "unknown step " + quotedName(button->step()) + " of " +
                                 std::string(controllers[0]->className()));
        }
    }
    if (!controllers.empty()) loaded.controller = controllers[0];
    return loaded;
}

// Looks at the loaded objects alone, not at those in the live scene that survive a load. Call it
// after loading has succeeded, since it relies on loaded.controller.
std::string missingNeededObjects(const LoadedScene& loaded) {
    if (!loaded.controller) return {};
    bool hasCamera = false;
    // One camera on any of the loaded objects is enough.
    for (const auto& object : loaded.objects) hasCamera = hasCamera || object->get<Camera>();
    return listMissing(
        loaded.controller->neededObjects(),
        [&](const std::string& name) {
            // Names have to match exactly, including upper and lower case.
            return std::any_of(loaded.objects.begin(), loaded.objects.end(),
                               [&](const auto& object) { return object->name() == name; });
        },
        hasCamera);
}

}  // namespace spud
