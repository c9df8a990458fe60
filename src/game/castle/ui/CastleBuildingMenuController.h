// The bar of buttons that the town screen shows at the bottom while the lord works on a building, a line of buildings,
// a range selection, a background or a town effect, with the simple info panel beside the building.
#pragma once

#include <vector>

#include "game/castle/BuildingObjectList.h"
#include "game/castle/ui/CastleBuildingMenuButtonController.h"
#include "game/master/BGParam.h"

namespace tw {

class CardData;
class CastleBuildingSimpleInfoController;

/// The menu never acts on the town: the town screen calls one display operation for the situation, reads GetAnswor
/// once a frame (one answer per press) and calls Hide when it moves on. Every display operation centres the shown
/// buttons by moving the bar to x = (n - 5) x OFFSET_X, shows the menu, clears the answer and plays the buttons' tweens
/// of group 30. Amounts the lord cannot afford are red but stay pressable; refusing them is the town screen's task.
class CastleBuildingMenuController : public Component {
    COMPONENT(CastleBuildingMenuController, Component);

public:
    using eAnswor = eBuildingMenuAnswer;
    using RegistList = std::vector<BuildingObjectList::RegistBuilding>;

    static constexpr float OFFSET_X = 62.5f;
    static constexpr int TWEEN_GROUP = 30;
    /// The slots that the display operations address.
    static constexpr int SLOT_NUM = 6;
    /// Where the build-limit marker sits over the build button.
    static constexpr Vector3 BUILD_LIMIT_POS{0, 74, 0};

    /// Once, when the town screen is set up: no answer, the info panel hidden.
    void Setup();
    void SetUseHouju(bool flg) { m_bUseHouju = flg; }
    bool IsUseHouju() const { return m_bUseHouju; }
    /// The marker shows how many more of the kind may be built, counting those registered for placement.
    void SetLimit(BuildingParam::eID id);

    /// One building being placed (eMove), selected, or running a timer. `bStore`: it comes out of the storehouse and
    /// costs nothing. Nothing happens without a building.
    void Disp(const Ref<BuildingObject>& obj, bool bStore);
    /// A line of buildings (roads, walls) being placed: the price covers the whole line.
    void Disp(const Ref<BuildingObject>& obj, const RegistList& buildingList, bool bStore);
    /// A background, or a town effect, about to be bought.
    void Disp(BGParam::eID bgID);
    void DispEffect(CastleEffectParam::eID effectID);
    /// A building of an ally's town: info only, for a selected building.
    void DispFriend(const Ref<BuildingObject>& obj, bool bStore, const CardData* lordData);
    /// A placed building being moved.
    void DispMove(const Ref<BuildingObject>& obj);
    void DispRangeSelection();
    void DispRangeMoveBuilding(bool bDestruct, bool bStore);
    /// Plays the buttons away and hides the info panel. The menu's object stays on, so that its buttons can slide out.
    void Hide();
    /// Shown by one of the Disp calls and not hidden since, which the object's activity alone does not tell: the town
    /// screen reads it to tell the menu from the rotation list.
    bool IsShown() const { return m_bShown; }

    /// The pending answer, cleared by the read.
    eAnswor GetAnswor();
    eAnswor GetAnsworNotReset() const { return m_Answor; }
    /// Disables every slot bound to `targetButton`, until that slot is set up again.
    void DisableButton(eAnswor targetButton);
    Ref<CastleBuildingMenuButtonController> GetButton(int slot) const;
    Ref<CastleBuildingSimpleInfoController> GetSimpleInfo() const { return m_SimpleInfo; }

    /// Every slot's press; a press on the store button while the storehouse tutorial waits starts the tutorial.
    void OnClickButton(Ref<SceneObject> go);
    void OnClickBackButton() { m_Answor = eAnswor::eBack; }

protected:
    void Start() override;

private:
    /// The build button of a placement: gems, nothing from the storehouse, or coins; red when unaffordable.
    void SetupBuildButton(int slot, int coinCost, bool bStore);
    void SetupStoreButton(int slot);
    void SetSlotsFrom(int first);
    void CommonTail(int n);
    void ShowSimpleInfo(const Ref<BuildingObject>& obj);
    void SetBackButtonVisible(bool visible);
    bool CurrentBuildingHasLimit() const;
    void MoveBuildLimitTo(int slot);
    void DispForBuy(int cost);

    eAnswor m_Answor = eAnswor::eNone;
    Ref<SceneObject> m_ButtonRoot;
    std::vector<Ref<CastleBuildingMenuButtonController>> m_ButtonArray;
    Ref<CastleBuildingSimpleInfoController> m_SimpleInfo;
    Ref<SceneObject> m_BuildLimit;
    Ref<Label> m_LabelBuildLimit;
    bool m_bUseHouju = false;
    bool m_bShown = false;
    int m_DispButtonNum = 0;
};

}  // namespace tw
