// The designers' check: loads every scene and template the game ships, without running a frame,
// and reports every problem of their data — what the scene loader finds (unknown types and
// fields, bad values, dangling references, missing sprites, bindings to operations that do not
// exist), what the checked components' validation finds, and animation curves that name an
// object, component or field that is not there, and pictures that would not decode (sprites
// decode on first draw, so loading alone would pass them). Exits with 1 when anything is reported.
//
//   designer_check [assets folder]        (default: the project's assets)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PropertyBinding.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/GameClasses.h"
#include "game/checked/CheckedBehaviour.h"
#include "shell/ShellClasses.h"
#include "composition/RegisterCompositionClasses.h"

namespace {

namespace fs = std::filesystem;

struct Report {
    int errors = 0;
    int warnings = 0;
};

std::vector<fs::path> JsonFilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every checked component below the roots validates its fields (and those it links to).
void ValidateCheckedComponents(const std::vector<engine::SceneObject*>& roots) {
    for (engine::SceneObject* root : roots)
        for (game::CheckedBehaviour* c : root->GetComponentsInChildren<game::CheckedBehaviour>(true))
            c->InitCheckedBehaviour();
}

// A curve that names something the animator's object does not have writes nothing at run time,
// silently; here it is an error.
void CheckAnimators(const std::vector<engine::SceneObject*>& roots) {
    for (engine::SceneObject* root : roots) {
        for (engine::Animator* animator : root->GetComponentsInChildren<engine::Animator>(true)) {
            const auto& controller = animator->controller;
            if (!controller) continue;
            for (const engine::AnimatorState& state : controller->States()) {
                if (!state.clip) continue;
                for (const engine::AnimationCurve& curve : state.clip->Curves()) {
                    std::string problem;
                    engine::PropertyBinding::Resolve(*animator->GetSceneObject(), curve, problem);
                    if (!problem.empty())
                        engine::Log::Error("Animator on object " + animator->GetSceneObject()->Name() + ", state " +
                                           state.name + ", curve " + curve.Describe() + ": " + problem);
                }
            }
        }
    }
}

// Every picture the loaded data holds, walked whole as the decoder's guard walks it (PNG chunks,
// JPEG segments and end marker) without decoding its pixels. Each file is checked once, in the
// first scene or template that uses it.
void CheckPictures(std::set<fs::path>& checked) {
    for (const engine::Sprite::Resource& sprite : engine::Sprite::LiveResources()) {
        if (!checked.insert(sprite.file).second) continue;
        const std::string name = fs::relative(sprite.file, engine::Resources::Root()).generic_string();
        std::ifstream in(sprite.file, std::ios::binary);
        if (!in) {
            engine::Log::Error("Cannot read image file '" + name + "'");
            continue;
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        engine::Image::ReadSize(bytes, name);
    }
}

// The loader's messages start with the file's name already; the validation's do not.
void Print(const std::string& file, const engine::LogCapture& capture, Report& report) {
    const std::string fileName = fs::path(file).filename().string();
    for (const engine::LogLine& line : capture.Lines()) {
        const bool error = line.level == engine::LogLevel::Error;
        if (!error && line.level != engine::LogLevel::Warning) continue;
        ++(error ? report.errors : report.warnings);
        const bool named = line.text.rfind(fileName + ":", 0) == 0;
        std::fprintf(stderr, "%s: %s%s%s\n", error ? "error" : "warning", named ? "" : file.c_str(),
                     named ? "" : ": ", line.text.c_str());
    }
}

void CheckScene(const fs::path& file, std::set<fs::path>& pictures, Report& report) {
    const std::string label = file.filename().string();
    engine::LogCapture capture;
    {
        engine::World world;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            engine::Log::Error("cannot be read");
        } else {
            engine::SceneLoadResult result = engine::SceneFile::Build(world, text.str(), label, false);
            ValidateCheckedComponents(result.roots);
            CheckAnimators(result.roots);
            CheckPictures(pictures);
        }
    }
    Print("Scenes/" + label, capture, report);
}

void CheckTemplate(const fs::path& file, const fs::path& resourceRoot, std::set<fs::path>& pictures,
                   Report& report) {
    // The resource path: relative to the root, without the extension.
    std::string path = fs::relative(file, resourceRoot).replace_extension().generic_string();
    engine::LogCapture capture;
    {
        engine::World world;
        if (engine::SceneObject* root = engine::SceneFile::LoadTemplate(world, path)) {
            ValidateCheckedComponents({root});
            CheckAnimators({root});
            CheckPictures(pictures);
        }
    }
    Print(path + ".json", capture, report);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: designer_check [assets folder]\n");
        return 2;
    }
    if (argc == 2) engine::Resources::SetAssetsDir(argv[1]);
    engine::Log::SetConsoleEnabled(false);
    // Nothing is played; the check must not depend on the machine having a sound card.
    engine::AudioDevice::OpenSilent();
    engine::RegisterEngineClasses();
    shell::RegisterShellClasses();
    shell::RegisterCompositionClasses();
    game::RegisterGameClasses();

    const fs::path scenes = engine::Resources::AssetsDir() / "Scenes";
    const fs::path resources = engine::Resources::Root();
    std::vector<fs::path> sceneFiles = JsonFilesBelow(scenes);
    std::vector<fs::path> templateFiles = JsonFilesBelow(resources / "Templates");
    // The debug canvas and the debug panels are templates too.
    for (const char* folder : {"Debug", "CheatPanels"})
        for (fs::path& f : JsonFilesBelow(resources / folder)) templateFiles.push_back(std::move(f));
    if (sceneFiles.empty()) {
        std::fprintf(stderr, "error: no scene files in %s\n", scenes.string().c_str());
        return 1;
    }

    Report report;
    std::set<fs::path> pictures;
    for (const fs::path& f : sceneFiles) CheckScene(f, pictures, report);
    for (const fs::path& f : templateFiles) CheckTemplate(f, resources, pictures, report);

    std::fprintf(stderr, "designer_check: %zu scene(s), %zu template(s), %zu picture(s): %d error(s), %d warning(s)\n",
                 sceneFiles.size(), templateFiles.size(), pictures.size(), report.errors, report.warnings);
    engine::AudioDevice::Close();
    return report.errors > 0 ? 1 : 0;
}
