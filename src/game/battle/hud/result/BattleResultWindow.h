// The window that ends a battle: what the battle brought, with the coin and rice gauges filling from the totals before
// it to those after it, the commanders won popping in one after another, their sale for rice, and the next button.
// The battle screen fills it with SetResult, opens it, and goes on once it has closed: closing is its answer.
#pragma once

#include <array>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class DropUnitIcon;
class Label;
class Sprite;

class BattleResultWindow : public CommonWindowController {
    COMPONENT(BattleResultWindow, CommonWindowController);

public:
    enum class eDispState {
        eNone = -10,
        eWaitToDesc = -9,
        eDesc = 0,
        eWaitSellConfirm = 11,
        eWaitCommanderSale = 12,
        eErrorCommanderSale = 13,
        eErrorNotExistCardofCommanderSale = 14,
    };

    static constexpr int UNITICON_MAX = 10;
    static inline Ref<BattleResultWindow> Instance;

    // ---- The layout
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_TouchAnyWhere;
    Ref<SceneObject> m_LeadObject;
    Ref<Label> m_LabelResult;
    Ref<Sprite> m_GageRyo, m_GageKome;
    Ref<Label> m_LabelRyoNum, m_LabelRyoAddNum, m_LabelKomeNum, m_LabelKomeAddNum;
    Ref<Label> m_LabelBPointNum, m_LabelBPointAddNum;
    Ref<Label> m_labelEmpty;
    std::vector<Ref<DropUnitIcon>> m_GetCardList;
    Ref<Button> m_buttonNext, m_buttonSell, m_buttonRetry;

    /// Takes the result before its rewards are booked: the gauges run from the player's totals now.
    void SetResult(const RDHBattleGetresult& result);
    GameServer::eBattleResult GetResult() const { return m_param.result; }
    eDispState dispState() const { return m_DispState; }
    void ChangeState(eDispState nextState);
    /// Destroys nothing: the icons are hidden and the gauges go back to zero for the next result.
    void Delete();

    void OnClickNext();
    void OnClickAnyWhere();
    void OnClickDropUnitIcon(Ref<SceneObject> icon);
    void OnClickSell();
    /// The rice that the marked cards fetch, and how many they are.
    int CalcSaleKome(int& sellNum) const;
    int CalcSaleBattlePoint() const;

protected:
    void Awake() override;
    void UpdateMain() override;
    void BeforeOpen() override;
    void JustOpen() override;
    void JustClose() override;

private:
    void SetupDesc();
    void ShowCards(const std::vector<RDHTypes::DeckCard>& cards);
    void UpdateRewardGageAnim();
    bool IconsPopping() const;
    void UpdateSaleQuestion();
    void KickCommanderSale();
    void CallbackCommanderSale(RDHCommanderSell& reply);
    void SetNextEnabled(bool enabled);
    void SetSellEnabled(bool enabled);
    void ShowRice(int64_t rice);

    RDHBattleGetresult m_param;
    eDispState m_DispState = eDispState::eNone;
    bool m_descSetup = false;
    bool m_bRewardAnimate = false;
    bool m_bIncreaseAnimation = false;
    float m_RewardAnimationTime = 0;
    int64_t m_CurrentRyoNum = 0, m_NextRyoNum = 0, m_CurrentKomeNum = 0, m_NextKomeNum = 0;
    int m_CurrentLv = 1;
    std::vector<RDHTypes::DeckCard> m_GetCards;
    int m_shownCards = 0;
};

}  // namespace tw
