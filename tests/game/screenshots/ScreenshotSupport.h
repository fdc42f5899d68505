#pragma once
// A throw-away gallery and a frame provider for tests that save screenshots, and the clean-up
// that keeps one test's capture results from reaching the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/screenshot/ScreenCapture.h"

namespace screenshot_test {

class Gallery {
public:
    Gallery() : root(std::filesystem::temp_directory_path() / ("pavlette_game_gallery_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        engine::ScreenCapture::SetGalleryRoot(root);
        SetFrameAvailable(true);
    }
    ~Gallery() {
        engine::ScreenCapture::SetFrameProvider(nullptr);
        engine::ScreenCapture::SetGalleryRoot(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Off: every capture fails, as when the frame cannot be read.
    void SetFrameAvailable(bool available) {
        engine::ScreenCapture::SetFrameProvider([available]() -> std::optional<engine::Image> {
            if (!available) return std::nullopt;
            return engine::Image(4, 3, engine::Color32{10, 20, 30, 255});
        });
    }
    // Delivers whatever is still pending in `world` (through a capture component of its own), so
    // that nothing reaches the next test.
    static void Flush(engine::World& world) {
        engine::ScreenCapture::WaitForPendingSaves();
        engine::SceneObject* o = world.CreateObject("FlushCapture");
        o->AddComponent<engine::ScreenCapture>();
        world.Step(0.01);
        world.Destroy(o);
        world.Step(0.01);
    }

    std::filesystem::path root;
};

}  // namespace screenshot_test
