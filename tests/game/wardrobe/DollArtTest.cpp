// An image check of the shipped art: each doll wearing each item, composed as the game places
// them (the manifest's offsets) over a plain background, shows the background
// nowhere inside her silhouette but where the bare doll or the item alone does (between the legs,
// inside a bag's handle). Gaps between a garment or the hair and the body would let the sky through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    static constexpr int HALF_W = 320, HALF_H = 700, W = 2 * HALF_W, H = 2 * HALF_H;
    Coverage() : _alpha(static_cast<size_t>(W * H), 0.f) {}

    void Add(const engine::Image& image, float offsetX, float offsetY) {
        const int left = static_cast<int>(std::lround(offsetX * 100 - image.Width() / 2.0)) + HALF_W;
        const int top = static_cast<int>(std::lround(-offsetY * 100 - image.Height() / 2.0)) + HALF_H;
        // The searched box: what is drawn, with a clear pixel all round.
        _x0 = std::max(0, std::min(_x0, left - 1));
        _y0 = std::max(0, std::min(_y0, top - 1));
        _x1 = std::min(W - 1, std::max(_x1, left + image.Width()));
        _y1 = std::min(H - 1, std::max(_y1, top + image.Height()));
        const std::vector<std::uint8_t>& rgba = image.Pixels();
        for (int y = std::max(0, -top); y < image.Height() && top + y < H; ++y)
            for (int x = std::max(0, -left); x < image.Width() && left + x < W; ++x) {
                const std::uint8_t a = rgba[static_cast<size_t>((y * image.Width() + x) * 4 + 3)];
                if (a == 0) continue;
                float& here = _alpha[static_cast<size_t>((top + y) * W + left + x)];
                here += (1 - here) * (a / 255.f);
            }
    }
    // Pixels where the background shows (coverage under half) that the background around the
    // figure cannot reach: holes inside the silhouette.
    std::vector<bool> Holes() const {
        std::vector<bool> outside(_alpha.size(), false);
        std::vector<int> open;
        auto push = [&](int x, int y) {
            if (x < _x0 || y < _y0 || x > _x1 || y > _y1) return;
            const size_t i = static_cast<size_t>(y * W + x);
            if (outside[i] || _alpha[i] >= 0.5f) return;
            outside[i] = true;
            open.push_back(static_cast<int>(i));
        };
        for (int x = _x0; x <= _x1; ++x) push(x, _y0), push(x, _y1);
        for (int y = _y0; y <= _y1; ++y) push(_x0, y), push(_x1, y);
        while (!open.empty()) {
            const int i = open.back();
            open.pop_back();
            const int x = i % W, y = i / W;
            push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
        }
        std::vector<bool> holes(_alpha.size(), false);
        for (int y = _y0; y <= _y1; ++y)
            for (int x = _x0; x <= _x1; ++x) {
                const size_t i = static_cast<size_t>(y * W + x);
                holes[i] = !outside[i] && _alpha[i] < 0.5f;
            }
        return holes;
    }

private:
    std::vector<float> _alpha;
    int _x0 = W, _y0 = H, _x1 = -1, _y1 = -1;
};

class DollArtTest : public ::testing::TestWithParam<int> {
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

// One doll per run, so each stays short.
TEST_P(DollArtTest, NoItemLetsTheBackgroundThroughInsideTheDoll) {
    ASSERT_EQ(manifest["dolls"].size(), 2u) << "a new doll needs its own run below";
    const auto& doll = manifest["dolls"][static_cast<size_t>(GetParam())];
    const Placed body = Find(doll["body"].get<std::string>());
    const std::vector<bool> bare = HolesOf({body});
    int checked = 0;
    for (const auto& s : manifest["sprites"]) {
        const std::string path = s["path"];
        if (path.rfind("Sprites/Items/", 0) != 0 || !s.contains("offset")) continue;
        // Bags and pets are held or stand beside her: a strap or a handle and her arm make a
        // real opening.
        if (s.value("group", "") == "bags") continue;
        const Placed item = Find(path);
        // A hole of the item's own (the space inside a hat's brim, say) is drawn that way; one
        // that only the two together make is a gap between them.
        const std::vector<bool> own = HolesOf({item});
        const std::vector<bool> dressed = HolesOf({body, item});
        int through = 0;
        for (size_t i = 0; i < dressed.size(); ++i) through += dressed[i] && !bare[i] && !own[i];
        EXPECT_EQ(through, 0) << doll["name"].get<std::string>() << " in " << path << ": " << through
                              << " background pixels inside the silhouette";
        ++checked;
    }
    EXPECT_GE(checked, 30) << "every item worn on the figure";
}

INSTANTIATE_TEST_SUITE_P(EveryDoll, DollArtTest, ::testing::Values(0, 1));

}  // namespace
