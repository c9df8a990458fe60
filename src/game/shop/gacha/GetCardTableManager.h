#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/CardData.h"
#include "game/shop/gacha/GachaPresentInfo.h"

namespace tw {

class Button;
class GachaCardCell;
class Label;
class Sprite;

/// What a draw gave, after its presentation: the first ten cards in two rows of five, and beneath them a row of the
/// rest, the eleventh card on, gear and items; when those do not fit, a mark that tells of more. A draw of a gacha
/// with a limited commander first shows that commander's picture until the player taps. It answers back, confirm or
/// retry, which draws the same gacha again.
class GetCardTableManager : public Component {
    COMPONENT(GetCardTableManager, Component);

public:
    enum class eState {
        eSetup = 1,
        ePremiumLoadStart = 2,
        ePremiumLoadWait = 3,
        ePremiumKeyWait = 4,
        ePremiumAnimeWait = 5,
        eMain = 6
    };
    enum class eAnswer { eNone = 0, eClose = 1, eBack = 2, eConfirm = 3, eRetry = 4 };

    static constexpr int GRID_CARD_NUM = 10;
    static constexpr int PRESENT_BUTTON_NUM = 5;
    static constexpr float CELL_WIDTH = 145;
    static constexpr float PREMIUM_SCALE = 512;

    static inline Ref<GetCardTableManager> Instance;

    void SetCardDataList(std::vector<CardPtr> list, std::vector<GachaPresentInfo> presents, bool premiumGetFlag);
    void SetLimitedCommanderID(int limitedCommanderID) { m_LimitedCommanderID = limitedCommanderID; }
    void Setup();
    void UpdateMain();
    /// Reads once.
    eAnswer GetAnswer() {
        const eAnswer answer = m_Answer;
        m_Answer = eAnswer::eNone;
        return answer;
    }
    eState GetState() const { return m_State; }

    /// Where the i-th of n shown cells of the grid stands across: rows of five, a last partial row centred.
    static float GridX(int i, int n);
    /// Where the i-th of n presents stands across: the row centred on 0.
    static float PresentX(int i, int n);

    // Handlers of the scene
    void OnClickReturnButton();
    void OnClickConfirmButton();
    void OnClickRetryButton();
    void OnTouchPremium() { m_bPremiumTapped = true; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateSetup();
    void UpdatePremiumLoadStart();
    void UpdatePremiumLoadWait();
    void UpdatePremiumAnimeWait();
    void ApplyPremium();
    void EndPremium();
    void ShowPresents();

    Ref<SceneObject> m_EditObject;
    std::vector<Ref<GachaCardCell>> m_ButtonIconArray;
    std::vector<Ref<GachaCardCell>> m_ButtonGachaPresentArray;
    Ref<SceneObject> m_PresentObject;
    Ref<SceneObject> m_BonusObject;
    Ref<Label> m_LabelBonus;
    Ref<Button> m_ButtonRetry;
    Ref<SceneObject> m_PremiumObject;
    Ref<Sprite> m_SpritePremiumLimitBreakChara;
    Ref<SceneObject> m_PremiumGetEffect;
    Ref<Label> m_LabelScreenTapMessage;

    std::vector<CardPtr> m_CardList;
    std::vector<GachaPresentInfo> m_GetGachaPresentList;
    bool m_PremiumGetFlag = false;
    bool m_bPremiumTapped = false;
    int m_LimitedCommanderID = 0;
    AssetTicket m_unLoadAtlasHandle = kNoTicket;
    std::string m_PremiumSprite;
    float m_fAnimeScale = PREMIUM_SCALE;
    float m_fAnimeAlpha = 1;
    float m_AnimeY = 0;
    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw
