#pragma once

#include <array>
#include <vector>

#include "game/gear/LargeGearIconLoader.h"
#include "game/master/GearParam.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Atlas;
class GearExtraAbilityDispController;
class Label;
class Sprite;

/// One page of the level pages: a gear kind at one level, or the owned gear itself with its extra abilities.
class GearTableInfoListCellController : public Component {
    COMPONENT(GearTableInfoListCellController, Component);

public:
    struct GearInfo {
        int m_GearID = 0;
        int m_GearLevel = 1;
        /// The owned gear's stack, the same on every page; 0 when not owned.
        int m_GearCount = 0;
        GearParam::Ptr m_GearParam;
        ExtraAbilities m_ExtraAbilities;
    };

    static constexpr Color SPRITE_COLOR_ENABLED = Color::White();
    static constexpr Color SPRITE_COLOR_DISABLED{0.4862745f, 0.40784314f, 0.28235295f, 1};

    /// Draws a page; the extra page shows the owned gear's abilities in place of the descriptions and the level-up
    /// block. A record without a row draws nothing.
    void UpdateInfo(const GearInfo& info, bool isActivePageExtraAbilities);
    /// Shows the large picture once it has loaded.
    void SetupIconAtlas(const std::shared_ptr<Atlas>& atlas, const std::string& spriteName);
    static Color getTextColor(int value);

    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteIcon;
    std::vector<Ref<Sprite>> m_SpriteGearTargetJobArray;
    Ref<Label> m_LabelName;
    Ref<SceneObject> m_LevelupInfo;
    Ref<Label> m_LabelLevelUpGearCount;
    Ref<Label> m_LabelLevelUpOugonCount;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_LabelAgility;
    Ref<Label> m_LabelSoldier;
    Ref<Label> m_LabelAttack;
    Ref<Label> m_LabelDefence;
    Ref<Label> m_LabelInteligence;
    Ref<SceneObject> m_Description;
    Ref<Label> m_LabelDescription1;
    Ref<Label> m_LabelDescription2;
    Ref<GearExtraAbilityDispController> m_ExtraAbility;
};

/// The level pages of the gear roster: for one gear kind a page for each level from 1 to its highest, and one more
/// for the owned gear when it carries extra abilities. The player swipes between them or steps with the roster's
/// arrows; a swipe that stops between pages glides to the page under the middle. The large pictures of the kind load
/// one step a frame, and a kind chosen while another loads waits until that has loaded and been released.
class GearTableInfoListController : public ListControlerLight {
    COMPONENT(GearTableInfoListController, ListControlerLight);

public:
    using GearInfo = GearTableInfoListCellController::GearInfo;
    enum class LoadState { Idle = 0, LoadStart = 1, Loading = 2, LoadComplete = 3 };

    static constexpr int CELLHEIGHT_ICON = 465;
    static constexpr int CELLMAXPERLINE_ICON = 1;
    static constexpr int CELLCHANGEOFFSET_ICON = -465;
    static constexpr Vector4 CLIPRANGE{0, 0, 430, 500};
    static constexpr float PANEL_WIDTH = 465.0f;
    static constexpr float PANEL_HALF_WIDTH = 232.5f;
    /// Page k rests at offset -465 k.
    static constexpr std::array<float, 11> FITTING_POSITIONS{0,     -465,  -930,  -1395, -1860, -2325,
                                                             -2790, -3255, -3720, -4185, -4650};
    /// A glide is handed to the panel as the distance divided by this.
    static constexpr float MOMENTUM_DIVISOR = 2150;
    /// How far the arrows nudge the panel past its first or last page.
    static constexpr float NUDGE = 150;
    static constexpr const char* SPRITE_PAGE_CURRENT = "UI_main_window_page_00";
    static constexpr const char* SPRITE_PAGE_OTHER = "UI_main_window_page_01";

    void Setup(int gearID, int maxLevel, bool isGrantExtraAbility);
    void SetCurrentPage(int index);
    void MoveLeft();
    void MoveRight();
    void UpdatePager();
    void GearIconLoading();
    void GearIconDestroy();
    bool IsGearIconLoadCompleted() const { return m_eLoadState == LoadState::LoadComplete; }
    bool IsBusy() const { return m_eLoadState != LoadState::Idle; }
    LoadState GetLoadState() const { return m_eLoadState; }
    void OnDragFinished();
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;

    int getGearCount(int gearID) const;
    int getCurrentPageIndex() const;
    bool isFitting() const;
    float calcTargetPositionX() const;
    Vector3 calcMomentum(float target, float current) const;
    Vector3 calcFittingMomentum() const;
    int GetPageNum() const { return PAGE_NUM; }

    /// The page index of a panel offset, as getCurrentPageIndex reads it.
    static int PageOfOffset(float offset, int pageNum);
    /// The x of page dot i of `pageNum`, so that the shown dots are centred 20 apart.
    static float DotX(int index, int pageNum);

    std::vector<Ref<GearTableInfoListCellController>> m_ButtonArray;
    std::vector<Ref<Sprite>> m_SpritePager;

private:
    float PanelOffset() const;
    void GlideTo(float target);
    bool IsExtraPage(int page) const { return m_isGrantExtraAbility && page == PAGE_NUM - 1; }
    int LevelOfPage(int page) const;

    int GEAR_LEVEL_COUNT = 5;
    int PAGE_NUM = 5;
    bool m_isGrantExtraAbility = false;
    std::vector<GearInfo> m_GearParamList;
    LoadState m_eLoadState = LoadState::Idle;
    int m_eCurrentGearID = -1;
    int m_eLoadGearID = -1;
    LargeGearIconLoader m_LargeGearIconLoader;
};

}  // namespace tw
