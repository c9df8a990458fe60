/*
 * Turns a kind of gem purchase into a filled-in confirmation window, and a press on its buttons
 * into an answer. SetupData chooses layout, price and texts from the purchase kind, using the
 * session's costs, the level table, the player's record and the expedition, mission and town data.
 * OnClickButton then stores the answer in m_AnswerState, which the opening screen polls or gets
 * through PurchaseAgreed. Opening and closing both clear that answer, so it has to be taken while
 * the window stands open. No gems are spent here: the price is shown and compared, and buying is
 * left to the caller.
 */
#include "game/shop/UseGemConfirmWindow.h"
#include "game/core/screens/TownScreen.h"

#include <fmt/format.h>

#include "game/core/screens/LobbyScreens.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "game/ui/ScreenKit.h"
#include "messages/gems.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eDispState = UseGemConfirmWindow::eDispState;
using eKeyword = GameMessage::eKeyword;

constexpr Color kShortColor{1, 0, 0, 1};

// Falls back to a blank static row when the level table has no row for the player's level, so
// callers get a valid reference and need no null check.
const LevelRow& LordLevel() {
    static const LevelRow kNone{};
    const auto row = LevelParam::Get(UserDataManager::Instance().GetPlayerDataManager().level);
    return row ? *row : kNone;
}

// The player record may not be there yet; a blank static one then takes its place, as in
// LordLevel.
const RDHTypes::Player& PlayerRecord() {
    static const RDHTypes::Player kNone{};
    const auto& record = GlobalData::GetInstance().playerGet;
    return record ? *record : kNone;
}

std::string Number(int64_t value) {
    return std::to_string(value);
}

int StorageCapacity() {
    return UserDataManager::Instance().GetBuildingStoreManager().GetCapacity();
}

// Empty when the table has no such expedition, which leaves a gap in the text instead of failing.
std::string SearchName(int searchID) {
    const auto row = SearchParam::Get(searchID);
    return row ? row->m_Name : std::string();
}

/// The text of a challenge purchase: what it adds and where the mission's count stands, for the expedition that the
/// player has chosen.
std::string ChallengeText() {
    const SearchManager& searches = UserDataManager::Instance().GetSearchManager();
    const auto& selected = searches.GetSelectedData();
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    const auto battle = BattleTableScreen::Instance ? BattleTableScreen::Instance->selectedData() : nullptr;
    // A battle chosen on the battle table takes precedence over a selected expedition. With
    // neither, the mission is null, the row lookup is skipped and the text comes back empty.
    const MissionManager::Record mission = battle     ? missions.GetLimitChallengeMissionDataOfBattle(battle->battle_id)
                                           : selected ? missions.GetLimitChallengeMissionDataOfSearch(selected->m_eID)
                                                      : nullptr;
    const auto row = mission ? MissionParam::Get(mission->GetID()) : nullptr;
    if (!row) return {};
    const int limit = row->m_LimitChallengeNum;
    // The pattern is a game message known only at run time, hence fmt::runtime: its placeholders
    // are not checked at compile time and must fit these four arguments in this order. The first
    // is capped by the mission's limit: if the session offers 5 more challenges and the limit is
    // 3, the text says 3.
    return fmt::format(fmt::runtime(GameMessage::Get(Msg::ConfirmLimitChallengeNum)),
                       std::min(GlobalData::GetInstance().GetIncreaseChallengeNum(), limit),
                       mission->GetData(MissionParam::e_IncreaseNum),
                       mission->GetData(MissionParam::e_LimitChallengeNum), limit);
}

}  // namespace

/// Where the window's parts stand for one kind of purchase.
struct UseGemConfirmWindow::Layout {
    // LayoutOf fills these fields by position and all share one type, so reordering them still
    // compiles but puts parts in the wrong place. Keep this order and the three tables in step.
    Vector3 windowPos;
    Vector3 windowScale;
    Vector3 headerPos;
    Vector3 headerSize;
    Vector3 titlePos;
    Vector3 closePos;
    Vector3 subTitlePos;
    Vector3 buttonPos;
};

// The tables are static, so the returned reference outlives the call. Any kind without a case of
// its own gets the default layout.
const UseGemConfirmWindow::Layout& UseGemConfirmWindow::LayoutOf(eDispState state) {
    static constexpr Layout kDefault{DEFAULT_WINDOW_POS,   DEFAULT_WINDOW_SCALE, DEFAULT_HEADER_POS,
                                     DEFAULT_HEADER_SIZE,  DEFAULT_TITLE_POS,    DEFAULT_CLOSE_POS,
                                     DEFAULT_SUBTITLE_POS, DEFAULT_BUTTON_POS};
    // Differs from the default in window position and scale alone. Measured from the window's
    // centre, the top edge stays at 170 (0 + 340/2 and -30 + 400/2), so the header still fits,
    // while the bottom edge drops from -170 to -230 to make room for the extra buttons.
    static constexpr Layout kSearch{SEARCH_WINDOW_POS, SEARCH_WINDOW_SCALE, DEFAULT_HEADER_POS,   DEFAULT_HEADER_SIZE,
                                    DEFAULT_TITLE_POS, DEFAULT_CLOSE_POS,   DEFAULT_SUBTITLE_POS, DEFAULT_BUTTON_POS};
    // The header moves up with the larger window: half of 420 is 210, which is also the header's
    // centre of 178 plus half its height of 64.
    static constexpr Layout kContinue{CONTINUE_WINDOW_POS,   CONTINUE_WINDOW_SCALE, CONTINUE_HEADER_POS,
                                      CONTINUE_HEADER_SIZE,  CONTINUE_TITLE_POS,    CONTINUE_CLOSE_POS,
                                      CONTINUE_SUBTITLE_POS, CONTINUE_BUTTON_POS};
    switch (state) {
        case eDispState::eSearchRevive: return kSearch;
        case eDispState::eBattleContinue: return kContinue;
        default: return kDefault;
    }
}

DEFINE_COMPONENT(UseGemConfirmWindow) {
    // The methods below use these parts without null checks, so the window needs every one of
    // them.
    BINDS(m_LabelSubTitle, m_LabelText, m_TextCost, m_TextCostYes, m_TouchBlocker, m_Header, m_SpriteHeader,
          m_SpriteTitle, m_ButtonOk, m_ButtonYes, m_ButtonNo, m_SpriteWindow, m_ButtonClose, m_ButtonReward,
          m_TextReward);
    HANDLERS(OnClickButton);
}

// PurchaseAgreed dereferences Instance, so this has to have run before a screen asks for an
// answer.
void UseGemConfirmWindow::Awake() {
    Instance = this;
}

// Has three results: nullopt while there is no answer to act on, true for yes, false for close.
// Callers must tell nullopt from false, since the first means to ask again later and the second
// ends the purchase.
std::optional<bool> UseGemConfirmWindow::PurchaseAgreed(ScreenModal& modal) {
    const auto answer = modal.Answer(*Instance, &UseGemConfirmWindow::GetPurchaseAnswer, {eAnswerState::eYes});
    if (!answer) return std::nullopt;
    return *answer == eAnswerState::eYes;
}

int UseGemConfirmWindow::PriceOf(eDispState state) {
    const GlobalData& session = GlobalData::GetInstance();
    switch (state) {
        case eDispState::eFriendLimitInclease: return session.GetFriendExtraCost();
        case eDispState::eCardLimitInclease: return session.GetCommanderExtraCost();
        case eDispState::eCastleLimitInclease: return session.GetTownExtraCost();
        case eDispState::eBuildingStoreLimitInclease:
        case eDispState::eBuildingStoreLimitIncleaseForTown: return session.GetBuildingStorageCost();
        case eDispState::eChangeCorps: return session.GetCorpsChangeCost();
        case eDispState::eSearchShortening: return session.GetSearchSkipCost();
        case eDispState::eSearchRevive: return session.GetSearchContinueCost();
        case eDispState::eBuildingStoreLimitIncleaseMulti:
            // The cost depends on the range selected on the town screen; without that screen there
            // is no selection and the price is 0.
            return TownScreen::Instance ? TownScreen::Instance->GetRangeSelectStoreCost() : 0;
        case eDispState::eDeckLimitInclease: return session.GetAddDeckCost();
        case eDispState::eBattleContinue: return session.GetBattleContinueCost();
        case eDispState::eChallengeLimitIncrease: return session.GetIncreaseChallengeNumCost();
    }
    // Reached only by a value outside the enumerators, since each of them returns above. Leaving
    // out a default case lets the compiler warn when a new kind has no price.
    return 0;
}

// The range check relies on eChallengeLimitIncrease being the last enumerator; a kind added after
// it would be turned away here until the check is moved.
void UseGemConfirmWindow::SetupData(eDispState state) {
    if (static_cast<int>(state) < 0 || state > eDispState::eChallengeLimitIncrease) return;
    const bool search = state == eDispState::eSearchRevive;
    ApplyLayout(LayoutOf(state), search);
    if (search) m_TextReward->SetText(GameMessage::Get(Msg::SearchText_Reward_Confirm_Btn));
    // Must come before FillTexts and ShowPrice: the revive and continue texts print m_UseRyoNum
    // and would otherwise quote the price of the previous purchase.
    m_UseRyoNum = PriceOf(state);
    FillTexts(state);
    ShowPrice();
}

// The one window serves all purchases in turn, so every part is set on each call, the hidden ones
// too; anything skipped would keep the state of the last purchase. A revived expedition gets yes,
// no and reward, the others OK and close.
void UseGemConfirmWindow::ApplyLayout(const Layout& layout, bool search) {
    m_ButtonOk->SetActive(!search);
    m_ButtonClose->SetActive(!search);
    m_ButtonYes->SetActive(search);
    m_ButtonNo->SetActive(search);
    m_ButtonReward->SetActive(search);
    m_SpriteWindow->Object()->SetLocalPosition(layout.windowPos);
    // The sprites take their size from the local scale, so a scale of 520 by 340 is the window's
    // width and height.
    m_SpriteWindow->Object()->SetLocalScale(layout.windowScale);
    m_Header->SetLocalPosition(layout.headerPos);
    m_SpriteHeader->Object()->SetLocalScale(layout.headerSize);
    m_SpriteTitle->Object()->SetLocalPosition(layout.titlePos);
    m_ButtonClose->SetLocalPosition(layout.closePos);
    m_LabelSubTitle->Object()->SetLocalPosition(layout.subTitlePos);
    m_ButtonOk->SetLocalPosition(layout.buttonPos);
}

// Gives each purchase kind its subtitle, its message and the keyword values that the message
// expects. Capacities are the level's base plus the slots bought so far: a level allowing 30
// friends and 5 extra slots show 35 as NUM2, next to the slots this purchase adds as NUM1.
void UseGemConfirmWindow::FillTexts(eDispState state) {
    const LevelRow& level = LordLevel();
    const RDHTypes::Player& player = PlayerRecord();
    const GlobalData& session = GlobalData::GetInstance();
    const auto fill = [&](GameMessage::eID subTitle, GameMessage::eID text,
                          std::initializer_list<std::pair<eKeyword, std::string>> keywords) {
        m_LabelSubTitle->SetText(GameMessage::Get(subTitle));
        m_LabelText->SetText(GameMessage::Get(text, keywords));
    };
    switch (state) {
        case eDispState::eFriendLimitInclease:
            return fill(Msg::UseGemText_Friend_SubTitle, Msg::UseGemText_Friend_Text,
                        {{eKeyword::NUM1, Number(session.GetFriendExtraAddNum())},
                         {eKeyword::NUM2, Number(level.friend_num + player.extraFriendCapacity)}});
        case eDispState::eCardLimitInclease:
            return fill(Msg::UseGemText_Card_SubTitle, Msg::UseGemText_Card_Text,
                        {{eKeyword::NUM1, Number(session.GetCommanderExtraAddNum())},
                         {eKeyword::NUM2, Number(level.commander_max + player.extraCommanderCapacity)}});
        case eDispState::eCastleLimitInclease:
            // This message takes a single number, the current town capacity; the session's amount
            // to add is not passed.
            return fill(Msg::UseGemText_Castle_SubTitle, Msg::UseGemText_Castle_Text,
                        {{eKeyword::NUM1, Number(level.town_num + player.extraTownCapacity)}});
        case eDispState::eBuildingStoreLimitInclease:
            return fill(Msg::UseGemText_Store_Shop_SubTitle, Msg::UseGemText_Store_Shop_Text,
                        {{eKeyword::NUM1, Number(session.GetBuildingStorageAddNum())},
                         {eKeyword::NUM2, Number(StorageCapacity())}});
        case eDispState::eBuildingStoreLimitIncleaseForTown:
            return fill(Msg::UseGemText_Store_Castle_SubTitle, Msg::UseGemText_Store_Castle_Text,
                        {{eKeyword::NUM1, Number(session.GetBuildingStorageAddNum())},
                         {eKeyword::NUM2, Number(StorageCapacity())}});
        case eDispState::eChangeCorps: return fill(Msg::CorpsSelectConfirmSubTitle, Msg::CorpsSelectConfirmText, {});
        case eDispState::eSearchShortening: {
            // Shortening names the expedition now selected, which may be absent and then leaves
            // the name empty. The revive case below uses the reward's expedition instead, which
            // need not be the selected one.
            const auto& selected = UserDataManager::Instance().GetSearchManager().GetSelectedData();
            return fill(Msg::SearchText_Shortening_SubTitle, Msg::SearchText_Shortening_Text,
                        {{eKeyword::STR1, selected ? SearchName(selected->m_eID) : std::string()}});
        }
        case eDispState::eSearchRevive:
            return fill(
                Msg::SearchText_Failed_Revive_Confirm_SubTitle, Msg::SearchText_Failed_Revive_Confirm_Text,
                {{eKeyword::STR1, SearchName(UserDataManager::Instance().GetSearchManager().GetRewardSearchID())},
                 {eKeyword::STR2, Number(m_UseRyoNum)}});
        case eDispState::eBuildingStoreLimitIncleaseMulti: {
            const Ref<TownScreen> town = TownScreen::Instance;
            // NUM1 is the capacity now and NUM2 the capacity after the purchase. Without the town
            // screen both show the present capacity, matching the price of 0 from PriceOf.
            return fill(Msg::UseGemText_Store_Multi_SubTitle, Msg::UseGemText_Store_Multi_Text,
                        {{eKeyword::NUM1, Number(StorageCapacity())},
                         {eKeyword::NUM2, Number(town ? town->GetNextStoreCapacity() : StorageCapacity())}});
        }
        case eDispState::eDeckLimitInclease:
            return fill(Msg::UseGemText_Deck_SubTitle, Msg::UseGemText_Deck_Text,
                        {{eKeyword::NUM1, Number(session.GetDeckNum())}});
        case eDispState::eBattleContinue:
            return fill(Msg::UseGemText_Continue_SubTitle, Msg::UseGemText_Continue_Text,
                        {{eKeyword::NUM1, Number(m_UseRyoNum)}});
        case eDispState::eChallengeLimitIncrease:
            // Set directly because ChallengeText returns a finished text, built with positional
            // arguments instead of the keywords that fill passes on.
            m_LabelSubTitle->SetText(GameMessage::Get(Msg::UseGemText_Continue_SubTitle));
            m_LabelText->SetText(ChallengeText());
            return;
    }
}

// Both price labels are filled, whichever button is showing. The comparison is strict: at a price
// of 100, a player with 99 gems sees red and one with exactly 100 sees white. White is set
// explicitly because the labels may still be red from an earlier purchase.
void UseGemConfirmWindow::ShowPrice() {
    const bool short_ = UserDataManager::Instance().GetPlayerDataManager().ryo < m_UseRyoNum;
    for (const Ref<Label>& label : {m_TextCost, m_TextCostYes}) {
        label->SetText(Number(m_UseRyoNum));
        label->SetColor(short_ ? kShortColor : Color::White());
    }
}

// Buttons are told apart by their scene object names, so renaming one in the scene breaks it here.
// Presses count only while the window is fully open; an unknown name leaves the answer as it was,
// and a later press before closing replaces an earlier one.
void UseGemConfirmWindow::OnClickButton(Ref<SceneObject> button) {
    if (GetWindowState() != eWindowState::eOpen || !button) return;
    const std::string& name = button->Name();
    if (name == "ButtonOk" || name == "ButtonYes") {
        m_AnswerState = eAnswerState::eYes;
    } else if (name == "ButtonClose" || name == "ButtonNo") {
        m_AnswerState = eAnswerState::eClose;
    } else if (name == "ButtonReward") {
        m_AnswerState = eAnswerState::eReward;
    }
}

// Clears the last answer first, so that a caller polling right after opening does not take it for
// a new one.
void UseGemConfirmWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    m_TouchBlocker->SetActive(true);
}

void UseGemConfirmWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
}

// The blocker is lifted here and not in BeforeClose, so touches stay blocked until the window has
// finished closing.
void UseGemConfirmWindow::JustClose() {
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw
