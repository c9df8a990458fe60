/*
 * Builds one frame from each labelled row, then collects an animation by walking the keys from 1
 * and keeping the frames whose m_AnimID matches.
 */
#include "game/master/BattleBuildingAnimeParam.h"

#include "game/master/ColumnReader.h"

namespace tw {
namespace {

constexpr size_t kMaxEntries = 50;

bool TakesSprite(std::string_view name) {
    return name != "arrow" && name != "gun_L" && name != "gun_R" && name != "thunder";
}

void ReadFrame(const CsvRow& line, BattleBuildingAnimeParam::Rows& rows) {
    if (!line.HasLabel()) return;
    ColumnReader cells(line, 1);
    int key = 0;
    BuildingFrameRow frame;
    cells.Read(key, frame.m_AnimID, frame.m_DispTime);
    while (frame.m_Entries.size() < kMaxEntries) {
        BuildingFrameEntry entry;
        int x = 0, y = 0;
        cells.Read(entry.m_Depth, entry.m_SpriteName, entry.m_TexID, x, y);
        // The first empty sprite name ends the frame, so entries to the right of a blank one are
        // not read.
        if (entry.m_SpriteName.empty()) break;
        entry.m_DispPos = {x, y};
        // The bool adds 1 or 0. "meteo" is an action too, yet it counts as a sprite.
        frame.m_SpriteNum += TakesSprite(entry.m_SpriteName);
        frame.m_Entries.push_back(std::move(entry));
    }
    rows.Add(key, std::move(frame));
}
MASTER_TABLE(BattleBuildingAnimeParam, "BattleBuildingAnimeParam", ReadFrame);

}  // namespace

std::vector<BattleBuildingAnimeParam::Ptr> BattleBuildingAnimeParam::GetAnimList(int id) {
    std::vector<Ptr> frames;
    // The first null ends the walk, so an unknown id costs a pass over the keys and gives an empty
    // list.
    for (int key = 1; Ptr frame = Get(key); ++key) {
        if (frame->m_AnimID == id) frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace tw
