#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class Atlas;
class CardData;
class EventCharaStore;

/// What the rest of the game needs of the town screen, CastleMainManager, which derives from this and sets Instance
/// when its object wakes. The town's own parts, which reach its grid and buildings, use CastleMainManager itself.
class TownScreen : public Component {
    COMPONENT(TownScreen, Component);

public:
    /// Empty while the castle scene is not loaded.
    static inline Ref<TownScreen> Instance;

    /// Reverts an unconfirmed edit and finishes a construction in progress, so that the save holds no half edit.
    virtual void OnBeforeSave(bool bApplicationQuit) = 0;
    /// Around the save of a pause: closes range selections, and backs up and restores the road connections.
    virtual void OnPauseBegin() = 0;
    virtual void OnPauseEnd() = 0;
    /// The pause hooks of the open feature screens.
    virtual void OnAppricationPauseForCommonManage() = 0;
    /// Destroys all building objects of the town.
    virtual void OnApplicationQuitForCommonManage() = 0;
    /// Tears the town down and destroys its object, before a battle and on a return to the title: the next entry
    /// loads a town of its own, which lifts the loading cover once it stands.
    virtual void DestructForReturnTitle() = 0;
    /// Shows or hides the barrier that keeps touches off the town while a window of the data layer asks something.
    virtual void BlockTouches(bool) {}

    // The town's services to the feature screens. The defaults are those of a town that is not up.

    /// The town stands and its state machine runs.
    virtual bool IsSetupEnd() const { return false; }
    /// The screen shows an ally's town, whose buildings pay nothing into the lord's storehouse.
    virtual bool IsVisitingAlly() const { return false; }
    /// The building id of the lord's castle in the shown town, or -1 while there is none.
    virtual int GetCastleBuildingID() const { return -1; }

    /// The player whose town the next visit shows: id, castle level, name, and the town (0 for the selected one).
    virtual void SetVisitParam(int /*id*/, int /*lv*/, const std::string& /*name*/, int /*townID*/) {}

    /// Opens the gem shop from the idle town or the list.
    virtual void StartGemShopFlow() {}
    /// The exchanges that open over the town; with returnBackLoadAnim their closing fades the loading cover out.
    virtual void OpenPointExchange(bool /*returnBackLoadAnim*/) {}
    virtual void OpenTicketExchange(bool /*returnBackLoadAnim*/) {}
    virtual void OpenConsecutiveList() {}
    /// Takes the castle list back from the series' battle table to the page it came from.
    virtual void BackConsecutiveBattleTable() {}
    /// Goes from the idle town to the local raid table, opened as `RaidTableScreen::opening` says.
    virtual void OpenRaidTable() {}

    /// What making `lord` the shown town's lord would cut off its coin and rice stores; true when it cuts anything.
    virtual bool IsWarningUpdateStoreMax(const CardData* /*lord*/, int& /*coins*/, int& /*rice*/) const {
        return false;
    }
    /// The shown town has taken a new lord: its producers start anew and its stores take their new limits.
    virtual void OnLordChanged() {}

    /// The gems that buying more storehouse room costs, and the room that it gives.
    virtual int GetRangeSelectStoreCost() { return 0; }
    virtual int GetNextStoreCapacity() { return 0; }

    /// Lets go of the atlas of the town's background to make room, loads it again, and tells while it loads.
    virtual void ReleaseBackground() {}
    virtual void ReloadBackground() {}
    virtual bool IsBackgroundLoading() const { return false; }

    /// Loads the building pictures again in the quality that the device record now names, for the town's part of
    /// the day. UpdateBuildingPictureReload then takes one step of it a frame and is true once the buildings show the
    /// new pictures; it is true at once when nothing is being reloaded.
    virtual void ReloadBuildingPictures() {}
    virtual bool UpdateBuildingPictureReload() { return true; }

    /// The atlas of the login's town banners once it has loaded, and the name that its pictures begin with.
    virtual std::shared_ptr<Atlas> BannerAtlas() const { return nullptr; }
    virtual std::string BannerBundleName() const { return {}; }

    // What the tutorial's steps read and change of the town.

    /// The town's state as the numbers of CastleTownState, which are fixed; -1 while the town is not up.
    virtual int GetTownStateNumber() const { return -1; }
    /// A control of the town's head-up display that a tutorial step points at, by its object's name; empty when the
    /// town has no such control.
    virtual Ref<SceneObject> FindHudControl(std::string_view /*name*/) const { return {}; }
    /// The hub list's button that a tutorial step points at; none when the step has none.
    virtual Ref<SceneObject> GetButton(int /*step*/) const { return {}; }
    /// The world position of that button; zero when the step has none.
    Vector2 GetButtonPos(int step) const {
        const Ref<SceneObject> button = GetButton(step);
        return button ? Vector2(button->Position()) : Vector2{};
    }
    /// Opens the hub list on its battle page, as the battle button does.
    virtual void OpenBattleTop() {}
    /// The prologue's finished town in place of the lord's own, with the head-up display hidden; false puts the
    /// lord's own town back from the save.
    virtual void ShowShowcaseTown(bool /*showcase*/) {}
    /// Hides or shows the controls of the own town and of an ally's, and the lord's information.
    virtual void SetHudShown(bool /*shown*/) {}
    /// The town's zoom, and a zoom about a grid cell that keeps the cell's point on the screen in place (scales
    /// outside the town's range are ignored); `direct` scales the zoom panel itself, whatever the scale.
    virtual float GetZoom() const { return 1; }
    virtual void SetZoom(float /*scale*/, Vector2 /*gridPos*/, bool /*direct*/) {}
    /// While set, the town does not pull its view back onto the picture.
    virtual void SetNoClipAdjust(bool) {}
    /// Switches the town's dragging and pinching.
    virtual void SetDragEnabled(bool) {}
    /// Shows the purse's amounts again, and shows or hides the storehouse's panel.
    virtual void RefreshCurrency() {}
    /// Shows the town's battle balloons of the entered battles, or hides them all.
    virtual void SetBalloonBattleActive(bool /*active*/) {}
    /// Shows the lord's name, level and town on the lord panel again.
    virtual void RefreshLordPanel() {}
    /// Shows the counts on the town's buttons again, and the present box's button only while the box holds anything.
    virtual void RefreshBadges() {}
    virtual void SetStorehouseShown(bool) {}
    /// The castle's pictures of the event characters that present some missions.
    virtual EventCharaStore* EventCharas() const { return nullptr; }

    /// The page that the hub list shows, as the numbers of CastleList::eState; -1 while the list is closed.
    virtual int GetListStateNumber() const { return -1; }
    /// The building that stands on a grid cell; empty when the cell holds none.
    virtual Ref<SceneObject> GetBuildingObjectAt(Vector2 /*gridPos*/) const { return {}; }
    /// The shown button of the building menu in a slot, and the one that gives an answer (eBuildingMenuAnswer);
    /// empty when the menu shows none.
    virtual Ref<SceneObject> GetBuildingMenuSlot(int /*slot*/) const { return {}; }
    virtual Ref<SceneObject> GetBuildingMenuButton(int /*answer*/) const { return {}; }
    /// Ends the placement of a building that has been decided, and goes back to the idle town.
    virtual void EndSelectBuildingPos() {}
    /// Finishes at once the timer of the selected building, as a paid speed-up does.
    virtual void ReduceTime_Proc() {}
    /// Empties the storehouse's pools, puts the amounts in, and shows its collect buttons.
    virtual void RefillStorehouse(int /*coins*/, int /*rice*/) {}
    /// How far the notice of a cleared mission has come, for the tutorial's steps that wait on it.
    enum class MissionNotice { eNone, eCharaOpen, eMessage, eRewardQuestion, eContributionQuestion, eEnding };
    virtual MissionNotice GetMissionNotice() const { return MissionNotice::eNone; }

    // What the check-in's chapter of the tutorial reads and points at.

    /// Hides what the town must not show while a chapter of the tutorial runs over it.
    virtual void AfterSetup_InTutorial() {}
    /// Opens the check-in as the location button does once its own checks have passed.
    virtual void OpenLocationWindow() {}
    /// The check-in's state as the numbers of LocationManager::eState, which are fixed; -1 while there is none.
    virtual int GetCheckInStateNumber() const { return -1; }
    /// The check-in's information window and the buttons of the navigator's window that shows its rewards.
    enum class CheckInPart { eInfoWindow, eNaviClose, eNaviLeft, eNaviRight };
    virtual Ref<SceneObject> GetCheckInPart(CheckInPart /*part*/) const { return {}; }

    /// The commander picked in the card table when the deck editor was opened from there, handed over once: the
    /// second call gives null.
    virtual std::shared_ptr<CardData> TakeCardTableSelection() { return nullptr; }
};

}  // namespace tw
