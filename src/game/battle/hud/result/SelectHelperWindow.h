// The choice of an ally's squad to help when a battle against the computer is fought again. An ally who helped within
// the last hour is not offered; a pick puts the ally's squad into the player's entry and starts the battle again.
#pragma once

#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Social.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;

class SelectHelperWindow : public CommonWindowController {
    COMPONENT(SelectHelperWindow, CommonWindowController);

public:
    static constexpr int kRows = 5;
    static inline Ref<SelectHelperWindow> Instance;

    /// Each row: the ally's button, its name, and its squad's leader with the leader's level.
    std::vector<Ref<SceneObject>> m_Rows;
    std::vector<Ref<Label>> m_LabelNames, m_LabelDecks;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_labelEmpty;

    /// False while the ally helped less than an hour before `nowTime`.
    static bool IsUsableHelper(int userID, DateTime nowTime);
    static void ClearHelperList();
    static void AddHelperList(const RDHTypes::Friendship& helper, DateTime nowTime);
    /// The player's own decks of the entry, followed by the ally's squad.
    static void ExchangeHelperEntryDecks(const RDHTypes::Friendship& helper);

    void UpdateInfo(const std::vector<std::shared_ptr<RDHTypes::Friendship>>& list);
    void OnClickHelper(Ref<SceneObject> row);

protected:
    void Awake() override;
    void Start() override;
    void BeforeOpen() override;
    void JustClose() override;

private:
    std::vector<std::shared_ptr<RDHTypes::Friendship>> m_list;
};

}  // namespace tw
