// The search menu of the hub window: lords who came lately, lords of a prefecture, or one lord by id. The hub sends
// the search that the page answers and shows its results on the ally page.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class FriendSearchWindow;
class Label;
class TitlePrefSelectWindow;

class FriendSearchListController : public CastleMenuListController {
    COMPONENT(FriendSearchListController, CastleMenuListController);

public:
    enum class eState { eMain, eWaitInputID, eWaitSelectPref };
    enum class eAnswerState { eRecommend, ePref, eID, eMax };

    static constexpr int CELLNUM = 3;
    static constexpr int CELLHEIGHT = 240;
    static constexpr int CELLMAXPERLINE = 3;
    static constexpr int CELLCHANGEOFFSET = -250;
    static constexpr Vector4 CLIPRANGE{0, 0, 900, 492};
    static constexpr std::array<eAnswerState, CELLNUM> ANSWER_ARRAY{eAnswerState::eRecommend, eAnswerState::ePref,
                                                                    eAnswerState::eID};
    static constexpr std::array<const char*, CELLNUM> MENUTEXT_ARRAY{"直近ログイン\n検索", "都道府県検索", "ID 検索"};

    int GetAnswer() override { return static_cast<int>(std::exchange(m_AnswerState, eAnswerState::eMax)); }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    /// The typed id as a number, or -1 when it is none.
    int GetSearchPlayerID() const;
    static int ParseID(const std::string& text);
    int GetSearchPref() const { return m_SearchKey_Pref; }
    eAnswerState selectAnswerState = eAnswerState::eMax;

    using CastleMenuListController::UpdateCell;
    void UpdateCell() override;
    void OnClickButton(Ref<SceneObject> button);

protected:
    void Awake() override;
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    eState m_State = eState::eMain;
    std::vector<Ref<SceneObject>> m_ButtonArray;
    std::vector<Ref<Label>> m_LabelButtonArray;
    Ref<SceneObject> m_TouchBlocker;
    Ref<FriendSearchWindow> m_SearchWindow;
    Ref<TitlePrefSelectWindow> m_PrefSelectWindow;
    eAnswerState m_AnswerState = eAnswerState::eMax;
    int m_SearchKey_Pref = -1;
    ScreenModal m_Modal;
};

}  // namespace tw
