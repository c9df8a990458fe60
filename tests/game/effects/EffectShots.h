// What the tests that look at effect templates share: their names, making one by name, and counting what it drew.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "game/core/clsCommonDefine.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "platform/Http.h"

namespace tw::EffectShots {

/// The templates of these folders, by name, in order.
inline std::vector<std::string> TemplateNames(std::initializer_list<const char*> folders) {
    std::vector<std::string> names;
    for (const char* folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
        }
    }
    std::ranges::sort(names);
    return names;
}

/// The pixels in which a channel differs from the empty picture by more than `lit`.
inline int LitPixels(const Image& shot, const Image& empty, int lit) {
    int count = 0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        const Pixel a = shot.pixels[i], b = empty.pixels[i];
        if (std::abs(a.r - b.r) > lit || std::abs(a.g - b.g) > lit || std::abs(a.b - b.b) > lit) ++count;
    }
    return count;
}

/// A picture of one shot a cell, in rows of `columns`, for a person to look over. Each cell is the size of `empty`,
/// the screen with nothing on it, and shows it until a shot is put there.
class Sheet {
public:
    Sheet(const Image& empty, size_t cells, int columns)
        : m_columns(columns), m_cellWidth(empty.width), m_cellHeight(empty.height) {
        const int rows = (static_cast<int>(cells) + columns - 1) / columns;
        m_picture = Image(columns * m_cellWidth, rows * m_cellHeight);
        for (int cell = 0; cell < rows * columns; ++cell) Put(cell, empty);
    }

    void Put(size_t cell, const Image& shot) {
        m_picture.Paste(shot, static_cast<int>(cell % m_columns) * m_cellWidth,
                        static_cast<int>(cell / m_columns) * m_cellHeight);
    }

    const Image& Picture() const { return m_picture; }

private:
    size_t m_columns;
    int m_cellWidth, m_cellHeight;
    Image m_picture;
};

/// Makes the effect by name and plays it, waiting for its bundle; a test's asset server must be running.
inline AssetTicket CreateAndLoad(const std::string& name) {
    EffectManagerEx& effects = *EffectManagerEx::Instance;
    const AssetTicket ticket =
        effects.Create(name, 1, clsCommonDefine::EffectMiddleGame, EffectManagerEx::eType::Particles, {}, true, false);
    for (int frame = 0; frame < 30 && !effects.Sync(ticket); ++frame) {
        Http::WaitUntilIdle(std::chrono::seconds(10));
        World::Step();
    }
    return ticket;
}

}  // namespace tw::EffectShots
