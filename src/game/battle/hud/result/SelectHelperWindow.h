// The choice of an ally's squad to help when a battle against the computer is fought again. An ally who helped within
// the last hour is not offered. A tap on a candidate shows the squad in detail, and its yes puts the squad into the
// player's entry and starts the battle again; the candidates sort by a key of the commander lists.
#pragma once

#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Social.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class CandidateListController;
class Label;
class UnitEditSortSelectController;

class SelectHelperWindow : public CommonWindowController {
    COMPONENT(SelectHelperWindow, CommonWindowController);

public:
    static inline Ref<SelectHelperWindow> Instance;
    /// The name of the level order, where the commander lists say "Lv.順".
    static constexpr const char* kLevelOrderText = "城主Lv";

    Ref<CandidateListController> m_candidateListController;
    Ref<Label> m_LabelSortState;
    Ref<UnitEditSortSelectController> m_unitEditSortSelectController;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_labelEmpty;

    /// False while the ally helped less than an hour before `nowTime`.
    static bool IsUsableHelper(int userID, DateTime nowTime);
    static void ClearHelperList();
    static void AddHelperList(const RDHTypes::Friendship& helper, DateTime nowTime);
    /// The player's own decks of the entry, followed by the ally's squad.
    static void ExchangeHelperEntryDecks(const RDHTypes::Friendship& helper);

    void UpdateInfo(const std::vector<std::shared_ptr<RDHTypes::Friendship>>& list);
    void OnClickSortButton();
    /// A long touch on a candidate's commander: his large card.
    void OnLongTouchIcon(Ref<SceneObject> icon);
    int sortState() const { return m_sortState; }

protected:
    void Awake() override;
    void Start() override;
    void UpdateMain() override;
    void BeforeOpen() override;
    void JustClose() override;

private:
    bool AtFullSize() const;
    void ShowSortState();
    /// The squad detail answered yes: the chosen ally helps in the same battle fought again.
    void Choose();

    int m_sortState = 0;
    bool m_dispCommanderDetail = false;
};

}  // namespace tw
