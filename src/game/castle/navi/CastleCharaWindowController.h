#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/NavigatorWindow.h"
#include "game/master/Emission.h"
#include "game/master/GameMessage.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class Atlas;
class Button;
class CardData;
class CharaDispController;
class CommonGageController;
class CommonWindowController;
class Grid;
class Label;
class LevelUpRewardBuildContents;
class SearchCardController;
class Sprite;
class TextInput;
class UITweener;
struct MissionRow;
class GearData;
namespace RDHTypes {
struct SearchRewardData;
struct SearchResultData;
struct DeckCard;
struct DeckGear;
}  // namespace RDHTypes
struct RDHLocationCheckin;

/// The navigator's message window of the castle: the old retainer (or an event character) with a face, a message, an
/// optional title and one content panel chosen by the display state: the grid of opened buildings, a mission's detail
/// with its reward gauges, a post text, check-in rewards or the cards of a search. Two buttons change look and meaning
/// with the display state; there are a close button and a raid button besides.
///
/// One instance lives in the castle scene. It has no frame step of its own: the screen that drives it calls UpdateMain
/// every frame while it uses the window. A driver lays the window out with SetDispState (and fills it), calls Disp,
/// acts on GetAnswer once GetWindowState is eOpen, then calls Hide and keeps stepping until the state is eClose.
class CastleCharaWindowController : public NavigatorWindow {
    COMPONENT(CastleCharaWindowController, NavigatorWindow);

public:
    enum class eTweenState { eIdle, eWindow, eJiJi, eButton };

    /// The entrance tweens of the figure and the two buttons, and the buttons' idle tween.
    static constexpr int kTweenGroupEntrance = 51;
    static constexpr int kTweenGroupIdle = 52;
    /// The length of a reward count, after a hold of kRewardHold seconds.
    static constexpr float ANIMATION_TIME_REWARD = 0.5f;
    static constexpr float kRewardHold = 0.3f;
    /// The message box holds seven lines of its letters; a longer message is set smaller to stand whole in it.
    static constexpr float kMessageHeight = 7 * 35;

    static inline Ref<CastleCharaWindowController> Instance;

    /// Readies the figure (its plain sprites hidden) and hides the left, right and raid buttons.
    void Setup();

    eLoadingState GetLoadingState() const override { return m_LoadingState; }
    eWindowState GetWindowState() const override { return m_WindowState; }
    eDispState GetDispState() const { return m_DispState; }
    /// The last press, once: the read clears it.
    eAnswer GetAnswer() override;

    /// Lays the window out for a display state; while open the new layout applies at once. An event character is
    /// shown instead of the navigator when `bEvent`.
    void SetDispState(eDispState state, bool bEvent) override;
    /// The same, with the event character when the mission row (which may be null) is presented by one now.
    void SetDispState(eDispState state, const MissionRow* elem);
    void SetMessage(const std::string& text, eEmission emission, bool bEvent) override;
    /// A text of the message table with its own face.
    void SetMessage(GameMessage::eID id, bool bEvent);

    /// Hands lists to the grid, which holds them by reference: Delete empties the caller's lists too.
    void SetBuildingIDList(std::vector<int>& list) override;
    void SetBGIDList(std::vector<int>& list) override;
    void SetEffectIDList(std::vector<int>& list) override;
    int GetBGIDListCount() const override;
    int GetEffectIDListCount() const override;

    /// Opens the window on a layer, from any state: the frame first, then the figure, then the buttons.
    void Disp(clsCommonDefine::eLayer layer) override;
    /// Shows or hides the window's object at once, changing no state; for hiding it while another presentation runs.
    void DispImmidiate() override;
    void HideImmidiate() override;
    /// Closes the window with its animation.
    void Hide() override;
    void SetWindowStateClose() override { m_WindowState = eWindowState::eClose; }

    /// Once a frame from the driving screen: the reward gauges and the opening and closing steps.
    void UpdateMain() override;

    /// Fetches the icon atlas of backgrounds and town effects, unless it is here. Call downloadAsset every frame
    /// while GetLoadingState is eLoading, and do nothing else while it returns true. A failed download is told and
    /// tried again after the player's press, as often as it fails.
    void StartLoadBGEffectIcon() override;
    bool downloadAsset() override;

    /// Empties the grid's lists and forgets the icon atlas, which the next StartLoadBGEffectIcon fetches again.
    void Delete() override;

    // The close and raid buttons, which only the town's notices show after laying out a message.
    void SetCloseButtonActive(bool active);
    void SetRaidMultiButtonActive(bool active);

    // ---- contents

    /// A mission's detail: its scenario as the message, its name as title when `bDispTitle`, its period, the
    /// currencies with the reward, the reward item line and the default post text; then the gauges are set up.
    void SetMissionID(int missionId, bool bDispTitle) override;
    /// Records the player's values before and after a mission's reward. Without a row only the level is recorded.
    void SetUpRewardGageAnimation(int missionID, int levelGems) override;
    /// The same for a search's reward.
    void SetUpRewardGageAnimation(const RDHTypes::SearchRewardData& data);
    /// Starts the count and takes its first step at once.
    void BeginRewardGageAnimation() override;
    bool IsPlayRewardGageAnimation() const override { return m_bRewardAnimate; }

    /// The check-in reward panel; `card` and `gear` may be null.
    void SetUpLocationRewardGageAnimation(int currentRyoNum, int nextRyoNum, int currentGachaPNum, int nextGachaPNum,
                                          const RDHTypes::DeckCard* card, const RDHTypes::DeckGear* gear,
                                          int currentBattlePointNum, int nextBattlePointNum);
    /// The title "報酬獲得" and the post text; the reply is not read.
    void SetLocationInfo(const RDHLocationCheckin& reply, const std::string& tweetText);
    void BeginLocationRewardGageAnimation();
    bool IsPlayLocationRewardGageAnimation() const { return m_bLocationRewardAnimate; }

    /// Hands the first non-empty list of what a search opened to the grid, without the empty entries.
    void SetSearchID(const RDHTypes::SearchRewardData& data, bool bDispTitle);
    /// The message of a failed search, naming the commander who led it.
    void SetSearchFailed(const RDHTypes::SearchRewardData& data, bool bDispTitle);

    /// The post text as the player may have edited it.
    std::string GetTweetText() const override;

    void SetSearchCardList(const std::vector<std::shared_ptr<CardData>>& cards,
                           const RDHTypes::SearchResultData& result) override;
    void PlaySearchCardAnim() override;
    bool IsEndSearchCardAnim() const override;
    std::shared_ptr<CardData> GetSearchCard() const override;

    // ---- handlers bound in the layout

    void OnClickLeftButton();
    void OnClickRightButton();
    void OnClickCloseButton();
    void OnClickBannerRelay();
    void OnClickRaidMultiButton();
    void OnLongTouchCardIcon(const Ref<SceneObject>& object);
    void OnLongTouchGearIcon(const Ref<SceneObject>& object);
    void OnTweenEndJiJi();
    void OnTweenEndLeftButton();
    void OnTweenEndRightButton();

    Ref<SceneObject> GetCardIcon() const { return m_CardIcon; }
    std::shared_ptr<GearData> GetGearData() const override { return m_GearData; }

    /// The figure, whose event sprites the event pictures are put on.
    Ref<CharaDispController> GetChara() const { return m_Chara; }
    Ref<LevelUpRewardBuildContents> GetBuildingContents() const { return m_BuildingContents; }

    /// One row of the layout table of the display states, and the look of a button in it.
    struct ButtonLook;
    struct Layout;

protected:
    void Awake() override;

private:
    void StepWindow();
    void StepJiJi();
    void StepButton();
    void StepClosing();
    void ApplyLayout(const Layout& layout, bool bEvent);
    void PlaceFrame(bool besideFigure);
    void ApplyButton(const Ref<Button>& button, const Ref<Sprite>& back, const Ref<Sprite>& text,
                     const ButtonLook& look);
    void ScrollGridToStart();
    void PlayEntrance(const Ref<SceneObject>& object, bool& running);
    void PlayIdle();
    void StopIdle();

    // The reward gauges.
    void StepRewardGage();
    void StepLocationRewardGage();
    float GageProgress() const;
    void FillRewardItemLine(const MissionRow& row);
    /// The buildings, backgrounds and effects that a reward opens, kept and shown in the window's grid.
    void ShowRewardsInGrid(std::vector<int> buildings, std::vector<int> bgs, std::vector<int> effects);
    void CentreRewardItemLine();

    eLoadingState m_LoadingState = eLoadingState::eNone;
    eWindowState m_WindowState = eWindowState::eClose;
    eTweenState m_TweenState = eTweenState::eIdle;
    eDispState m_DispState = eDispState::eMessage;
    eAnswer m_Answer = eAnswer::eNone;

    Ref<CharaDispController> m_Chara;
    Ref<CommonWindowController> m_Window;
    /// Where the scene puts the frame, beside the figure.
    std::optional<Vector3> m_FrameBesideFigure;
    Ref<SceneObject> m_TitleObject;
    Ref<Label> m_LabelTitle;
    Ref<SceneObject> m_BuildingObject;
    Ref<Label> m_LabelBuildingText;
    Ref<LevelUpRewardBuildContents> m_BuildingContents;
    Ref<SceneObject> m_CardObject;
    Ref<SearchCardController> m_SearchCard;
    Ref<SceneObject> m_MessageObject;
    Ref<Label> m_LabelMessage;
    Ref<SceneObject> m_TweetObject;
    Ref<TextInput> m_InputTweetText;
    Ref<SceneObject> m_LimitObject;
    Ref<Label> m_LabelLimit;
    Ref<SceneObject> m_MissionDetailObject;
    Ref<SceneObject> m_LocationRewardObject;
    Ref<Grid> m_LocationRewardGrid;

    Ref<Button> m_ButtonRaidMulti;
    /// The raid button with its "no" beside it, shown and hidden together.
    Ref<SceneObject> m_RaidMultiAnswers;
    Ref<Button> m_ButtonClose;
    Ref<Button> m_ButtonLeft;
    Ref<Sprite> m_SpriteLeftButtonBack;
    Ref<Sprite> m_SpriteLeftButtonText;
    Ref<Sprite> m_SpriteTwitter;
    Ref<Sprite> m_SpriteSearchContinue;
    Ref<Label> m_ButtonLeftLabel;
    Ref<Button> m_ButtonRight;
    Ref<Sprite> m_SpriteRightButtonBack;
    Ref<Sprite> m_SpriteRightButtonText;
    Ref<Sprite> m_SpriteFaceBook;
    Ref<Sprite> m_SpriteSearchCancel;
    Ref<Label> m_ButtonRightLabel;
    Ref<SceneObject> m_TouchSencer;
    Ref<SceneObject> m_BannerRelay;
    /// The sign that a touch is awaited: shown while the banner above waits for the touch that the window passes on.
    Ref<SceneObject> m_TapArrow;

    Ref<SceneObject> m_CardIcon;
    std::shared_ptr<GearData> m_GearData;

    std::shared_ptr<Atlas> m_AtlasBGEffect;
    AssetTicket m_BGEffectIconHandle = kNoTicket;
    /// The message of the icon's failed download.
    ErrorMessage m_DownloadError;

    bool m_bTweenJiji = false;
    bool m_bTweenLeftButton = false;
    bool m_bTweenRightButton = false;

    // The mission detail panel.
    Ref<CommonGageController> m_GageRyo;
    Ref<Label> m_LabelMissionRyoNum;
    Ref<Label> m_LabelMissionRyoAddNum;
    Ref<CommonGageController> m_GageKome;
    Ref<Label> m_LabelMissionKomeNum;
    Ref<Label> m_LabelMissionKomeAddNum;
    Ref<Label> m_LabelMissionHoujuNum;
    Ref<Label> m_LabelMissionHoujuAddNum;
    Ref<Label> m_LabelMissionBattlePointNum;
    Ref<Label> m_LabelMissionBattlePointAddNum;
    Ref<Label> m_LabelMissionEXPNum;
    Ref<Label> m_LabelMissionItemType;
    Ref<Label> m_LabelMissionItem;
    Ref<Label> m_LabelMissionItemEnd;

    // The check-in reward panel.
    Ref<CommonGageController> m_LocationGageRyo;
    Ref<Label> m_LabelLocationRyoNum;
    Ref<Label> m_LabelLocationRyoAddNum;
    Ref<Label> m_LabelLocationGachaPNum;
    Ref<Label> m_LabelLocationGachaPAddNum;
    Ref<Label> m_LabelLocationBattlePointNum;
    Ref<Label> m_LabelLocationBattlePointAddNum;
    Ref<SceneObject> m_LocationRewardCardObject;
    Ref<Label> m_LabelLocationCardName;
    Ref<SceneObject> m_LocationRewardGearObject;
    Ref<Label> m_LabelLocationGearName;

    // The count: the level whose stores cap it, the values before and after, and the time since it began.
    int m_CurrentLv = 0;
    int m_CurrentRyoNum = 0, m_NextRyoNum = 0;
    int m_CurrentKomeNum = 0, m_NextKomeNum = 0;
    int m_CurrentHoujuNum = 0, m_NextHoujuNum = 0;
    int m_CurrentGachaPNum = 0, m_NextGachaPNum = 0;
    int m_CurrentBattlePointNum = 0, m_NextBattlePointNum = 0;
    float m_RewardAnimationTime = 0;
    bool m_bRewardAnimate = false;
    bool m_bLocationRewardAnimate = false;

    // The grid's own lists of a mission's or a search's reward, which it holds by reference.
    std::vector<int> m_RewardBuildingIDs, m_RewardBGIDs, m_RewardEffectIDs;
};

ENUM_NAMES(CastleCharaWindowController::eDispState, eMessage, eLevelUpBuilding, eMissionDetail, eMissionClearConfirm,
           eMissionDispAnim, eMissionTweetConfirm, eMissionListTweetConfirm, eMissionTweetSelect, eLocationBuilding,
           eLocationRewardDisp, eLocationDispAnim, eLocationTweetConfirm, eLocationTweetSelect, eSearchGetCard,
           eSearchStartConfirm, eSearchEnd);

}  // namespace tw
