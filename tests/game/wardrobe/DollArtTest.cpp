// An image check of the shipped art: each doll wearing each item, composed as the game places
// them (the manifest's offsets) over a plain background, shows the background
// nowhere inside her silhouette but where the bare doll does (between the legs). Gaps between a
// garment or the hair and the body would let the sky through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

struct Placed {
    std::string path;
    float offsetX = 0, offsetY = 0;  // world units from the doll's origin
};

// Coverage (0..1) on a canvas around the doll's origin, 100 pixels per world unit, y down.
class Coverage {
public:
    static constexpr int HALF_W = 320, HALF_H = 700;
    Coverage() : _alpha(static_cast<size_t>(W * H), 0.f) {}

    void Add(const engine::Image& image, float offsetX, float offsetY) {
        const int left = static_cast<int>(std::lround(offsetX * 100 - image.Width() / 2.0)) + HALF_W;
        const int top = static_cast<int>(std::lround(-offsetY * 100 - image.Height() / 2.0)) + HALF_H;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const int cx = left + x, cy = top + y;
                if (cx < 0 || cy < 0 || cx >= W || cy >= H) continue;
                const float a = image.At(x, y).a / 255.f;
                float& here = _alpha[static_cast<size_t>(cy * W + cx)];
                here += (1 - here) * a;
            }
    }
    // Pixels where the background shows (coverage under half) that the background around the
    // figure cannot reach: holes inside the silhouette.
    std::vector<bool> Holes() const {
        std::vector<bool> outside(_alpha.size(), false);
        std::deque<std::pair<int, int>> open;
        for (int x = 0; x < W; ++x) open.insert(open.end(), {{x, 0}, {x, H - 1}});
        for (int y = 0; y < H; ++y) open.insert(open.end(), {{0, y}, {W - 1, y}});
        while (!open.empty()) {
            auto [x, y] = open.front();
            open.pop_front();
            if (x < 0 || y < 0 || x >= W || y >= H) continue;
            const size_t i = static_cast<size_t>(y * W + x);
            if (outside[i] || _alpha[i] >= 0.5f) continue;
            outside[i] = true;
            open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        std::vector<bool> holes(_alpha.size());
        for (size_t i = 0; i < holes.size(); ++i) holes[i] = !outside[i] && _alpha[i] < 0.5f;
        return holes;
    }

private:
    static constexpr int W = 2 * HALF_W, H = 2 * HALF_H;
    std::vector<float> _alpha;
};

class DollArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(engine::Resources::Root() / "Sprites" / "manifest.json");
        ASSERT_TRUE(in) << "no art manifest under " << engine::Resources::Root();
        manifest = nlohmann::json::parse(in);
    }
    Placed Find(const std::string& path) const {
        for (const auto& s : manifest["sprites"])
            if (s["path"] == path) {
                Placed p{path};
                if (s.contains("offset")) {
                    p.offsetX = s["offset"][0].get<float>();
                    p.offsetY = s["offset"][1].get<float>();
                }
                return p;
            }
        ADD_FAILURE() << "not in the manifest: " << path;
        return {path};
    }
    engine::Image& Load(const std::string& path) {
        auto it = std::find_if(cache.begin(), cache.end(), [&](const auto& e) { return e.first == path; });
        if (it != cache.end()) return it->second;
        std::optional<engine::Image> image = engine::Image::LoadPng(engine::Resources::Root() / (path + ".png"));
        EXPECT_TRUE(image) << path;
        cache.emplace_back(path, image ? std::move(*image) : engine::Image());
        return cache.back().second;
    }
    std::vector<bool> HolesOf(std::vector<Placed> parts) {
        Coverage coverage;
        for (const Placed& p : parts) coverage.Add(Load(p.path), p.offsetX, p.offsetY);
        return coverage.Holes();
    }

    nlohmann::json manifest;
    std::vector<std::pair<std::string, engine::Image>> cache;
};

TEST_F(DollArtTest, NoItemLetsTheBackgroundThroughInsideTheDoll) {
    int checked = 0;
    for (const auto& doll : manifest["dolls"]) {
        const Placed body = Find(doll["body"].get<std::string>());
        const std::vector<bool> bare = HolesOf({body});
        for (const auto& s : manifest["sprites"]) {
            const std::string path = s["path"];
            if (path.rfind("Sprites/Items/", 0) != 0 || !s.contains("offset")) continue;
            const std::vector<bool> dressed = HolesOf({body, Find(path)});
            int through = 0;
            for (size_t i = 0; i < dressed.size(); ++i) through += dressed[i] && !bare[i];
            EXPECT_EQ(through, 0) << doll["name"].get<std::string>() << " in " << path << ": " << through
                                  << " background pixels inside the silhouette";
            ++checked;
        }
    }
    EXPECT_GE(checked, 80) << "two dolls, every item";
}

}  // namespace
