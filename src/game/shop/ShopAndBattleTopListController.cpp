/*
 * Fills one scrolling list with either the shop's or the battle menu's entries and turns a press
 * into an answer that is left in m_AnswerState. Menu builds the entries in cell order, and
 * drawing, badges and presses all index that same order, so the three must agree. Most presses
 * just set the answer, while the capacity entries run a purchase here: StartPurchase opens the gem
 * window, UpdateConfirm reads the reply to it, SendPurchase calls the server and OnPurchaseReply
 * shows the outcome. m_State guards this path, as presses count only in eMain and each message
 * returns there when it is dismissed.
 */
#include "game/shop/ShopAndBattleTopListController.h"

#include <fmt/format.h>

#include "game/api/PlayerApi.h"
#include "game/core/clsGameMaster.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/cards.h"
#include "messages/gear_sale.h"
#include "messages/shop.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TouchArea.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using A = ShopAndBattleTopListController::eAnswerState;
using eDisp = UseGemConfirmWindow::eDispState;

constexpr const char* kUnlockedPlate = "UI_main_window_menu_11";
constexpr const char* kLockedPlate = "UI_main_window_menu_11d";
constexpr Color kInfoColor = Color::FromBytes(108, 64, 1);
// Half of kInfoColor in red and green, 108 to 54 and 64 to 32, so a locked entry's text darkens
// along with its greyed sprites.
constexpr Color kLockedInfoColor = Color::FromBytes(54, 32, 1);

GlobalData& Session() {
    return GlobalData::GetInstance();
}

// Returns a reference that can be written, because purchase replies store the new capacity through
// it. While the session holds no player, a shared default record stands in, so callers need no
// null check.
RDHTypes::Player& PlayerRecord() {
    static RDHTypes::Player none;
    return Session().playerGet ? *Session().playerGet : none;
}

// Gives the capacities that come with the lord's level; the bought extras are added to them by the
// callers. A level without a row yields an empty row instead of a null.
const LevelRow& LordLevel() {
    static const LevelRow kNone{};
    const auto row = LevelParam::Get(PlayerData().level);
    return row ? *row : kNone;
}

using Lesson = TutorialMainManager::eState;

/// The entries the tutorial points at: a press moves it on only at its step of the entry, as the lord may open the
/// menus at other steps too.
void AdvanceTutorialOnBattleMenu() {
    TutorialMainManager::AdvanceFrom({Lesson::eGacha_02_TouchGacha, Lesson::eUnitEdit_0022_TouchBTable,
                                      Lesson::eUnitEdit_02_TouchEdit, Lesson::eBattleTable_02_TouchTable});
}

// The held gear is cleared first, then the list and the decks are requested anew.
void ReloadGear() {
    GearManager& gear = OwnedGear();
    gear.Clear();
    gear.KickGearGetlist();
    gear.KickGearGetdeck();
}

}  // namespace

using Self = ShopAndBattleTopListController;

// The four shop arrays are parallel: index i describes the same entry in each, so an entry must be
// added or moved in all of them. Two places also rely on the order: Menu drops the merchant by
// cutting off the last entry, and UpdateBadge counts new items for cells 0 to 4 by position.
const std::array<A, Self::SHOP_MENU_NUM> Self::SHOP_ANSWER_ARRAY{
    A::eShopMeal,    A::eShopCommerce,  A::eShopDecorate, A::eShopCastle,    A::eShopBG,
    A::eShopRyo,     A::eShopAddCastle, A::eShopAddCard,  A::eShopAddFriend, A::eShopAddStore,
    A::eShopAddDeck, A::eRyoExchange,   A::eKomeZeniTrade};
const std::array<const char*, Self::SHOP_MENU_NUM> Self::SHOP_ICONNAME_ARRAY{
    "UI_main_button_R_20", "UI_main_button_R_21", "UI_main_button_R_22", "UI_main_button_R_33", "UI_main_button_R_23",
    "UI_main_button_R_25", "UI_main_button_R_34", "UI_main_button_R_35", "UI_main_button_R_36", "UI_main_button_R_37",
    "UI_main_button_R_40", "UI_main_button_R_48", "UI_main_button_R_32"};
const std::array<GameMessage::eID, Self::SHOP_MENU_NUM> Self::SHOP_TEXTNAME_ARRAY{
    Msg::TitleShopMeal,         Msg::TitleShopCommerce, Msg::TitleShopDecolation, Msg::TitleShopCastle,
    Msg::TitleShopBG,           Msg::TitleShopHogyoku,  Msg::TitleShopAddCastle,  Msg::TitleShopAddCard,
    Msg::TitleShopAddFriend,    Msg::TitleShopAddStore, Msg::TitleShopDeck,       Msg::TitleShopRyoExchange,
    Msg::TitleShopKomeZeniTrade};
const std::array<GameMessage::eID, Self::SHOP_MENU_NUM> Self::SHOP_MENUTEXT_ARRAY{
    Msg::InfoShopMeal,         Msg::InfoShopCommerce, Msg::InfoShopDecolation, Msg::InfoShopCastle,
    Msg::InfoShopBG,           Msg::InfoShopHogyoku,  Msg::InfoShopAddCastle,  Msg::InfoShopAddCard,
    Msg::InfoShopAddFriend,    Msg::InfoShopAddStore, Msg::InfoShopDeck,       Msg::InfoShopRyoExchange,
    Msg::InfoShopKomeZeniTrade};

// These four arrays are parallel as well. Entries may be left out in the middle of the built menu,
// so code that looks for a battle entry must compare its answer, not its index.
const std::array<A, Self::BATTLE_MENU_NUM> Self::BATTLE_ANSWER_ARRAY{
    A::eBattleTable, A::eBattleUnitEdit, A::eBattleCardEnpower, A::eBattleCardSale, A::eBattleCardTable, A::eShopGacha,
    A::eGearEnpower, A::eBattleGearSale, A::eGearTable,         A::ePointExchange,  A::eTicketExchange,  A::eRaidTable};
const std::array<const char*, Self::BATTLE_MENU_NUM> Self::BATTLE_ICONNAME_ARRAY{
    "UI_main_button_R_26", "UI_main_button_R_27", "UI_main_button_R_31", "UI_main_button_R_29",
    "UI_main_button_R_28", "UI_main_button_R_30", "UI_main_button_R_47", "UI_main_button_R_29",
    "UI_main_button_R_46", "UI_main_button_R_42", "UI_main_button_R_49", "UI_main_button_R_24"};
const std::array<GameMessage::eID, Self::BATTLE_MENU_NUM> Self::BATTLE_TEXTNAME_ARRAY{
    Msg::TitleBattleBattleTable,   Msg::TitleBattleUnitEdit,       Msg::TitleBattleCardEnpower,
    Msg::TitleBattleCardSale,      Msg::TitleBattleCardTable,      Msg::TitleBattleGacha,
    Msg::TitleBattleGearEnpower,   Msg::TitleBattleGearSale,       Msg::TitleBattleGearTable,
    Msg::TitleBattlePointExchange, Msg::TitleBattleTicketExchange, Msg::TitleBattleRaidTable};
const std::array<GameMessage::eID, Self::BATTLE_MENU_NUM> Self::BATTLE_MENUTEXT_ARRAY{
    Msg::InfoBattleBattleTable, Msg::InfoBattleUnitEdit,      Msg::InfoBattleCardEnpower,    Msg::InfoBattleCardSale,
    Msg::InfoBattleCardTable,   Msg::InfoBattleGacha,         Msg::InfoBattleGearEnpower,    Msg::InfoBattleGearSale,
    Msg::InfoBattleGearTable,   Msg::InfoBattlePointExchange, Msg::InfoBattleTicketExchange, Msg::InfoBattleRaidTable};

/// What one capacity purchase needs: when it is allowed, what it is called in the gem window, its price, its request
/// and what its reply changes.
struct ShopAndBattleTopListController::Capacity {
    // The menu entry that starts this purchase; CapacityOf searches by it and SendPurchase picks
    // the request by it.
    A answer;
    // Tested before the gem window opens; false leads to the refusal message instead.
    bool (*allowed)();
    GameMessage::eID refusal;
    eDisp gemWindow;
    // The state while the gem window is open; AfterUpdateMain must list it, or the answer would
    // never be read.
    eState confirm;
    // The state between request and reply. It has no work per frame, so only the reply leads out
    // of it.
    eState wait;
    // A function and not a fixed text, because the totals it prints are right only after the reply
    // has been stored.
    std::string (*success)();
};

namespace {

/// Sends a capacity request; the reply's terms and capacity go into the session, its gems into the purse.
template <class Reply, class Endpoint, class Apply>
void Send(ShopAndBattleTopListController& page, const Endpoint& endpoint, Apply apply,
          void (ShopAndBattleTopListController::*done)(bool, int, const std::string&)) {
    // The reply is handled in a fixed order: the capacity and gems are stored first, then `done`
    // runs, so the success text it builds already shows the new totals. On failure nothing is
    // stored and `done` gets the result code and the network text. The captured reference is
    // tested first because the page may be gone when the reply arrives.
    endpoint(
        [self = Ref<ShopAndBattleTopListController>(&page), apply, done](Reply& reply) {
            if (!self) return;
            const bool failed = reply.IsErrorHappened() || reply.GetResult() != GameServer::eResult::SUCCESS;
            if (!failed) {
                apply(reply);
                PlayerData().ryo = reply.Ryo();
            }
            ((*self).*done)(failed, static_cast<int>(reply.GetResult()), reply.GetNetErrorMsg());
        },
        GameServer::eRetry::None);
}

}  // namespace

// Returns null for an entry that is not a capacity purchase, which PressShop uses to tell the two
// kinds apart. The table is static, so the pointer kept in m_Purchase stays valid until the reply.
const ShopAndBattleTopListController::Capacity* ShopAndBattleTopListController::CapacityOf(eAnswerState answer) {
    static const Capacity kCapacities[] = {
        {A::eShopAddCastle, [] { return PlayerRecord().extraTownCapacity < Session().GetTownExtraLimit(); },
         Msg::Shop_Error_Castle_Limit, eDisp::eCastleLimitInclease, eState::eConfirmAddCastle, eState::eWaitAddCastle,
         [] {
             // The total shown is the level's share plus the bought extra: 3 towns from the level
             // and 2 bought give 5.
             return fmt::format("城下町を追加しました。\n現在の所持数 : {}",
                                LordLevel().town_num + PlayerRecord().extraTownCapacity);
         }},
        {A::eShopAddCard, [] { return PlayerRecord().extraCommanderCapacity < Session().GetCommanderExtraLimit(); },
         Msg::Shop_Error_Card_Limit, eDisp::eCardLimitInclease, eState::eConfirmAddCardLimit, eState::eWaitAddCardLimit,
         [] {
             return fmt::format("武将カード所持上限数を\n追加しました。\n現在の上限 : {}",
                                LordLevel().commander_max + PlayerRecord().extraCommanderCapacity);
         }},
        {A::eShopAddFriend, [] { return PlayerRecord().extraFriendCapacity < Session().GetFriendExtraLimit(); },
         Msg::Shop_Error_Friend_Limit, eDisp::eFriendLimitInclease, eState::eConfirmAddFriendLimit,
         eState::eWaitAddFriendLimit,
         [] {
             return fmt::format("盟友上限数を追加しました。\n現在の上限 : {}",
                                LordLevel().friend_num + PlayerRecord().extraFriendCapacity);
         }},
        {A::eShopAddStore, [] { return PlayerRecord().extraBldgStorCapacity < Session().GetBuildingStorageLimit(); },
         Msg::Shop_Error_Storage_Limit, eDisp::eBuildingStoreLimitInclease, eState::eConfirmAddStoreLimit,
         eState::eWaitAddStoreLimit,
         [] {
             return fmt::format("建物倉庫を拡張しました。\n現在の収容数 : {}",
                                UserDataManager::Instance().GetBuildingStoreManager().GetCapacity());
         }},
        {A::eShopAddDeck, [] { return Session().GetAddDeckNum() < Session().GetAddDeckExtraLimit(); },
         Msg::Shop_Error_Deck_Limit, eDisp::eDeckLimitInclease, eState::eConfirmAddDeckLimit, eState::eWaitAddDeckLimit,
         [] {
             return GameMessage::Get(Msg::AddDeckSuccess, GameMessage::eKeyword::NUM1,
                                     std::to_string(Session().GetDeckNum()));
         }},
    };
    for (const Capacity& capacity : kCapacities) {
        if (capacity.answer == answer) return &capacity;
    }
    return nullptr;
}

DEFINE_COMPONENT(ShopAndBattleTopListController) {
    BINDS(m_ButtonArray, m_SpriteIconArray, m_LabelMenuNameArray, m_LabelMenuArray, m_SpriteNewIconArray, m_BadgeArray,
          m_SpriteCastleBack, m_SpriteCastleIcon, m_LabelCastleText, m_SpriteCastleTextBar, m_SpriteCastleLock,
          m_LabelCastleInfo, m_TouchBlocker);
    SETTINGS(m_SpriteLock, m_PointDispControl, goldPointDisp);
    HANDLERS(OnClickButton);
}

// Builds the list anew on each call, so it follows what the session has open at that moment. The
// position in the result is the cell index that buttons, icons, labels and badges share.
std::vector<ShopAndBattleTopListController::MenuEntry> ShopAndBattleTopListController::Menu() const {
    const auto read = [](const auto& answers, const auto& icons, const auto& names, const auto& texts, size_t count) {
        std::vector<MenuEntry> menu;
        for (size_t i = 0; i < count; ++i) menu.push_back({answers[i], icons[i], names[i], texts[i]});
        return menu;
    };
    // The merchant comes last in the shop's menu and shows only once the server opens it.
    if (IsShop()) {
        // Of the 13 entries, 12 are read while the merchant is closed.
        const size_t shown = Session().IsOpenKomeZeniTradeButton() ? SHOP_MENU_NUM : SHOP_MENU_NUM - 1;
        return read(SHOP_ANSWER_ARRAY, SHOP_ICONNAME_ARRAY, SHOP_TEXTNAME_ARRAY, SHOP_MENUTEXT_ARRAY, shown);
    }
    std::vector<MenuEntry> menu =
        read(BATTLE_ANSWER_ARRAY, BATTLE_ICONNAME_ARRAY, BATTLE_TEXTNAME_ARRAY, BATTLE_MENUTEXT_ARRAY, BATTLE_MENU_NUM);
    const bool tickets = Session().IsOpenTicketExchangeButton();
    // One open raid is enough to show the raid table's entry.
    const bool raids = std::ranges::any_of(PlayerData().raidData, &BattleUtil::RaidData::open);
    // Erasing closes the gap, so later entries move up: without ticket exchange, the raid table
    // goes from index 11 to 10.
    std::erase_if(menu, [&](const MenuEntry& entry) {
        return (entry.answer == A::eTicketExchange && !tickets) || (entry.answer == A::eRaidTable && !raids);
    });
    return menu;
}

// ---- set-up and drawing

void ShopAndBattleTopListController::AfterSetup(CastleList::eState state) {
    m_Modal.SetBlocker(m_TouchBlocker);
    // For any other list state the page only switches itself off, and its earlier parent state and
    // answer stay as they were.
    const bool served = state == CastleList::eState::eShopTop || state == CastleList::eState::eBattleTop;
    Object()->SetActive(served);
    if (!served) return;
    m_ParentState = state;
    if (goldPointDisp) goldPointDisp->SetActive(!IsShop());
    const int count = static_cast<int>(Menu().size());
    SetupRoop(count, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, CELLWIDTH);
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
    if (m_ArrowController) m_ArrowController->Disp();
    if (IsShop()) {
        // The order matters: EnableButtons hides the lock sprites and recolours whole buttons, so
        // the castle's locked look has to be applied after it. In the battle branch the castle
        // look is cleared first, so that EnableButtons can still dim that cell.
        EnableButtons(Menu());
        // Kept in a member because PressShop and UpdateBadge use it too; UpdateBadge runs at the
        // end of this set-up and needs the fresh value.
        m_bCastleEnabled = UserDataManager::Instance().GetBuildingLockManager().IsShopCastleMenuOpened();
        ShowCastleEntry(m_bCastleEnabled);
    } else {
        ShowCastleEntry(true);  // the shop's castle entry shares its cell, and may have left it locked
        EnableButtons(Menu());
        if (m_PointDispControl) m_PointDispControl->SetActive(true);
    }
    // Stands for no choice yet, so an answer from the previous visit is not taken again.
    m_AnswerState = eAnswerState::eMax;
    UpdateCell();
    m_State = eState::eMain;
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    // During this tutorial step the cover is left as it is; otherwise it is lifted here, after the
    // cells are filled, and only if it had fully closed.
    const bool explaining = tutorial && tutorial->GetStep() == TutorialMainManager::eState::ePrologue_00_Explanation;
    if (!explaining && LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) {
        LoadAnimManager::Instance->FadeOut(true);
    }
    UpdateBadge();
}

// Changes only the look of the castle's cell; whether a press is accepted is decided in PressShop
// by m_bCastleEnabled. A locked entry therefore stays touchable and can explain itself with a
// message.
void ShopAndBattleTopListController::ShowCastleEntry(bool enabled) {
    m_SpriteCastleBack->SetSpriteName(enabled ? kUnlockedPlate : kLockedPlate);
    const Color look = enabled ? Color::White() : Color::Grey();
    m_SpriteCastleIcon->SetColor(look);
    m_LabelCastleText->SetColor(look);
    m_SpriteCastleTextBar->SetColor(look);
    m_LabelCastleInfo->SetColor(enabled ? kInfoColor : kLockedInfoColor);
    m_SpriteCastleLock->Object()->SetActive(!enabled);
}

// With no check installed, every entry counts as leading somewhere.
bool ShopAndBattleTopListController::LeadsSomewhere(eAnswerState answer) const {
    return !m_ScreenCheck || m_ScreenCheck(answer);
}

void ShopAndBattleTopListController::EnableButtons(const std::vector<MenuEntry>& menu) {
    // The menu can be longer or shorter than the bound buttons, so only cells that exist in both
    // are touched.
    const size_t cells = std::min(menu.size(), m_ButtonArray.size());
    for (size_t i = 0; i < cells; ++i) {
        if (i < m_SpriteLock.size() && m_SpriteLock[i]) m_SpriteLock[i]->Object()->SetActive(false);
        const bool enabled = LeadsSomewhere(menu[i].answer);
        SceneObject& button = *m_ButtonArray[i];
        // Inactive children are included, because a part that is hidden now would otherwise appear
        // later with the wrong touch state or colour.
        for (const Ref<TouchArea>& area : button.GetComponentsInChildren<TouchArea>(Search::IncludeInactive)) {
            area->SetTouchable(enabled);
        }
        for (const Ref<Sprite>& sprite : button.GetComponentsInChildren<Sprite>(Search::IncludeInactive)) {
            sprite->SetColor(enabled ? Color::White() : Color::Grey());
        }
        if (i < m_LabelMenuNameArray.size())
            m_LabelMenuNameArray[i]->SetColor(enabled ? Color::White() : Color::Grey());
        // Set after the sprites, with its own pair of colours, as the description is drawn in
        // brown and not in plain white.
        if (i < m_LabelMenuArray.size()) m_LabelMenuArray[i]->SetColor(enabled ? kInfoColor : kLockedInfoColor);
    }
}

void ShopAndBattleTopListController::UpdateCell() {
    const std::vector<MenuEntry> menu = Menu();
    for (size_t i = 0; i < m_ButtonArray.size(); ++i) {
        const bool shown = i < menu.size();
        // Buttons beyond the end of the menu are hidden, which happens when closed entries shorten
        // it; their old icon and texts are left in place.
        m_ButtonArray[i]->SetActive(shown);
        if (!shown) continue;
        m_SpriteIconArray[i]->SetSpriteName(menu[i].icon);
        m_LabelMenuNameArray[i]->SetText(GameMessage::Get(menu[i].name));
        m_LabelMenuArray[i]->SetText(GameMessage::Get(menu[i].text));
    }
}

void ShopAndBattleTopListController::UpdateBadge() {
    const BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    const BGManager& scenery = UserDataManager::Instance().GetBGManager();
    const std::vector<MenuEntry> menu = Menu();
    for (size_t j = 0; j < m_BadgeArray.size(); ++j) {
        int count = 0;
        if (IsShop()) {
            using Item = BuildingParam::eBuildingItem;
            // The shop's first five entries are never left out, so their cell number identifies
            // them. The battle menu can shrink, so the branch below goes by the answer.
            switch (j) {
                case 0: count = locks.GetNewBuildingNumByItem(Item::eMeal); break;
                case 1: count = locks.GetNewBuildingNumByItem(Item::eCommerce); break;
                case 2: count = locks.GetNewBuildingNumByItem(Item::eDecoration); break;
                // A locked castle entry reports no new buildings, since the player could not go
                // and look at them.
                case 3: count = m_bCastleEnabled ? locks.GetNewBuildingNumByItem(Item::eCastle) : 0; break;
                case 4: count = scenery.GetNewBGNum() + scenery.GetNewEffectNum(); break;
                default: break;
            }
        } else if (j < menu.size()) {
            if (menu[j].answer == A::eBattleCardTable) count = OwnedCards().GetNewCardNum();
            if (menu[j].answer == A::eGearTable) count = OwnedGear().GetNewGearNum();
        }
        // An entry that leads nowhere yet is dimmed, and tells no count.
        if (j < menu.size() && !LeadsSomewhere(menu[j].answer)) count = 0;
        // Zero is written as well, so a count from the other menu that shared this cell does not
        // remain, and the new mark follows the same number.
        m_BadgeArray[j]->SetNum(count, true);
        if (j < m_SpriteNewIconArray.size()) m_SpriteNewIconArray[j]->Object()->SetActive(count > 0);
    }
}

void ShopAndBattleTopListController::AfterDelete() {
    if (!IsShop() && goldPointDisp) goldPointDisp->SetActive(false);
    // A page left in the middle of a message or purchase would otherwise ignore presses when it is
    // used again.
    m_State = eState::eMain;
    // The reset below undoes whatever scroll limits were put on the shared panel while this list
    // was shown.
    if (!m_DraggablePanel) return;
    m_DraggablePanel->restrictWithinPanel = true;
    m_DraggablePanel->dragEffect = UIDraggablePanel::DragEffect::MomentumAndSpring;
}

// ---- presses

void ShopAndBattleTopListController::OnClickButton(Ref<SceneObject> button) {
    // While a window, a message or a request is pending, the state is not eMain and presses are
    // dropped, so a second purchase cannot start over the first.
    if (m_State != eState::eMain) return;
    const auto found = std::ranges::find(m_ButtonArray, button);
    if (found == m_ButtonArray.end()) return;
    const std::vector<MenuEntry> menu = Menu();
    // The button's place in the bound array is its cell, and the cell is the index into the menu.
    const auto cell = static_cast<size_t>(found - m_ButtonArray.begin());
    // The menu is rebuilt for the press and may be shorter than the row of buttons.
    if (cell >= menu.size()) return;
    if (IsShop()) {
        PressShop(menu[cell].answer);
    } else {
        PressBattle(menu[cell].answer);
    }
}

void ShopAndBattleTopListController::PressBattle(eAnswerState answer) {
    // The branches exclude each other: while a tutorial runs, the press only moves it on, without
    // the card limit check or the gear reload, and then sets the answer like any other press.
    if (TutorialMainManager::Instance()) {
        AdvanceTutorialOnBattleMenu();
    } else if (answer == A::eBattleCardEnpower && TutorialMainManager::IsStartEnpowerTutorial()) {
        TutorialMainManager::RestartTutorial();
        if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) {
            tutorial->startState = PlayerData().enpowerTutorialState;
            tutorial->Setup();
            tutorial->Object()->SetActive(true);
            clsUiRenderSupport::DispOn(tutorial->Object());
            tutorial->StartProc();
        }
        // The chapter explains the enhancement screen, which opens as for any touch of its entry.
        OpenEnpowerScene();
        return;
    } else if (answer == A::eBattleTable || answer == A::eShopGacha) {
        // The limit is the level's share plus the bought extra, and only more than that blocks:
        // with 100 + 20, a lord with 120 cards passes and one with 121 gets the message.
        const int limit = LordLevel().commander_max + PlayerRecord().extraCommanderCapacity;
        if (OwnedCards().GetCardNum() > limit) {
            ShowError(GameMessage::Get(Msg::CardLimitOver), eState::eWaitBattleError);
            // Returning before m_AnswerState is set keeps the player in this menu.
            return;
        }
        if (answer == A::eBattleTable) {
            kit::ShowBusy(true);
            ReloadGear();
        }
    } else if (answer == A::eBattleUnitEdit || answer == A::ePointExchange) {
        ReloadGear();
    }
    // From here on the press counts as a choice; the lines below only prepare the state that the
    // chosen screen starts from.
    m_AnswerState = answer;
    GlobalData::GetInstance().friendUnitArray.reset();
    if (answer == A::eBattleTable) {
        BattleTableScreen::opening.Reset();
        // Must follow Reset, which would otherwise be free to overwrite it.
        BattleTableScreen::opening.initSelected = true;
    }
    // The raid table lists every raid open to the lord; its return button stays as the last opening left it.
    if (answer == A::eRaidTable) {
        RaidTableOpening& raid = RaidTableScreen::opening;
        raid.missionID = -1;
        raid.conditionIndex = 0;
        raid.targetBattleID = 0;
    }
}

void ShopAndBattleTopListController::PressShop(eAnswerState answer) {
    // Gems are not sold through an answer: the town screen runs its own flow for them, and this
    // page keeps its state.
    if (answer == A::eShopRyo) {
        if (TownScreen::Instance) TownScreen::Instance->StartGemShopFlow();
        return;
    }
    if (answer == A::eShopCastle && !m_bCastleEnabled) {
        ShowError(GameMessage::Get(Msg::Shop_NotOpen_Castle), eState::eWaitCastleError);
        return;
    }
    // Capacity entries stay on this page, so no answer is set until the server has confirmed the
    // purchase.
    if (const Capacity* capacity = CapacityOf(answer)) return StartPurchase(*capacity);
    m_AnswerState = answer;
    // Both exchange entries leave the tutorial's food step untouched; the other entries that get
    // this far move it on if it stands there.
    if (answer != A::eRyoExchange && answer != A::eKomeZeniTrade)
        TutorialMainManager::AdvanceFrom(Lesson::eMakeFarm_01_TouchFood);
}

// Sets the same answer and clears the same friend units as a press would, but without the tutorial
// check, so PressBattle can call it after starting the chapter.
void ShopAndBattleTopListController::OpenEnpowerScene() {
    m_AnswerState = A::eBattleCardEnpower;
    GlobalData::GetInstance().friendUnitArray.reset();
}

// Chooses the battle table directly, without the card limit check and gear reload that PressBattle
// does before the same answer.
void ShopAndBattleTopListController::OpenBattleTableScene() {
    m_AnswerState = A::eBattleTable;
    BattleTableScreen::opening.Reset();
    GlobalData::GetInstance().friendUnitArray.reset();
}

// Opens a message and parks the page in the given state until it is dismissed. That state must be
// one that AfterUpdateMain sends to UpdateError, or the page would never return to eMain.
void ShopAndBattleTopListController::ShowError(const std::string& text, eState state) {
    m_Modal.OpenMessage(text, clsCommonDefine::UiFrontGame);
    m_State = state;
}

// ---- the capacity purchases

void ShopAndBattleTopListController::StartPurchase(const Capacity& capacity) {
    // The limit is checked before the gem window opens, so the player is not asked to pay for
    // something that cannot grow.
    if (!capacity.allowed()) {
        ShowError(GameMessage::Get(capacity.refusal), eState::eCommonError);
        return;
    }
    // Remembered for the later frames and the reply, which read the price, the wait state, the
    // request and the success text from it.
    m_Purchase = &capacity;
    UseGemConfirmWindow::Instance->SetupData(capacity.gemWindow);
    m_Modal.Open(*UseGemConfirmWindow::Instance, clsCommonDefine::UiFrontGame);
    m_State = capacity.confirm;
}

void ShopAndBattleTopListController::UpdateConfirm() {
    // The result has three cases: empty while the question is open, false for a refusal and true
    // for consent. That is why it is tested twice, once for being there and once for its value.
    const auto agreed = UseGemConfirmWindow::PurchaseAgreed(m_Modal);
    if (!agreed) return;
    if (!*agreed) {
        m_State = eState::eMain;
        return;
    }
    // Having exactly the price is enough: at a price of 5, a purse of 5 goes on and 4 ends in the
    // message. No request is sent in that case.
    if (PlayerData().ryo < UseGemConfirmWindow::PriceOf(m_Purchase->gemWindow)) {
        ShowError("宝玉が足りません。", eState::eCommonError);
        return;
    }
    kit::ShowBusy(true);
    // The wait state is set before the request goes out, so that even a reply handled during the
    // call could set its own state without being overwritten here.
    m_State = m_Purchase->wait;
    SendPurchase();
}

// Each case names its own reply type, as the endpoints return different fields. A new capacity
// needs a case here as well as a row in CapacityOf; without the case no request is sent and the
// busy sign stays up.
void ShopAndBattleTopListController::SendPurchase() {
    const auto done = &ShopAndBattleTopListController::OnPurchaseReply;
    switch (m_Purchase->answer) {
        case A::eShopAddCastle:
            return Send<RDHPlayerIncrease_Town_Capacity>(
                *this, GameServer::Player::Increase_Town_Capacity,
                [](const RDHPlayerIncrease_Town_Capacity& reply) {
                    Session().UpdateTownExtra(reply.townExtra);
                    PlayerRecord().extraTownCapacity = reply.extraTownCapacity;
                },
                done);
        case A::eShopAddCard:
            return Send<RDHPlayerIncrease_Commander_Capacity>(
                *this, GameServer::Player::Increase_Commander_Capacity,
                [](const RDHPlayerIncrease_Commander_Capacity& reply) {
                    Session().UpdateCommanderExtra(reply.commanderExtra);
                    PlayerRecord().extraCommanderCapacity = reply.extraCommanderCapacity;
                },
                done);
        case A::eShopAddFriend:
            return Send<RDHPlayerIncrease_Friend_Capacity>(
                *this, GameServer::Player::Increase_Friend_Capacity,
                [](const RDHPlayerIncrease_Friend_Capacity& reply) {
                    Session().UpdateFriendExtra(reply.friendExtra);
                    PlayerRecord().extraFriendCapacity = reply.extraFriendCapacity;
                },
                done);
        case A::eShopAddStore:
            return Send<RDHPlayerIncrease_Building_Storage_Capacity>(
                *this, GameServer::Player::Increase_Building_Storage_Capacity,
                [](const RDHPlayerIncrease_Building_Storage_Capacity& reply) {
                    Session().UpdateStorageExtra(reply.bldgStorage);
                    PlayerRecord().extraBldgStorCapacity = reply.extraBldgStorCapacity;
                },
                done);
        case A::eShopAddDeck:
            return Send<RDHPlayerIncrease_Deck_Capacity>(
                *this, GameServer::Player::Increase_Deck_Capacity,
                [](const RDHPlayerIncrease_Deck_Capacity& reply) {
                    // Only the extra capacity is stored here; the player's decks are brought in
                    // line in OnPurchaseReply.
                    PlayerRecord().extraDeckCapacity = reply.extraDeckCapacity;
                },
                done);
        default: return;
    }
}

// Runs for success and failure alike, so the busy sign that UpdateConfirm raised comes down before
// anything else.
void ShopAndBattleTopListController::OnPurchaseReply(bool failed, int result, const std::string& netError) {
    kit::ShowBusy(false);
    if (failed) {
        // The numeric result is always appended, and the network text follows on its own line only
        // when there is one.
        std::string text = GameMessage::Get(Msg::ShopGachaErrorMessage) + std::to_string(result);
        if (!netError.empty()) text += "\n" + netError;
        ShowError(text, eState::eCommonError);
        return;
    }
    if (m_Purchase->answer == A::eShopAddCastle) {
        // Bought towns take the slots from 3 on, after those of the lord's levels: the n-th bought is slot n + 2.
        const int slot = PlayerRecord().extraTownCapacity + 2;
        UserDataManager& user = UserDataManager::Instance();
        // The new town's data starts from an initialised state; a slot beyond the managers that
        // exist is skipped.
        if (slot < user.GetCastleDataManagerCount()) user.GetCastleDataManager(slot).Initialize();
    }
    if (m_Purchase->answer == A::eShopAddDeck) {
        PlayerData().UpdateDeckCapacity();
        m_Modal.End();
        LocalSaveDataManager::Instance().Save(0);
    }
    m_AnswerState = A::eUpdateParam;
    // The success text goes through ShowError as well, because it needs the same wait for
    // dismissal and the same return to eMain.
    ShowError(m_Purchase->success(), eState::eCommonError);
}

// ---- the frame

void ShopAndBattleTopListController::AfterUpdateMain() {
    switch (m_State) {
        case eState::eConfirmAddCastle:
        case eState::eConfirmAddCardLimit:
        case eState::eConfirmAddFriendLimit:
        case eState::eConfirmAddStoreLimit:
        // All five confirm states share one handler, since m_Purchase already says which purchase
        // is meant.
        case eState::eConfirmAddDeckLimit: return UpdateConfirm();
        case eState::eWaitCastleError:
        case eState::eWaitBattleError:
        case eState::eCommonError: return UpdateError();
        // eMain waits for a press and the purchase wait states for the server's reply, so neither
        // has work to do here.
        default: return;
    }
}

void ShopAndBattleTopListController::UpdateError() {
    // The state changes only once the message is gone, so the touch that dismisses it is not also
    // open to the buttons while it is showing.
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

}  // namespace tw
