// The ranking menu of the castle's hub window: one large button for each ranking that the lord may see today. The hub
// reads the chosen kind, fetches its first hundred rows and shows them on the ranking table.
#pragma once

#include <utility>
#include <vector>

#include "game/ui/CastleMenuListController.h"

namespace tw {

class Label;
class Sprite;

class RankingTopMenuListController : public CastleMenuListController {
    COMPONENT(RankingTopMenuListController, CastleMenuListController);

public:
    /// The ranking kinds, which are also the page's answers; eMax is none.
    enum class eAnswerState {
        eList,
        eIine,
        eVisitor,
        eDistance,
        eGetSpeciality,
        eKills,
        eActivePoint,
        eConsecutiveBattleTurn,
        eSingleBattle,
        eMax,
    };
    /// eLoadTexture: the commanders' and the gear's icons, which the table's rows show, are still coming.
    enum class eState { eMain, eLoadTexture };

    /// Three lines of three: every kind has a button of its own, with no recycling.
    static constexpr int CELLNUM = 9;
    static constexpr int CELLHEIGHT = 240;
    static constexpr int CELLMAXPERLINE = 3;
    static constexpr int CELLCHANGEOFFSET = -250;
    static constexpr Vector4 CLIPRANGE{0, 0, 900, 492};
    static constexpr Vector2 FIRST_CELL{-290, -8};
    static constexpr float CELLWIDTH = 290;
    /// From the consecutive battle list the cover lifts this much later, once the list behind it has gone.
    static constexpr float FADEIN_DELAY = 0.25f;

    /// The kinds offered, in button order: only the series ranking while a consecutive battle is being chosen,
    /// otherwise each kind whose bit (kind - 1) of the login flag is set.
    static std::vector<eAnswerState> ButtonList(int64_t loginFlag, int consecutiveBattleID);
    /// A button's caption: the kind's text, headed by the series' name for a consecutive battle.
    static std::string ButtonText(eAnswerState kind, int consecutiveBattleID);

    int GetAnswer() override { return static_cast<int>(std::exchange(m_AnswerState, eAnswerState::eMax)); }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    /// The kind chosen last, kept for the hub after the answer has been read.
    eAnswerState selectAnswerState = eAnswerState::eMax;

    void OnClickButton(Ref<SceneObject> button);

protected:
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    /// The menu itself, once the icons are in.
    void ShowMenu();
    void UpdateLoadTexture();
    void HideBusy();

    eState m_State = eState::eMain;
    eAnswerState m_AnswerState = eAnswerState::eMax;
    std::vector<eAnswerState> m_ButtonList;
    std::vector<Ref<Label>> m_LabelButtonArray;
    std::vector<Ref<Sprite>> m_SpriteMarkArray;
    Ref<SceneObject> m_TouchBlocker;
    bool m_bBusy = false;
    bool m_bFadeInUpdate = false;
    float m_fadeInStartCnt = 0;
};

}  // namespace tw
