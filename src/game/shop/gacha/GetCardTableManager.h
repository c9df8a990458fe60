#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/CardData.h"
#include "game/master/GearData.h"
#include "game/shop/gacha/GachaPresentInfo.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Atlas;
class Button;
class GetCardTableListFor10;
class GetCardTableListGeneral;
class Label;
class ShopGachaBonusWindow;
class Sprite;

/// What a draw gave, after its presentation: the first ten cards in two rows of five, and beneath them a row of the
/// rest, the eleventh card on, gear and items. When those do not fit, a mark tells of more and the bonus windows list
/// them before the player may leave. A tap on a commander opens its detail, a tap on a gear the gear window, and a
/// long press on an item its description. A draw of a gacha with a limited commander first shows that commander's
/// picture until the player taps. It answers back, confirm or retry, which draws the same gacha again.
class GetCardTableManager : public Component {
    COMPONENT(GetCardTableManager, Component);

public:
    enum class eState {
        eWaitLoadTexture = 0,
        eSetup = 1,
        ePremiumLoadStart = 2,
        ePremiumLoadWait = 3,
        ePremiumKeyWait = 4,
        ePremiumAnimeWait = 5,
        eMain = 6,
        eCommanderDetail = 7,
        eWaitTween = 8,
        eGearDetail = 9,
        eBonusList = 10,
        eGetBonusCard = 11,
        eGetBonusGear = 12,
        eGetBonusItem = 13,
        eEndBonusConfirm = 14,
    };
    enum class eAnswer { eNone = 0, eClose = 1, eBack = 2, eConfirm = 3, eRetry = 4 };

    /// The present row holds this many; with more, the bonus windows list them.
    static constexpr int PRESENT_BUTTON_NUM = 5;
    static constexpr float PREMIUM_SCALE = 512;

    static inline Ref<GetCardTableManager> Instance;

    void SetCardDataList(std::vector<CardPtr> list, std::vector<GachaPresentInfo> presents, bool premiumGetFlag);
    void SetLimitedCommanderID(int limitedCommanderID) { m_LimitedCommanderID = limitedCommanderID; }
    void Setup();
    void UpdateMain();
    /// Another mode takes the screen while the result stands: its windows and the details that it opened close at
    /// once, the limited commander's picture goes, and the result hides.
    void EndAtOnce();
    /// Reads once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    eState GetState() const { return m_State; }
    /// Whether the result uses the grid with the present row.
    bool IsGeneralLayout() const;
    const std::vector<CardPtr>& BonusCards() const { return m_BonusCardList; }
    const std::vector<GearPtr>& BonusGear() const { return m_BonusGearList; }
    const std::vector<GachaPresentInfo>& BonusItems() const { return m_BonusItemList; }

    // Handlers of the scene
    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickConfirmButton();
    void OnClickRetryButton();
    void OnTouchPremium() { m_bPremiumTapped = true; }
    /// A tap on a grid cell, a present or a row of the bonus window.
    void OnClickListButton(Ref<SceneObject> pressed);
    void OnLongPressItem(Ref<SceneObject> pressed);
    void OnReleaseItem(Ref<SceneObject> = {});
    void OnClickBonusListButton();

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
    void UpdateCommanderDetail();
    void UpdateGearDetail();
    void UpdateBonus();
    void EndBonus();
    void OpenCommanderDetail(const CardPtr& card);
    void OpenGearDetail(const GearPtr& gear);
    void OpenBonus(eState state);
    /// The grid that the result shows when it has no present row: eleven cards have a grid of their own.
    GetCardTableListFor10& PlainGrid() const;
    void SetAnswerButtons(bool shown);

    Ref<SceneObject> m_EditObject;
    Ref<GetCardTableListFor10> m_IconListFor10;
    Ref<GetCardTableListFor10> m_IconListFor11;
    Ref<GetCardTableListGeneral> m_IconListGeneral;
    Ref<Label> m_Terop;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Button> m_ButtonBack;
    Ref<Button> m_ButtonConfirm;
    Ref<Button> m_ButtonRetry;
    Ref<Button> m_ButtonBonusList;
    Ref<SceneObject> m_PremiumObject;
    Ref<Sprite> m_SpritePremiumLimitBreakChara;
    Ref<SceneObject> m_PremiumGetEffect;
    Ref<Label> m_LabelScreenTapMessage;
    Ref<ShopGachaBonusWindow> m_BonusWindow;

    ScreenModal m_Modal;
    /// The gear window, which lies in the shared windows' layer, without the result's blocker.
    ScreenModal m_DetailModal;
    std::vector<CardPtr> m_CardList;
    std::vector<GachaPresentInfo> m_GetGachaPresentList;
    std::vector<CardPtr> m_BonusCardList;
    std::vector<GearPtr> m_BonusGearList;
    std::vector<GachaPresentInfo> m_BonusItemList;
    bool m_PremiumGetFlag = false;
    bool m_bPremiumTapped = false;
    int m_LimitedCommanderID = 0;
    AssetTicket m_unLoadAtlasHandle = kNoTicket;
    std::string m_PremiumSprite;
    float m_fAnimeScale = PREMIUM_SCALE;
    float m_fAnimeAlpha = 1;
    float m_AnimeY = 0;
    eState m_State = eState::eMain;
    /// Where a detail view returns to.
    eState m_OldState = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw
