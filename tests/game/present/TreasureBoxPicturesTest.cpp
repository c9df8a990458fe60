#include <gtest/gtest.h>

#include <cmath>

#include "base/Json.h"
#include "base/Number.h"
#include "engine/assets/AssetBundle.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw {
namespace {

struct BoxFrame {
    int x = 0, y = 0, w = 0, h = 0;
};

struct BoxColour {
    double r = 0, g = 0, b = 0;
};

double ColourDistance(const BoxColour& a, const BoxColour& b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

std::string ReadBuilt(const std::string& path) {
    std::optional<std::string> bytes = Files::Read(path);
    if (!bytes) throw std::runtime_error(path + " is not built");
    return *bytes;
}

/// A sprite's place in pixels, from an atlas's sprite list in units.
BoxFrame BoxFrameOf(std::string_view list, std::string_view sprite, float density) {
    for (const auto& [name, frames] : JsonMapper::ReadMembers(list)) {
        if (name != "frames") continue;
        for (const auto& [spriteName, entry] : JsonMapper::ReadMembers(frames)) {
            if (spriteName != sprite) continue;
            for (const auto& [key, frame] : JsonMapper::ReadMembers(entry)) {
                if (key != "frame") continue;
                BoxFrame rect;
                for (const auto& [field, value] : JsonMapper::ReadMembers(frame)) {
                    const int number = ParseInt(value).value_or(0);
                    if (field == "x") rect.x = number;
                    if (field == "y") rect.y = number;
                    if (field == "w") rect.w = number;
                    if (field == "h") rect.h = number;
                }
                return {int(rect.x * density), int(rect.y * density), int(rect.w * density), int(rect.h * density)};
            }
        }
    }
    throw std::runtime_error(fmt::format("no sprite {} in the atlas", sprite));
}

/// The mean colour of the opaque pixels in a part of a sprite, given in fractions of its size.
BoxColour MeanBoxColour(const Image& page, const BoxFrame& sprite, float left, float top, float right, float bottom) {
    BoxColour sum;
    int count = 0;
    for (int y = sprite.y + int(sprite.h * top); y < sprite.y + int(sprite.h * bottom); ++y) {
        for (int x = sprite.x + int(sprite.w * left); x < sprite.x + int(sprite.w * right); ++x) {
            const Pixel& pixel = page.At(x, y);
            if (pixel.a < 250) continue;
            sum.r += pixel.r;
            sum.g += pixel.g;
            sum.b += pixel.b;
            ++count;
        }
    }
    if (count == 0) throw std::runtime_error("no opaque pixel in the sampled part");
    return {sum.r / count, sum.g / count, sum.b / count};
}

/// An atlas's picture, its sprite list in units and the pixels of a unit.
struct BoxAtlas {
    BoxAtlas(const std::string& png, std::string list)
        : image(Image::FromPng(png).value()),
          list(std::move(list)),
          density(Texture::FromBytes("atlas", png)->Density()) {}

    BoxColour Mean(std::string_view sprite, float left, float top, float right, float bottom) const {
        return MeanBoxColour(image, BoxFrameOf(list, sprite, density), left, top, right, bottom);
    }

    Image image;
    std::string list;
    float density;
};

/// The lacquer of a kind's box as its icon in the common atlas shows it: the body's lower left, below the band.
BoxColour IconLacquer(const BoxAtlas& common, const std::string& sprite) {
    return common.Mean(sprite, 0.17f, 0.68f, 0.45f, 0.85f);
}

/// The lacquer of the box that opens in the present box, from the body picture of the kind's bundle.
BoxColour OpeningLacquer(int kind) {
    const AssetBundle bundle(ReadBuilt(
        fmt::format("{}/assets/AssetBundles_Android/Treasure/TreasureBox_Tex{:02}.pklod", Paths::Content(), kind)));
    const AssetBundle::Asset* page = nullptr;
    const AssetBundle::Asset* list = nullptr;
    for (const AssetBundle::Asset& asset : bundle.Assets()) {
        if (asset.kind == AssetBundle::Kind::Texture) page = &asset;
        if (asset.kind == AssetBundle::Kind::Text) list = &asset;
    }
    if (!page || !list) throw std::runtime_error("the treasure bundle holds no atlas");
    return BoxAtlas(page->bytes, list->bytes).Mean("TreasureBox_Body", 0.12f, 0.5f, 0.35f, 0.9f);
}

// The list of treasure boxes names each by its kind and draws it with the kind's icon; opening it shows the kind's box.
// A gold box listed in indigo opened in vermilion, and a silver one listed in vermilion opened in indigo: each icon
// must wear the lacquer of the box that it opens into, and not that of another kind.
TEST(TreasureBoxPictures, EachKindsIconWearsTheLacquerOfTheBoxThatOpens) {
    const struct {
        int kind;
        const char* icon;
    } kinds[] = {{1, "UI_main_takara_00"}, {2, "UI_main_takara_01"}, {3, "UI_main_takara_02"}, {4, "UI_main_takara_03"},
                 {5, "UI_main_takara_05"}, {6, "UI_main_takara_06"}, {10, "UI_main_takara_04"}};
    const BoxAtlas common(ReadBuilt(Paths::Content() + "/resources/Atlas/Common.png"),
                          ReadBuilt(Paths::Content() + "/resources/Atlas/Common.json"));
    std::vector<BoxColour> openings;
    for (const auto& entry : kinds) openings.push_back(OpeningLacquer(entry.kind));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const BoxColour icon = IconLacquer(common, kinds[i].icon);
        const double own = ColourDistance(icon, openings[i]);
        EXPECT_LT(own, 40) << "kind " << kinds[i].kind;
        for (size_t j = 0; j < std::size(kinds); ++j) {
            if (ColourDistance(openings[i], openings[j]) < 40) continue;
            EXPECT_LT(own, ColourDistance(icon, openings[j]))
                << "kind " << kinds[i].kind << " against " << kinds[j].kind;
        }
    }
}

}  // namespace
}  // namespace tw
