// The few hooks that the core calls on screens of single features. Each screen derives from its interface here and
// sets Instance when its object wakes.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace tw {

/// A feature screen that the castle runs as a sub-scene through its adder: the adder sets it up when the player
/// enters, runs it once a frame and reads its answer, hides it when the player leaves, and destroys it before a battle
/// or a return to the title. A screen registers itself under its additive scene's name when its object wakes.
class SubSceneScreen : public Component {
    COMPONENT(SubSceneScreen, Component);

public:
    /// No step is asked for.
    static constexpr int MOVE_NONE = -1;
    // The answers that any screen may give. The others are the hub's states, which open another screen, and its
    // returns of 102 to 118, which say what the town shows when it comes back.
    static constexpr int MOVE_TITLE = 46;  ///< Back to the title.
    static constexpr int MOVE_MAIN = 100;  ///< Back to the town.
    static constexpr int MOVE_LIST = 101;  ///< Back to the town's hub list.

    /// The live screen that registered under this scene name; empty before its scene is loaded or once destroyed.
    static Ref<SubSceneScreen> Find(std::string_view sceneName);
    /// Registers the screen under its scene's name; a later registration replaces an earlier one.
    static void Register(std::string_view sceneName, const Ref<SubSceneScreen>& screen);

    /// Starts the screen afresh for a visit; its move state reads MOVE_NONE afterwards.
    virtual void Setup() = 0;
    virtual void UpdateMain() = 0;
    /// MOVE_NONE, or what the castle's hub should do next (a hub state, a return to the town, battle, title).
    virtual int GetMoveState() const = 0;
    /// The player leaves: resets its move state. The object is deactivated by the adder.
    virtual void Delete() = 0;
    /// True while a forced return to the title may interrupt the screen.
    virtual bool IsReturnTitleEnable() const = 0;
    /// Destroys its object and forgets its instance.
    virtual void DestructForReturnTitle() = 0;
    /// Another mode takes the screen from this one, as a battle entered from the town does, in whatever moment of its
    /// flows: the screen ends what it has under way, its presentation, its messages, the requests it waits for and
    /// its blockers, so that nothing of it stands over the next screen and it opens afresh next time. What it had
    /// paid for stays paid. The adder closes it afterwards, as when the player leaves it.
    virtual void EndFlows() {}
    /// The control that the tutorial's step (a TutorialMainManager state) points at on this screen; empty when the
    /// step points at nothing here or the control is not shown.
    virtual Ref<SceneObject> TutorialControl(int /*step*/) const { return {}; }
};

/// The town selection, CastleSelectManager, as the tutorial's new-town chapter points at it.
class TownSelectScreen : public SubSceneScreen {
    COMPONENT(TownSelectScreen, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddCastleSelect";

    /// The last shown town icon that carries the new mark, else the last shown one; empty while no icon is shown.
    virtual Ref<SceneObject> TutorialTownIcon() const = 0;
    /// The background of the picked town's miniature.
    virtual Ref<SceneObject> PreviewBackground() const = 0;
    /// The button that moves the lord to the picked town.
    virtual Ref<SceneObject> MoveButtonControl() const = 0;
};

/// The deck editor, UnitEditManager.
class DeckEditor : public SubSceneScreen {
    COMPONENT(DeckEditor, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddUnitEdit";

    static inline Ref<DeckEditor> Instance;

    /// Puts the current page's deck and gear back as they were when editing began, unless that is not allowed now.
    virtual void RevertUnitFilledArray() = 0;
    /// True when the editor was opened to form a deck for a sortie; the castle sets it once the adder is ready.
    virtual void SetSortie(bool sortie) = 0;
};

/// The search table, SearchTableManager, which answers the castle through GetAnswer rather than a move state.
class SearchScreen : public SubSceneScreen {
    COMPONENT(SearchScreen, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddSearchTable";
    enum class eAnswer { eNone, eReturn, eClose, eSortie, eBattle, eRaidTable, eReturnList };

    /// Reads once.
    virtual eAnswer GetAnswer() = 0;
    /// Forgets the search that was about to be fought.
    virtual void ResetSearchID() = 0;

    /// The one search that the screen shows, without tabs and with a way back to the hub list, when another screen
    /// (the mission list) opens it for that search; -1 for the whole list. It stays until the screen is left.
    static inline int singleSearchID = -1;
};

/// The speciality collection, SpecialityTableManager. The town names whose collection it shows before the castle
/// switches to it: the player's own from the town's menu, an ally's from the ally's town.
class SpecialityScreen : public SubSceneScreen {
    COMPONENT(SpecialityScreen, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddSpecialityTable";

    /// -1 (or any id below 1) for the player's own collection, else the ally's player id. Leaving the screen puts it
    /// back to -1.
    static void SetVisitFriendID(int playerID) { s_VisitFriendID = playerID; }
    static int GetVisitFriendID() { return s_VisitFriendID; }

private:
    static inline int s_VisitFriendID = -1;
};

/// The building catalogue's information window as the speciality collection uses it, to show the building that a
/// speciality opens; its build button leads to the town's list of that speciality's buildings.
class BuildingInfoView {
public:
    enum class eAnswer { eNone, eClose, eBuilding };

    /// Fills the window for a building; `bFriend` disables the build button.
    virtual void ShowBuilding(int buildingID, bool bFriend) = 0;
    /// Not cleared by reading.
    virtual eAnswer GetBuildingAnswer() const = 0;
    /// The town's building list that opens next shows the buildings of this speciality.
    virtual void PickSpeciality(int specialityID) = 0;

protected:
    ~BuildingInfoView() = default;
};

/// The settings screen of the castle, GameSettingManager.
class SettingsScreen : public SubSceneScreen {
    COMPONENT(SettingsScreen, SubSceneScreen);

public:
    static constexpr int MOVE_CLOSE = MOVE_MAIN;
    static constexpr int MOVE_RETURN = MOVE_LIST;

    /// Empty before its scene is loaded and after it has destroyed itself.
    static inline Ref<SettingsScreen> Instance;
};

}  // namespace tw
