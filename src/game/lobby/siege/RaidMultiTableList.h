#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Math.h"
#include "game/api/records/Siege.h"
#include "game/master/PrefParam.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;
class Sprite;

/// A label that swells from its base size to a factor of it and back, each way over `interval`.
struct TextScaleAnimation {
    int state = 0;  ///< 0 growing, 1 shrinking.
    float textScale = 0;
    float deltaTime = 0;
    float baseTextScale = 0;
    float textScaleMin = 0;
    float textScaleMax = 0;
    float interval = 0;

    TextScaleAnimation(float base, float min, float max, float interval);
    void Step(float frameTime);
};

/// A sprite that rests, then grows and shrinks once, and shows its other picture each time it begins to grow.
struct SpriteScaleAnimation {
    int state = 0;  ///< 0 resting, 1 growing, 2 shrinking.
    int spriteType = 0;
    float spriteScale = 1;
    float deltaTime = 0;
    float spriteScaleMin = 0;
    float spriteScaleMax = 0;
    float spriteSwitchInterval = 0;
    float spriteScaleInterval = 0;

    SpriteScaleAnimation(float min, float max, float switchInterval, float scaleInterval);
    void Step(float frameTime);
};

/// A sprite that slides in from the left while it fades in, holds, slides out to the right while it fades out, and
/// comes back as its other picture.
struct SpriteSlideAnimation {
    int state = 0;  ///< 0 sliding in, 1 holding, 2 sliding out.
    int spriteType = 0;
    float offsetPosX = 0;
    float alpha = 1;
    float deltaTime = 0;
    float spriteSlideOffsetX = 0;
    float spriteSwitchInterval = 0;
    float spriteSlideInterval = 0;

    SpriteSlideAnimation(float offsetX, float switchInterval, float slideInterval);
    void Step(float frameTime);
};

/// The running pictures of one listed siege; it lives exactly as long as its siege is shown.
struct RaidMultiAnimationParam {
    static constexpr float BASE_TEXT_SCALE = 28;
    static constexpr float TEXT_SCALE_MIN = 1.0f;
    static constexpr float TEXT_SCALE_MAX = 1.2f;
    static constexpr float SCALE_ANIMATION_INTERVAL = 0.5f;
    static constexpr float SCALE_ANIMATION_INTERVAL2 = 0.25f;
    static constexpr float SPRITE_SCALE_SWITCH_INTERVAL = 0.5f;
    static constexpr float SPRITE_SCALE_INTERVAL = 0.35f;
    static constexpr float SPRITE_SCALE_MIN = 1.0f;
    static constexpr float SPRITE_SCALE_MAX = 1.2f;
    static constexpr float SPRITE_SLIDE_SWITCH_INTERVAL = 2.0f;
    static constexpr float SPRITE_SLIDE_INTERVAL = 0.2f;
    static constexpr float SPRITE_SLIDE_OFFSET_X = 30;
    static constexpr float SPRITE_SCALE_X = 179.2f;
    static constexpr float SPRITE_SCALE_Y = 56;

    explicit RaidMultiAnimationParam(int id);
    void Step(float frameTime);

    Vector3 CalcSpriteLocalPosition(int logoID) const;
    float CalcSpriteAlpha(int logoID) const;
    Vector3 CalcSpriteScale(int logoID, Vector3 current) const;

    int id = 0;
    SpriteScaleAnimation spriteScaleAnimation;
    SpriteScaleAnimation spriteScaleAnimation2;
    SpriteSlideAnimation spriteSlideAnimation;
    TextScaleAnimation textScaleAnimation;
    TextScaleAnimation textScaleAnimation2;
};

/// What a row of the siege list shows, worked out from the siege, the player's corps and the time; no scene needed.
namespace RaidMultiRow {

enum class State { EntryWait = 0, Entry1 = 1, Entry2 = 2, EntryMax = 3, EntryDisable = 4, End = 5 };
using eCorps = PrefParam::eCorps;

/// An ended siege.
bool IsEnded(const RDHTypes::WTBListData& siege);
/// Places still free on the player's side; none for a player without a corps.
int EmptyCount(const RDHTypes::WTBListData& siege, eCorps corps);
/// Entries of both sides together, as an ended siege shows them.
int TotalEntryCount(const RDHTypes::WTBListData& siege);
State GetState(const RDHTypes::WTBListData& siege, eCorps corps, const DateTime& now);
Color TextColor(State state);
/// The time to `moment` as whole minutes and two-digit seconds ("61:05"); a moment past reads "0:00".
std::string CountdownText(const DateTime& moment, const DateTime& now);
/// The state logo's index: by the row state, and for a running siege by which of its two logos is showing.
int LogoID(State state, int slideSpriteType);

struct ResultSprite {
    const char* name;
    float width;
    float height;
};
ResultSprite BattleResultSprite(const RDHTypes::WTBListData& siege, eCorps corps);

}  // namespace RaidMultiRow

/// One siege of the list: its name and level range, its castle, a state logo, a countdown or its result, the free
/// places or the total entries, and on the right a call to enter or the mark of a siege the player may go back into.
class RaidMultiTableListCellController : public Component {
    COMPONENT(RaidMultiTableListCellController, Component);

public:
    using State = RaidMultiRow::State;
    static constexpr float BATTLE_RESULT_SPRITE_SCALE = 0.6f;
    static constexpr float DEFAULT_BATTLE_RESULT_SPRITE_WIDTH = 144;
    static constexpr float DEFAULT_BATTLE_RESULT_SPRITE_HEIGHT = 80;
    static constexpr float EAST_WEST_BATTLE_RESULT_SPRITE_WIDTH = 280;
    static constexpr const char* SPRITE_NAME[] = {"UI_multi_logo_01", "UI_multi_logo_02", "UI_multi_logo_03",
                                                  "UI_multi_logo_04", "UI_multi_logo_05", "UI_multi_logo_06",
                                                  "UI_multi_logo_07", "UI_multi_logo_08"};

    void Setup();
    void UpdateParameter(const RDHTypes::WTBListData& siege);
    void UpdateAnimation(const RaidMultiAnimationParam& anim);
    const RDHTypes::WTBListData& GetParameter() const { return m_Parameter; }
    State GetState() const { return m_eState; }
    bool IsEntryMax() const { return m_eState == State::EntryMax; }
    bool IsEntry() const;

private:
    void updateCenterLeftObject();

    Ref<Sprite> m_ButtonSprite;
    Ref<Sprite> m_LSpriteBattleType;
    Ref<Sprite> m_LSpriteState;
    Ref<Label> m_LLabelBattleTitleName;
    Ref<Label> m_LLabelLevelValue;
    Ref<Label> m_CLLabelState;
    Ref<Label> m_CLLabelLimit;
    Ref<Label> m_CLLabelTimeCount;
    Ref<Sprite> m_CLSpriteResult;
    Ref<Label> m_CRLabelState;
    Ref<Label> m_CRLabelLimit;
    Ref<Label> m_CRLabelEmptyCount;
    Ref<Label> m_RLabelState;
    Ref<Sprite> m_RSpriteEntryIcon;

    RDHTypes::WTBListData m_Parameter;
    State m_eState = State::End;
};

/// The sieges of the latest applied list, in eight reused rows. Polling replies update the shown sieges in place; only
/// a rebuild adds new ones, drops vanished ones and puts the ended ones last.
class RaidMultiTableListController : public ListControlerLight {
    COMPONENT(RaidMultiTableListController, ListControlerLight);

public:
    static constexpr int CELLNUM_ICON = 8;
    static constexpr int CELLHEIGHT_ICON = 128;
    static constexpr int CELLMAXPERLINE_ICON = 1;
    static constexpr int CELLCHANGEOFFSET_ICON = 100;
    static constexpr int INVALID_INDEX = -1;

    void Setup();
    /// Applies a reply; null for a reply without a list.
    void UpdateList(const std::vector<RDHTypes::WTBListData>* list, bool refresh);
    /// True when `list` holds exactly the shown sieges, in any order.
    bool CompareList(const std::vector<RDHTypes::WTBListData>* list) const;
    /// A shown running siege may be gone back into.
    bool IsEntry() const;
    void UpdateAnimation(float frameTime);
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;

    /// The row of a tapped cell object; null when it is none of the list's.
    Ref<RaidMultiTableListCellController> CellOf(const Ref<SceneObject>& object) const;
    const std::vector<RDHTypes::WTBListData>& Shown() const { return m_WTBList; }

    // Handlers of the scene
    void OnClickScrollBarBackground();
    void OnDragScrollBarForeground();

    /// The index of the siege `id` in `list`, or INVALID_INDEX.
    static int findList(int id, const std::vector<RDHTypes::WTBListData>& list);

protected:
    void Start() override;

private:
    void SetupCells(int count);

    Ref<Label> m_LabelEmptyList;
    std::vector<Ref<RaidMultiTableListCellController>> m_ButtonArray;
    std::vector<RDHTypes::WTBListData> m_WTBList;
    std::vector<RaidMultiAnimationParam> m_AnimParamList;
};

}  // namespace tw
