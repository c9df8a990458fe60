#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/lobby/sortie/SortieRules.h"

namespace tw {

class Atlas;
struct CardRow;
struct CityBattleSkillRow;
class Label;
class Sprite;
class UnitEditIconListButtonController;

/// One card of the sortie strip: the deck's name, its leader, the values the deck will field in the battle being
/// entered, its cost against the limit, and a band that tells its state (chosen, away, in battle, over the cost...).
class BattleUnitSelectCommanderDispController : public Component {
    COMPONENT(BattleUnitSelectCommanderDispController, Component);

public:
    enum eValue { kSoldier, kAttack, kDefence, kIntelligence, kAgility, kValueNum };
    /// The rows of values, top to bottom: the point row (the cost without arousal's extra) stands in for speed in a
    /// limited one-to-one battle that has no cost limit.
    enum class eStandByPram { Sol, Atk, Def, Int, Point, Agi, Cst, Num };
    /// The rows' pitch, and where the first of a full set stands above the root of the rows; the last row of either
    /// set stands on the root.
    static constexpr float STANDBYPARAM_H = 21;
    static constexpr float STANDBYPARAM_START_Y = 5 * STANDBYPARAM_H;

    /// The card's frame: a deck that is chosen (tinted vermilion), one that can be, and one that cannot or holds
    /// none. The deck's name stands on the frame's paper plate, in grey on a sealed slot.
    static constexpr const char* SPRITE_NAME_FRAME_SORTIE = "main_ui_groupset_01";
    static constexpr const char* SPRITE_NAME_FRAME_STANDBY = "main_ui_groupset_02";
    static constexpr const char* SPRITE_NAME_FRAME_LOCKED = "main_ui_groupset_03";
    static constexpr Color TEXT_COLOR_LOCKED{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color TEXT_COLOR_UNLOCKED = Color::FromBytes(71, 35, 1);

    /// The part of a leader's large picture that the card shows: a strip down its middle, as tall as the picture.
    static constexpr Rect SPRITE_VIEW_RECT{125, 0, 260, 512};
    /// The strip for a commander whose picture stands off the middle by `dispPos`: it moves that far and a further 10
    /// for every whole 15, towards the side the picture leans.
    static Rect ViewRect(int dispPos);

    /// Which rows show for a battle, by eStandByPram.
    static std::array<bool, static_cast<size_t>(eStandByPram::Num)> ShownRows(bool costLimit, bool limitedSingle);

    /// Stores the state and draws the card for it.
    void UpdateState(int deckNo, sortie::eDispState state);
    /// Works out and shows the deck's values. A deck without a leader leaves the card as it was.
    void UpdateData(const std::vector<CardPtr>& cards, int gearManageID);
    sortie::eDispState GetDispState() const { return m_DispState; }
    bool IsClickEnable() const { return sortie::IsClickEnable(m_DispState); }
    bool IsSwapEnable() const { return sortie::IsSwapEnable(m_DispState); }
    /// Shows the leader's strip of his large picture, whose atlas the screen loaded. False, with the portrait hidden
    /// and its texture let go, for no atlas or one that lacks the leader's picture.
    bool SetCharaAtlas(const std::shared_ptr<Atlas>& atlas, int dispPos);
    /// Shows or hides the whole card.
    void SetDisp(bool shown);
    /// The deck's lead commander, whose portrait stands at the top of the card.
    Ref<SceneObject> LeaderCell() const;

private:
    /// The band's text for a state, empty for none.
    static const char* BandText(sortie::eDispState state);
    /// The leader's portrait, which is his cell's picture: his icon stands in it until the strip of his large picture
    /// does.
    Ref<Sprite> Portrait() const;
    /// Shows the rows that the battle being entered asks for, one under another from the top.
    void LayOutRows();
    /// Whether the town lord's battle skill works for the deck of these cards (the leader first), led by `leader`.
    static bool LordSkillWorks(const CityBattleSkillRow& lordSkill, const CardRow& leader,
                               const std::vector<CardPtr>& cards);

    Ref<Label> m_LabelUnitName;
    Ref<UnitEditIconListButtonController> m_Leader;
    /// The name of the leader's large picture in its atlas; empty before a leader is shown.
    std::string m_PortraitName;
    Ref<Sprite> m_SpriteFrame;
    /// The ground behind the values, which gives way to the chosen frame's glow.
    Ref<SceneObject> m_StandByObject;
    Ref<SceneObject> m_Indicater;
    Ref<SceneObject> m_Band;
    Ref<Label> m_LabelBand;
    Ref<SceneObject> m_RootObjectParams;
    std::vector<Ref<Label>> m_LabelValues;
    std::vector<Ref<SceneObject>> m_StandByParams;
    Ref<Label> m_LabelPoint;
    Ref<Label> m_LabelCost;
    Ref<Label> m_LabelOverCost;
    Ref<SceneObject> m_Shade;
    Ref<SceneObject> m_Reserve;
    Ref<SceneObject> m_SpriteSetGear;
    Ref<SceneObject> m_SpriteFixedLv;
    Ref<SceneObject> m_LordIcon;

    sortie::eDispState m_DispState = sortie::eDispState::eStandBy;
    bool m_bCostOver = false;
    bool m_bLordSkill = false;
};

}  // namespace tw
