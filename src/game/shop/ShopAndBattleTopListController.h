#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "game/master/GameMessage.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class CastleBadgeController;
class Label;
class Sprite;

/// The shop menu or the battle menu of the hub window, as a grid of buttons. The shop leads to the building
/// catalogue, the gem menu and the exchanges, and sells the five capacities itself; the battle menu leads to the
/// battle table, the deck editor and the card, gear, gacha and exchange screens. The choice is a one-shot answer.
class ShopAndBattleTopListController : public CastleMenuListController {
    COMPONENT(ShopAndBattleTopListController, CastleMenuListController);

public:
    enum class eAnswerState {
        eShopMeal,
        eShopCommerce,
        eShopDecorate,
        eShopCastle,
        eShopBG,
        eShopRyo,
        eShopAddCastle,
        eShopAddCard,
        eShopAddFriend,
        eShopAddStore,
        eShopGacha,
        eShopAddDeck,
        eShopAddGear,
        eBattleTable,
        eBattleUnitEdit,
        eBattleCardEnpower,
        eRaidTable,
        ePointExchange,
        eBattleCardSale,
        eBattleCardTable,
        eBattleGearSale,
        eUpdateParam,
        eGearTable,
        eGearEnpower,
        eRyoExchange,
        eKomeZeniTrade,
        eTicketExchange,
        eMax
    };
    enum class eState {
        eMain = 0,
        eWaitCastleError = 1,
        eWaitBattleError = 2,
        eConfirmAddCastle = 4,
        eWaitAddCastle = 5,
        eConfirmAddCardLimit = 6,
        eWaitAddCardLimit = 7,
        eConfirmAddFriendLimit = 8,
        eWaitAddFriendLimit = 9,
        eConfirmAddStoreLimit = 10,
        eWaitAddStoreLimit = 11,
        eConfirmAddDeckLimit = 12,
        eWaitAddDeckLimit = 13,
        eCommonError = 16,
    };

    static constexpr int CELLNUM = 14;
    static constexpr int CELLHEIGHT = 232;
    static constexpr int CELLMAXPERLINE = 3;
    static constexpr int CELLCHANGEOFFSET = -250;
    static constexpr Vector4 CLIPRANGE{0, 0, 900, 492};
    static constexpr float CELLWIDTH = 296;
    /// The first cell's place, from the top middle of the list.
    static constexpr Vector2 FIRST_CELL{-296, -116};

    static constexpr size_t SHOP_MENU_NUM = 13;
    static constexpr size_t BATTLE_MENU_NUM = 12;
    // The two menus in cell order: what each cell answers, its icon, and the texts of its name and description. The
    // tutorial points at cells by their index, so the order is fixed. The merchant and the ticket exchange show only
    // once the server opens them; the raid table, last of the battle menu, while a raid stands open for the lord, as
    // one that a search met and he has not entered yet.
    static const std::array<eAnswerState, SHOP_MENU_NUM> SHOP_ANSWER_ARRAY;
    static const std::array<const char*, SHOP_MENU_NUM> SHOP_ICONNAME_ARRAY;
    static const std::array<GameMessage::eID, SHOP_MENU_NUM> SHOP_TEXTNAME_ARRAY;
    static const std::array<GameMessage::eID, SHOP_MENU_NUM> SHOP_MENUTEXT_ARRAY;
    static const std::array<eAnswerState, BATTLE_MENU_NUM> BATTLE_ANSWER_ARRAY;
    static const std::array<const char*, BATTLE_MENU_NUM> BATTLE_ICONNAME_ARRAY;
    static const std::array<GameMessage::eID, BATTLE_MENU_NUM> BATTLE_TEXTNAME_ARRAY;
    static const std::array<GameMessage::eID, BATTLE_MENU_NUM> BATTLE_MENUTEXT_ARRAY;

    /// One cell of the shown menu, read across the menu's arrays.
    struct MenuEntry {
        eAnswerState answer;
        const char* icon;
        GameMessage::eID name;
        GameMessage::eID text;
    };

    /// Returns the answer and forgets it; eMax when there is none.
    int GetAnswer() override { return static_cast<int>(std::exchange(m_AnswerState, eAnswerState::eMax)); }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    eState GetPageState() const { return m_State; }
    /// Whether an entry's screen is in this build; an entry whose screen is not is dimmed and cannot be pressed. The
    /// window that holds the page knows the screens; without a check every entry leads somewhere.
    using ScreenCheck = std::function<bool(eAnswerState)>;
    void SetScreenCheck(ScreenCheck check) { m_ScreenCheck = std::move(check); }
    /// The menu's buttons, in order; the tutorial points at them.
    const std::vector<Ref<SceneObject>>& GetButtonArray() const { return m_ButtonArray; }

    using CastleMenuListController::UpdateCell;
    void UpdateCell() override;
    void OnClickButton(Ref<SceneObject> button);

    // The tutorial makes the page answer as if a button had been pressed.
    void OpenEnpowerScene();
    void OpenBattleTableScene();

protected:
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;
    void AfterOnEnable() override { UpdateBadge(); }

private:
    /// One of the five capacities that the shop sells for gems.
    struct Capacity;
    static const Capacity* CapacityOf(eAnswerState answer);

    bool IsShop() const { return m_ParentState == CastleList::eState::eShopTop; }
    std::vector<MenuEntry> Menu() const;
    void ShowCastleEntry(bool enabled);
    void EnableButtons(const std::vector<MenuEntry>& menu);
    bool LeadsSomewhere(eAnswerState answer) const;
    void UpdateBadge();
    void PressBattle(eAnswerState answer);
    void PressShop(eAnswerState answer);
    void ShowError(const std::string& text, eState state);
    void StartPurchase(const Capacity& capacity);
    void UpdateConfirm();
    void SendPurchase();
    void OnPurchaseReply(bool failed, int result, const std::string& netError);
    void UpdateError();

    eState m_State = eState::eMain;
    std::vector<Ref<SceneObject>> m_ButtonArray;
    std::vector<Ref<Sprite>> m_SpriteIconArray;
    std::vector<Ref<Label>> m_LabelMenuNameArray;
    std::vector<Ref<Label>> m_LabelMenuArray;
    std::vector<Ref<Sprite>> m_SpriteNewIconArray;
    std::vector<Ref<CastleBadgeController>> m_BadgeArray;
    Ref<Sprite> m_SpriteCastleBack;
    Ref<Sprite> m_SpriteCastleIcon;
    Ref<Label> m_LabelCastleText;
    Ref<Sprite> m_SpriteCastleTextBar;
    Ref<Sprite> m_SpriteCastleLock;
    Ref<Label> m_LabelCastleInfo;
    std::vector<Ref<Sprite>> m_SpriteLock;
    Ref<SceneObject> m_TouchBlocker;
    /// The gem window and the messages, over the dimmer and m_TouchBlocker.
    ScreenModal m_Modal;
    Ref<SceneObject> m_PointDispControl;
    Ref<SceneObject> goldPointDisp;
    eAnswerState m_AnswerState = eAnswerState::eMax;
    CastleList::eState m_ParentState = CastleList::eState::eShopTop;
    bool m_bCastleEnabled = false;
    const Capacity* m_Purchase = nullptr;
    ScreenCheck m_ScreenCheck;
};

ENUM_NAMES(ShopAndBattleTopListController::eState, eMain, eWaitCastleError, eWaitBattleError, eConfirmAddCastle,
           eWaitAddCastle, eConfirmAddCardLimit, eWaitAddCardLimit, eConfirmAddFriendLimit, eWaitAddFriendLimit,
           eConfirmAddStoreLimit, eWaitAddStoreLimit, eConfirmAddDeckLimit, eWaitAddDeckLimit, eCommonError);

}  // namespace tw
