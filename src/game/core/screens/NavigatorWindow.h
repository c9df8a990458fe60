// The navigator's message window of the castle as the feature pages below the town see it. The castle's window,
// CastleCharaWindowController, derives from this and sets Instance when its object wakes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/clsCommonDefine.h"
#include "game/master/Emission.h"

namespace tw {

class CardData;
class GearData;
struct MissionRow;
namespace RDHTypes {
struct SearchResultData;
}

/// A driver lays the window out with SetDispState (and fills it), calls Disp, acts on GetAnswer once GetWindowState
/// is eOpen, then calls Hide and keeps calling UpdateMain every frame until the state is eClose.
class NavigatorWindow : public Component {
    COMPONENT(NavigatorWindow, Component);

public:
    enum class eLoadingState { eNone, eLoading };
    enum class eWindowState { eOpening, eOpen, eClosing, eClose };
    enum class eDispState {
        eMessage,
        eLevelUpBuilding,
        eMissionDetail,
        eMissionClearConfirm,
        eMissionDispAnim,
        eMissionTweetConfirm,
        eMissionListTweetConfirm,
        eMissionTweetSelect,
        eLocationBuilding,
        eLocationRewardDisp,
        eLocationDispAnim,
        eLocationTweetConfirm,
        eLocationTweetSelect,
        eSearchGetCard,
        eSearchStartConfirm,
        eSearchEnd,
    };
    enum class eAnswer {
        eNone,
        eDetail,
        eConfirm,
        eClose,
        eGetReward,
        eCancelReward,
        eTweet,
        eCancelTweet,
        eTweetTwitter,
        eTweetFaceBook,
        eSearchContinue,
        eSearchCancel,
        eSearchGetReward,
        eSearchStart,
        eRaidMulti,
        eGearDetail,
    };

    /// Empty while the castle scene is not loaded.
    static inline Ref<NavigatorWindow> Instance;

    virtual eLoadingState GetLoadingState() const = 0;
    virtual eWindowState GetWindowState() const = 0;
    /// The last press, once: the read clears it.
    virtual eAnswer GetAnswer() = 0;
    /// Lays the window out for a display state, with an event character's figure when `bEvent`.
    virtual void SetDispState(eDispState state, bool bEvent) = 0;
    /// The navigator's words and face, with an event character's figure when `bEvent`.
    virtual void SetMessage(const std::string& text, eEmission emission, bool bEvent) = 0;
    /// Opens the window on a layer, from any state.
    virtual void Disp(clsCommonDefine::eLayer layer) = 0;
    /// Shows or hides the window's object at once, changing no state.
    virtual void DispImmidiate() = 0;
    virtual void HideImmidiate() = 0;
    /// Closes the window with its animation.
    virtual void Hide() = 0;
    virtual void SetWindowStateClose() = 0;
    /// Once a frame from the driving screen.
    virtual void UpdateMain() = 0;

    /// What a reward opened, for the layout eLevelUpBuilding. The window holds the lists by reference.
    virtual void SetBuildingIDList(std::vector<int>& list) = 0;
    virtual void SetBGIDList(std::vector<int>& list) = 0;
    virtual void SetEffectIDList(std::vector<int>& list) = 0;
    virtual int GetBGIDListCount() const = 0;
    virtual int GetEffectIDListCount() const = 0;
    /// Fetches the icons of backgrounds and effects; call downloadAsset every frame while the state is eLoading and
    /// do nothing else while it returns true.
    virtual void StartLoadBGEffectIcon() = 0;
    virtual bool downloadAsset() = 0;
    /// Empties the lists of what a reward opened.
    virtual void Delete() = 0;

    /// A mission's detail, reward line and default post text.
    virtual void SetMissionID(int missionId, bool bDispTitle) = 0;
    /// Records the lord's values before a mission's reward changes them, for the gauges. `levelGems` are the gems that
    /// the mission's clear paid just before for a level gained: the gem row counts them with the reward, so that the
    /// figure it starts from is the one that the lord saw when he was asked.
    virtual void SetUpRewardGageAnimation(int missionID, int levelGems) = 0;
    virtual void BeginRewardGageAnimation() = 0;
    virtual bool IsPlayRewardGageAnimation() const = 0;
    /// The post text as the player may have edited it.
    virtual std::string GetTweetText() const = 0;

    /// What a search's route found, for the layout eSearchGetCard: the icons of the first five commanders and of the
    /// gear in one row, and a line for every find.
    virtual void SetSearchCardList(const std::vector<std::shared_ptr<CardData>>& cards,
                                   const RDHTypes::SearchResultData& result) = 0;
    /// Pops the icons up one after the other once the window is open.
    virtual void PlaySearchCardAnim() = 0;
    virtual bool IsEndSearchCardAnim() const = 0;
    /// After the answer eDetail: the commander whose icon the lord held; null for none.
    virtual std::shared_ptr<CardData> GetSearchCard() const = 0;
    /// After the answer eGearDetail: the gear of the icon held.
    virtual std::shared_ptr<GearData> GetGearData() const = 0;
};

ENUM_NAMES(NavigatorWindow::eAnswer, eNone, eDetail, eConfirm, eClose, eGetReward, eCancelReward, eTweet, eCancelTweet,
           eTweetTwitter, eTweetFaceBook, eSearchContinue, eSearchCancel, eSearchGetReward, eSearchStart, eRaidMulti,
           eGearDetail);
ENUM_NAMES(NavigatorWindow::eWindowState, eOpening, eOpen, eClosing, eClose);

}  // namespace tw
