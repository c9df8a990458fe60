#pragma once

#include <string>
#include <vector>

#include "game/api/GachaApi.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;
class Sprite;

/// One line of the rates list: the commander's icon in the frame of its job, rarity, name, rate and a featured or
/// bonus mark.
class GachaRateListCellController : public Component {
    COMPONENT(GachaRateListCellController, Component);

public:
    void UpdateGachaRateInfo(const RDHTypes::GachaCommander& commander, bool showsRate);

    /// "N" to "XXXR", with "+" for an aroused commander.
    static std::string RarityText(int rarity, int arousal);
    /// The job frame: set b for an aroused commander and from UR on, the lancer's for an unknown job.
    static std::string JobFrame(int type, int rarity, int arousal);
    /// "1.500%".
    static std::string RateText(float rate);

private:
    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteIconFrame;
    Ref<Label> m_LabelRarity;
    Ref<Sprite> m_SpriteJobType;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelRate;
    Ref<Label> m_LabelBonus;
};

/// The commanders of one rarity, and of one job when the filter asks, in the order of the server's lineup, in a ring
/// of nine lines that turns as the list scrolls.
class GachaRateListController : public ListControlerLight {
    COMPONENT(GachaRateListController, ListControlerLight);

public:
    static constexpr int CELLNUM_ICON = 9;
    static constexpr int CELLHEIGHT_ICON = 99;

    /// Builds the list of tab `selectIndex` (0 UR to 4 R) for a filter (0 all, else a job of the filter window's
    /// order) and scrolls it to the top.
    void Setup(int selectIndex, int filterType, const RDHGachaGet_Commander_List& lineup, bool showsRate);
    int GetCardInfoCount() const { return static_cast<int>(m_CardInfoList.size()); }

    /// The rarity of a tab: UR, SSR, SR, HR, R; SSR for another index.
    static int RarityOfTab(int selectIndex);
    /// The job of a filter: the filter lists lancers before archers.
    static int convertToJobType(int filterType);
    static std::vector<RDHTypes::GachaCommander> createList(int rarity, int filterType,
                                                            const RDHGachaGet_Commander_List& lineup);

    void UpdateCell(int cellIndex, int dataIndex) override;

protected:
    void Start() override;

private:
    std::vector<RDHTypes::GachaCommander> m_CardInfoList;
    std::vector<Ref<GachaRateListCellController>> m_ButtonArray;
    bool m_bShowsRate = true;
};

}  // namespace tw
