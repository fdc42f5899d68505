#pragma once
// Scene and template files: JSON descriptions of object trees.
//
// {
//   "objects": [                                  // roots, in order (a template file has one)
//     { "id": 1, "name": "Doll", "tag": "Player", "layer": 0, "active": true,
//       "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],   // local to the parent
//       "template": "Templates/Hat",              // optional: this object is a copy of a template
//       "components": [
//         { "id": 2, "type": "Doll", "enabled": true,
//           "fields": { "items": [ {"ref": 5}, {"template": "Templates/Hat"}, null ],
//                       "icon": {"resource": "Sprites/hat"},
//                       "onClick": [ {"target": {"ref": 2}, "operation": "Toggle", "argument": true} ] } } ],
//       "children": [ ... ] } ]
// }
//
// "ref" names an object or component id of the same file; "template" names a template file's
// root (a component field takes the root's component of its type). Ids are any whole numbers,
// unique per file. Problems with the data are logged as errors naming the file, the object and
// the field, and the rest loads; a file that is not JSON fails with its line and column.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// A scene read and parsed in the background; it replaces the current scene once parsed and
// allowed to (at the end of a frame, on the main thread).
class SceneLoadOperation {
public:
    // 0 to 0.9 while reading, 0.9 while waiting for activation, 1 once the scene is active.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }
    bool allowSceneActivation = true;

private:
    friend class SceneFile;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
};

struct SceneLoadResult {
    bool ok = false;
    std::string error;                  // set when the file could not be read or parsed
    std::vector<SceneObject*> roots;    // the objects built
};

class SceneFile {
public:
    // Scene files live in <assets>/Scenes/<name>.json.
    static std::filesystem::path ScenePath(std::string_view sceneName);
    // Builds the scene's objects in `world`, runs the world's scene-built hooks (dependency
    // injection), then wakes them. Used as the world's default scene loader.
    static SceneLoadResult LoadScene(World& world, std::string_view sceneName);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(World& world, std::string_view sceneName);
    // With a fixed time step (headless runs, tests) game time outruns the background read; then an
    // allowed activation waits for the read to finish, so a session plays the same every time.
    static void SetActivationWaitsForLoad(bool wait);
    // Builds objects from JSON text without waking them; `label` names the file in messages.
    static SceneLoadResult Build(World& world, std::string_view text, std::string_view label, bool asTemplate);
    static SceneLoadResult BuildFromJson(World& world, const nlohmann::json& doc, std::string_view label,
                                         bool asTemplate);
    // The root of a template file "<resources>/<path>.json", loaded once per world; null (with
    // an error logged) when it is missing or broken.
    static SceneObject* LoadTemplate(World& world, std::string_view path);
    // Deeper trees are cut there with an error: copying, saving and destroying recurse per level.
    static constexpr std::size_t MaxObjectDepth = 64;  // levels of "children" in one file
    static constexpr std::size_t MaxTemplateDepth = 16;  // templates that use templates
    // Writes the trees below `roots` in the file format; references to objects outside them
    // that are template roots are written as template references, others as null.
    static nlohmann::json Save(const World& world, const std::vector<SceneObject*>& roots);
    // "line L, column C" of a byte offset in `text` (1-based).
    static std::string Position(std::string_view text, std::size_t byteOffset);
};

}  // namespace engine
