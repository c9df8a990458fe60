// Drawing the deck pages: the slots, the five values and the cost, the skill panel and its tabs, the gear panel, the
// mode tabs, the page dots and the blocker over a deck that is away.
#include <array>

#include "base/Lists.h"
#include "game/api/records/Battle.h"
#include "game/cards/UnitEditGearListController.h"
#include "game/cards/UnitEditIconGearListButtonController.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/deck/UnitEditManager.h"
#include "game/cards/deck/UnitEditPageObject.h"
#include "game/cards/detail/UnitStatusInfoWindow.h"
#include "game/cards/skill/SkillDetailWindow.h"
#include "game/cards/skill/SkillIconLoader.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/gear/GearExtraAbilityDispController.h"
#include "game/gear/GearUtil.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GearParam.h"
#include "game/master/LevelParam.h"
#include "game/rules/BattleUtil.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

// The chosen tab differs between the two tab rows, "tab02" for the mode tabs and "tab01" for the
// skill tabs, while the tab that is not chosen uses SPRITENAME_TAB_BLACK in both rows.
constexpr const char* SPRITENAME_TAB_YELLOW = "UI_main_window_menu_tab02";
constexpr const char* SPRITENAME_TAB_BLACK = "UI_main_window_menu_tab03";
constexpr const char* SPRITENAME_SKILLTAB_YELLOW = "UI_main_window_menu_tab01";
constexpr const char* PAGEON_TEXTURENAME = "UI_main_window_page_00";
constexpr const char* PAGEOFF_TEXTURENAME = "UI_main_window_page_01";
constexpr const char* TEXTURE_NAME_FRAME_NORMAL = "UI_icon_select_bg_01";
constexpr const char* TEXTURE_NAME_FRAME_LIMIT_BREAK = "UI_icon_select_bg_02";
constexpr const char* TEXTURE_NAME_FRAME_PREMIUM_LIMIT_BRAKE = "UI_icon_select_bg_03";
constexpr const char* TEXTURE_NAME_FRAME_S_PREMIUM_LIMIT_BREAK = "UI_icon_select_bg_04";
constexpr const char* kNoSkill = "なし";
constexpr const char* kNoGearValue = "--";
// Distance between the centres of neighbouring page dots; updatePageIndicater also takes half of
// it to centre an even number of dots.
constexpr float PAGE_SPRITE_WIDTH = 20;
/// Where the gear panel's effect text starts, with gear and without.
constexpr Vector3 kGearEffectAt{-210, -36, 0};
constexpr Vector3 kNoGearEffectAt{0, -40, 0};
// Resetting, playing and ending the skill flash must name the same group, or one call would act on
// other tweens of the object than the next.
constexpr int kSkillFlashGroup = 60;
/// The level at which a battle with the level-30 rule counts every card.
constexpr int kRegulationLevel = 30;
// A tab's label is drawn at its plate's depth plus one, so the mode tabs use 42 and 43 when
// chosen, 39 and 40 otherwise. Keep that gap when changing these numbers.
constexpr int kChosenModeTabDepth = 42, kOtherModeTabDepth = 39;
constexpr int kChosenSkillTabDepth = 65, kOtherSkillTabDepth = 64;
/// Above SSR a leader may use its second skill without arousal.
constexpr int kSecondSkillRarity = CardParam::eRarity_SSR;

const Color kWhite{1, 1, 1, 1};
const Color kGreen{0.55f, 0.95f, 0.45f, 1};
const Color MAX_SKILLLV_COLOR{1, 1, 0, 1};
const Color kCostYellow{1, 0.88f, 0.3f, 1};
const Color kCostRed{1, 0.3f, 0.25f, 1};
const Color LABELCOLOR_UP{0.45f, 0.85f, 1, 1};
const Color LABELCOLOR_DOWN{1, 0.4f, 0.35f, 1};
const Color SELECTED_TABTEXT_COLOR{1, 0.96f, 0.84f, 1};
const Color NOSELECTED_TABTEXT_COLOR{0.7f, 0.66f, 0.6f, 1};

// Just the sign of the trend matters; 0 means unchanged and stays white.
Color TrendColour(int trend) {
    return trend > 0 ? LABELCOLOR_UP : trend < 0 ? LABELCOLOR_DOWN : kWhite;
}

// For amounts that are added, where 0 is neutral. Multipliers are neutral at 1 and go through
// TrendColour instead.
Color GearColour(float value) {
    return value > 0 ? LABELCOLOR_UP : value < 0 ? LABELCOLOR_DOWN : kWhite;
}

std::string SkillLabel(const BattleSkillParam::Element& row) {
    return row.m_Name + " Lv." + std::to_string(row.m_Lv);
}

// Tested from the highest tier down, and the first match wins: a leader with limitBreakNum 4 and
// premiumLimitBreakNum 1 gets the premium frame, not the plain limit break one.
const char* FrameOf(const CardData& leader) {
    if (leader.superpremiumLimitBreakNum >= 1) return TEXTURE_NAME_FRAME_S_PREMIUM_LIMIT_BREAK;
    if (leader.premiumLimitBreakNum >= 1) return TEXTURE_NAME_FRAME_PREMIUM_LIMIT_BRAKE;
    if (leader.limitBreakNum >= 1) return TEXTURE_NAME_FRAME_LIMIT_BREAK;
    return TEXTURE_NAME_FRAME_NORMAL;
}

}  // namespace

// Outside a battle entry, or with an entry that has no regulation, the answer is false and cards
// are shown at their own level.
bool UnitEditManager::IsLevel30() const {
    const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    return entry && entry->regulation && entry->regulation->is30;
}

// Under the level-30 rule a page is shown with copies worked out at level 30; the deck keeps the cards themselves.
UnitEditDecks::Page UnitEditManager::DisplayCards(const UnitEditDecks::Page& page) const {
    if (!IsLevel30()) return page;
    // Copying the page copies the pointers, so at this point both pages still share the same
    // CardData objects.
    UnitEditDecks::Page copies = page;
    // The loop variable is a reference, so assigning to it replaces the pointer in the copied
    // page. Empty slots, cards with ID 0 and reinforcing cards are passed through as they are.
    for (CardPtr& card : copies) {
        if (!card || card->cardID == 0 || card->isForReinforcing()) continue;
        // The card must be cloned before it is recalculated; calling CalcParameterByLevel on the
        // shared object would turn the deck's own card into a level 30 one.
        card = std::make_shared<CardData>(*card);
        card->CalcParameterByLevel(kRegulationLevel);
    }
    return copies;
}

// The commanders that the battle being prepared favours, by the battle's kind.
UnitEditStrength::Specials UnitEditManager::SpecialsOf(const UnitEditDecks::Page& page) const {
    // Value-initialised, so a slot whose card is not favoured, or for which no branch below
    // applies, keeps the empty default.
    UnitEditStrength::Specials specials{};
    const GlobalData& session = GlobalData::GetInstance();
    const auto& entry = session.tempBattleEntryInfo;
    // 0 stands for "no particular battle", which covers a null entry and a null regulation alike.
    // A value other than 0 therefore proves that both pointers are set, and the branches below
    // dereference them without testing again.
    const int battleID = entry && entry->regulation ? entry->regulation->battle_id : 0;
    for (size_t slot = 0; slot < page.size() && slot < specials.size(); ++slot) {
        const CardPtr& card = page[slot];
        if (!card || !Contains(session.m_SPBushoList, card->cardID)) continue;
        // Without a particular battle the card is looked up against the whole list of CPU battle
        // IDs; with one, just against that battle. A battle that is not against the CPU gives a
        // result only when its rb_id is at least 1.
        if (battleID == 0) {
            specials[slot] = cpu_special_busho::Get(session.m_CPUBattleIDList, card->cardID);
        } else if (entry->vsCPU) {
            specials[slot] = cpu_special_busho::Get(std::vector<int>{battleID}, card->cardID);
        } else if (entry->regulation->rb_id >= 1) {
            specials[slot] = cpu_special_busho::GetWTBElem(card->cardID);
        }
    }
    return specials;
}

// A null leader or a card without a master row gives false, as does a negative second skill ID.
// Rarity above SSR is enough by itself; at SSR or below the leader must have arousal 1.
bool UnitEditManager::IsSecondSkillOpen(const CardPtr& leader) const {
    const CardParam::Ptr row = leader ? leader->Param() : nullptr;
    return row && row->m_BattleSkill2 >= 0 && (row->m_Rarity > kSecondSkillRarity || leader->arousal == 1);
}

// Redraws the page in the middle and then its two neighbours, which wait off to the sides for a
// swipe. The flash is allowed for the middle page alone, so a neighbour's skill going up a level
// plays nothing.
void UnitEditManager::UpdateUnitsDisp(bool bPlaySkillTween) {
    const int current = m_Decks.GetCurrentPage();
    m_bWaitIcons = !SmallIconLoader::GetInstance().IsCreatedAtlasAll();
    UpdateUnitsDisp(kCenterObject, current, bPlaySkillTween);
    // Another player's deck is shown as one page, so both neighbours are hidden and the rest of
    // the method, including the gear list sort, is skipped.
    m_UnitObjectArray[0]->Object()->SetActive(!IsFriend());
    m_UnitObjectArray[2]->Object()->SetActive(!IsFriend());
    if (IsFriend()) return;
    UpdateUnitsDisp(0, m_Decks.PageAt(-1), false);
    UpdateUnitsDisp(2, m_Decks.PageAt(1), false);
    // Lowering green and blue together while red stays at 1 tints the cost and unit backs reddish
    // in gear mode: {1, 0.78, 0.78, 1} against plain white in commander mode.
    const float a = m_eSelectButton == SelectButton::eGearSelect ? 0.78f : 1;
    for (const Ref<Sprite>& back : {m_SpriteCostBG, m_SpriteUnitBack}) {
        if (back) back->SetColor({1, a, a, 1});
    }
    m_IconListGear->Sort(m_SortGearState, true);
}

// Draws one deck page into one page object. The strength is worked out once, and its results feed
// the icons, the five values, the cost and, through the intelligence value, the skill panel.
// objIdx picks the object and pageNum the deck page; an objIdx out of range throws from at().
void UnitEditManager::UpdateUnitsDisp(int objIdx, int pageNum, bool bPlaySkillTween) {
    UnitEditPageObject& object = *m_UnitObjectArray.at(objIdx);
    const UnitEditDecks::Page& page = m_Decks.GetPage(pageNum);
    const GearPtr gear = m_Decks.GetGear(pageNum);
    const UnitEditDecks::Page shown = DisplayCards(page);
    const CitySkillParam_Battle::Ptr lordSkill = UnitEditStrength::LordBattleSkill();
    // Calculated from the display copies, so under the level-30 rule the values agree with the
    // cards shown in the slots.
    const UnitEditStrength strength = UnitEditStrength::Calc(
        shown, gear, GlobalData::GetInstance().GetSameFollowerCoef(), lordSkill.get(), SpecialsOf(shown));

    // Bounded by the slot count and by the icons the page object has; a page with fewer cards than
    // slots gives null for the remainder.
    for (int slot = 0; slot < UnitEditDecks::kSlotNum && slot < std::ssize(object.m_UnitDispArray); ++slot) {
        UnitEditIconListButtonController& icon = *object.m_UnitDispArray[slot];
        const CardPtr card = slot < std::ssize(shown) ? shown[slot] : nullptr;
        // Another player's cards are not the player's own and carry no management id.
        const bool filled = UnitEditDecks::IsFilled(card) || (IsFriend() && card && card->cardID > 0);
        icon.UpdateData(filled ? card : nullptr);
        icon.SetActiveDisp(true);
        icon.SetJobIconTween(strength.jobBlink[slot]);
        // The leader has no "same" icon, so the array starts at the first follower: slot 1 uses
        // entry 0, slot 2 entry 1.
        if (slot > 0 && slot - 1 < std::ssize(object.m_SameIcon)) {
            object.m_SameIcon[slot - 1]->SetActive(strength.same[slot]);
        }
    }
    // There is one name label for the screen, not one per page object, so it takes the current
    // page's name even while a neighbour is being drawn.
    m_labelUnitName->SetPlainText(BattleUnitUtil::GetUnitName(m_Decks.GetCurrentPage()));

    for (int k = 0; k < UnitEditStrength::kValueNum; ++k) {
        object.m_LabelValues[k]->SetColor(TrendColour(strength.trend[k]));
        object.m_LabelValues[k]->SetPlainText(std::to_string(strength.value[k]));
    }

    ShowGearValues(object, gear);
    if (object.m_ExtraAbilityDispController) object.m_ExtraAbilityDispController->UpdateDisp(gear, false);

    // The cost label is shared too, so a neighbour must not write to it. A cost equal to the limit
    // is still allowed: 20 of 20 shows yellow, 21 of 20 shows red.
    if (objIdx == kCenterObject) {
        const int costMax = CostMax();
        m_LabelCost->SetPlainText(std::to_string(strength.cost) + "/" + std::to_string(costMax));
        m_LabelCost->SetColor(strength.cost <= costMax ? kCostYellow : kCostRed);
    }
    // Needs the finished strength, since the intelligence decides the level at which the leader's
    // battle skill is shown.
    updateSkillDisp(objIdx, pageNum, bPlaySkillTween, strength.value[UnitEditStrength::kIntelligence]);
    updateSelectDisp(objIdx, pageNum);
}

// Fills the gear panel's values, level and effect text, or puts dashes in their place when no
// master row is found. The gear pointer is dereferenced for its level just in the branch where a
// row was found.
void UnitEditManager::ShowGearValues(UnitEditPageObject& object, const GearPtr& gear) {
    if (const GearParam::Ptr row = GearParam::Get(gear)) {
        using Stat = GearParam::eStat;
        // The position in this list is also the index of the label, so its order must stay in step
        // with the order of the first four gear labels.
        constexpr std::array stats{Stat::Strength, Stat::Attack, Stat::Defence, Stat::Intelligence};
        for (size_t k = 0; k < stats.size(); ++k) {
            object.m_LabelGearValues[k]->SetPlainText(GearParam::GetAddValueText(row, stats[k], "倍"));
            // A multiplier below 1 lowers the value, however much above 0 it is.
            object.m_LabelGearValues[k]->SetColor(TrendColour(GearUtil::GetAddValueTrend(row, stats[k])));
        }
        // Agility is an amount added, not a multiplier, so it stands outside the loop, is printed
        // as it is without "倍", and is coloured by whether it lies above or below 0.
        object.m_LabelGearValues[UnitEditStrength::kAgility]->SetPlainText(std::to_string(row->m_Agility_fix));
        object.m_LabelGearValues[UnitEditStrength::kAgility]->SetColor(
            GearColour(static_cast<float>(row->m_Agility_fix)));
        object.m_LabelGearLevelText->SetPlainText("Lv." + std::to_string(gear->level));
        // The effect reads from the left beside the extra abilities; the dashes of no gear stand in the middle.
        object.m_LabelGearExplainText->SetPivot(Pivot::TopLeft);
        object.m_LabelGearExplainText->Object()->SetLocalPosition(kGearEffectAt);
        object.m_LabelGearExplainText->SetPlainText(row->m_Desc_effect);
    } else {
        // Runs over the whole label array, so the agility label is reset along with the four
        // multipliers.
        for (const Ref<Label>& label : object.m_LabelGearValues) {
            label->SetPlainText(kNoGearValue);
            label->SetColor(kWhite);
        }
        object.m_LabelGearLevelText->SetPlainText(kNoGearValue);
        object.m_LabelGearExplainText->SetPivot(Pivot::Top);
        object.m_LabelGearExplainText->Object()->SetLocalPosition(kNoGearEffectAt);
        object.m_LabelGearExplainText->SetPlainText(kNoGearValue);
    }
}

// Clears the panel when the slot has no usable leader, and otherwise hands over to
// updateSkillDispBattleSkill, which relies on the leader and its row having been checked here.
void UnitEditManager::updateSkillDisp(int objIdx, int pageNum, bool bPlaySkillTween, int inteligence) {
    UnitEditPageObject& object = *m_UnitObjectArray.at(objIdx);
    const CardPtr leader = m_Decks.GetLeader(pageNum);
    const CardParam::Ptr row = UnitEditDecks::IsFilled(leader) ? leader->Param() : nullptr;
    if (!row) {
        ForceEndTween(object.m_ObjSkillFlash, kSkillFlashGroup);
        object.m_LabelBattleSkill->SetPlainText("");
        object.m_LabelSkillExplain->SetPlainText("");
        object.m_LabelBattleSkill->SetColor(kGreen);
        object.m_ButtonBattleSkill->SetAvailable(false);
        object.m_SpriteGeneralFrame->SetSpriteName(TEXTURE_NAME_FRAME_NORMAL);
        // Keeps no value from the leader that was removed: the next leader's skill level is
        // compared with the level it would have at intelligence 0 when deciding on a flash.
        object.currentIntelligence = 0;
        object.m_TabSkill[1]->SetActive(false);
        return;
    }
    updateSkillDispBattleSkill(objIdx, pageNum, bPlaySkillTween, inteligence);
}

// Draws the first skill at the level its intelligence gives, then lets ChangeTab apply the chosen
// tab if this is the current page. The leader and its row are used without a null test, so call it
// through updateSkillDisp.
void UnitEditManager::updateSkillDispBattleSkill(int objIdx, int pageNum, bool bPlaySkillTween, int inteligence) {
    UnitEditPageObject& object = *m_UnitObjectArray.at(objIdx);
    const CardPtr leader = m_Decks.GetLeader(pageNum);
    const CardParam::Ptr row = leader->Param();
    const bool second = IsSecondSkillOpen(leader);
    object.m_TabSkill[1]->SetActive(second);
    // Must be read before currentIntelligence is overwritten below. Both lookups use the present
    // leader's skill, so what is compared is the old and new intelligence, not the old and new
    // skill.
    const auto before = BattleSkillParam::GetByIntelligence(row->m_BattleSkill1, object.currentIntelligence);
    const auto now = BattleSkillParam::GetByIntelligence(row->m_BattleSkill1, inteligence);
    if (now) {
        object.m_LabelBattleSkill->SetPlainText(SkillLabel(*now));
        object.m_LabelBattleSkill->SetColor(now->m_Lv == now->m_LvMax ? MAX_SKILLLV_COLOR : kGreen);
        // Flashes just on a rise: going from level 2 to level 3 plays it, while staying at 3 or
        // falling back to 2 does not.
        if (bPlaySkillTween && before && before->m_Lv < now->m_Lv) {
            // Resetting first makes the flash start from its beginning even if an earlier one has
            // not finished.
            ResetTween(object.m_ObjSkillFlash, true, kSkillFlashGroup);
            PlayTween(object.m_ObjSkillFlash, true, kSkillFlashGroup);
        }
        object.m_LabelSkillExplain->SetPlainText(now->m_Explanation);
        object.m_ButtonBattleSkill->SetAvailable(true);
    } else {
        ForceEndTween(object.m_ObjSkillFlash, kSkillFlashGroup);
        object.m_LabelBattleSkill->SetPlainText(kNoSkill);
        object.m_LabelBattleSkill->SetColor(kGreen);
        object.m_LabelSkillExplain->SetPlainText("");
        object.m_ButtonBattleSkill->SetAvailable(false);
    }
    object.m_SpriteGeneralFrame->SetSpriteName(FrameOf(*leader));
    // Has to be stored before ChangeTab runs, because ChangeTab and OpenSkillDetail look up the
    // skill level from this field.
    object.currentIntelligence = inteligence;
    // ChangeTab redraws the skill panel of each page object, so it is run for the current page and
    // not again for a neighbour.
    if (pageNum != m_Decks.GetCurrentPage()) return;
    // If the new leader has no open second skill, the choice itself falls back to the first tab,
    // and it stays there when a later leader does have one.
    if (m_SelectSkill == eSkillTab::BattleSkill2 && !second) m_SelectSkill = eSkillTab::BattleSkill1;
    ChangeTab(m_SelectSkill);
}

// Shows the given skill on the page objects and restyles their tabs. It does not store the choice;
// the click handlers do that after calling it.
void UnitEditManager::ChangeTab(eSkillTab tab) {
    for (int objIdx = 0; objIdx < kPageObjectNum; ++objIdx) {
        UnitEditPageObject& object = *m_UnitObjectArray[objIdx];
        // Object indices become page offsets around the centre: the object just before it shows
        // PageAt(-1), the one just after it PageAt(1).
        const int page = objIdx == kCenterObject ? m_Decks.GetCurrentPage() : m_Decks.PageAt(objIdx - kCenterObject);
        const CardPtr leader = m_Decks.GetLeader(page);
        const CardParam::Ptr row = leader ? leader->Param() : nullptr;
        // Decided per page, so a neighbour whose leader cannot use a second skill shows its first
        // skill and first tab, even when the second was asked for.
        int chosen = 0;
        if (!row) {
            object.m_LabelBattleSkill->SetPlainText(kNoSkill);
            object.m_LabelSkillExplain->SetPlainText("");
        } else {
            BattleSkillParam::Ptr shown;
            if (tab == eSkillTab::BattleSkill2) {
                shown = BattleSkillParam::GetByIntelligence(row->m_BattleSkill2, object.currentIntelligence);
                if (shown && (leader->arousal == 1 || row->m_Rarity > kSecondSkillRarity)) {
                    chosen = 1;
                } else {
                    shown = nullptr;
                }
            }
            // Reached with null when the first tab was asked for, when the second skill has no row
            // at this intelligence, or when the leader may not use it.
            if (!shown) shown = BattleSkillParam::GetByIntelligence(row->m_BattleSkill1, object.currentIntelligence);
            object.m_LabelBattleSkill->SetPlainText(shown ? SkillLabel(*shown) : kNoSkill);
            object.m_LabelSkillExplain->SetPlainText(shown ? shown->m_Explanation : "");
        }
        for (int t = 0; t < 2; ++t) {
            SceneObject& tabObject = *object.m_TabSkill[t];
            const bool isChosen = t == chosen;
            if (const auto button = tabObject.GetComponent<Button>()) {
                // The chosen tab cannot be touched again. The other one is made touchable just
                // when the leader has a second skill ID above 0; otherwise its button is left in
                // the state it had.
                if (isChosen || (row && row->m_BattleSkill2 > 0)) button->SetTouchable(!isChosen);
            }
            if (const auto plate = tabObject.GetComponentInChildren<Sprite>()) {
                plate->SetSpriteName(isChosen ? SPRITENAME_SKILLTAB_YELLOW : SPRITENAME_TAB_BLACK);
                plate->SetDepth(isChosen ? kChosenSkillTabDepth : kOtherSkillTabDepth);
            }
            if (const auto label = tabObject.GetComponentInChildren<Label>()) {
                label->SetColor(isChosen ? SELECTED_TABTEXT_COLOR : NOSELECTED_TABTEXT_COLOR);
                // One above its own plate, so the text is not hidden behind it.
                label->SetDepth((isChosen ? kChosenSkillTabDepth : kOtherSkillTabDepth) + 1);
            }
        }
    }
}

void UnitEditManager::OnClickBattleSkill1Tab() {
    ChangeTab(eSkillTab::BattleSkill1);
    // Remembered so that the next redraw of the current page returns to this tab and the skill
    // button opens the skill being shown.
    m_SelectSkill = eSkillTab::BattleSkill1;
}

void UnitEditManager::OnClickBattleSkill2Tab() {
    ChangeTab(eSkillTab::BattleSkill2);
    m_SelectSkill = eSkillTab::BattleSkill2;
}

void UnitEditManager::OnClickBattleSkillButton1() {
    // This button follows the chosen tab, whereas OnClickBattleSkillButton2 asks for the second
    // skill whatever tab is chosen.
    OpenSkillDetail(m_SelectSkill == eSkillTab::BattleSkill2);
}

void UnitEditManager::OnClickBattleSkillButton2() {
    OpenSkillDetail(true);
}

// The window shows the skill at the level that the page's intelligence gives, and steps through its other levels.
void UnitEditManager::OpenSkillDetail(bool second) {
    // Taps are ignored until the icon atlas has finished loading, and while the screen is in
    // another state than the main one.
    if (m_State != eState::eMain || !m_skillIconAtlas || !SkillDetailWindow::Instance) return;
    const CardPtr leader = m_Decks.GetLeader(m_Decks.GetCurrentPage());
    const CardParam::Ptr row = UnitEditDecks::IsFilled(leader) ? leader->Param() : nullptr;
    if (!row) return;
    // A second skill needs an aroused leader unless the leader is above SSR.
    if (second && row->m_Rarity <= kSecondSkillRarity && leader->arousal < 1) return;
    const int skill = second ? row->m_BattleSkill2 : row->m_BattleSkill1;
    // The value stored by the last draw, so the window opens at the level written on the panel.
    const int intelligence = m_UnitObjectArray[kCenterObject]->currentIntelligence;
    const BattleSkillParam::Ptr shown = BattleSkillParam::GetByIntelligence(skill, intelligence);
    if (!shown) return;
    // The callback tests its reference before using it, as the window may close after this screen
    // has gone. It also restores the main state only from eOpenSkillWindow, so a state set in the
    // meantime is not overwritten.
    SkillDetailWindow::Instance->Open(skill, shown, m_skillIconAtlas, [self = Ref<UnitEditManager>(this)] {
        if (self && self->m_State == eState::eOpenSkillWindow) self->m_State = eState::eMain;
    });
    // The state changes only if the window really opened; otherwise the screen would wait for a
    // close callback with nothing open to send it.
    if (SkillDetailWindow::Instance->GetState() == SkillDetailWindow::State::Open) m_State = eState::eOpenSkillWindow;
}

// Starts the request and returns at once; UpdateSkillIconAtlas must then be called repeatedly to
// pick up the result. With no ticket there is nothing to wait for, and loading stays false.
void UnitEditManager::LoadSkillIconAtlas() {
    m_skillIconTicket = SkillIconLoader::Request();
    m_bSkillIconLoading = m_skillIconTicket != kNoTicket;
}

// Does nothing until the ticket's asset is ready, then takes the atlas once and clears the flag,
// so later calls stop at the first test.
void UnitEditManager::UpdateSkillIconAtlas() {
    if (!m_bSkillIconLoading || !DynamicAssetMaker::Instance->Sync(m_skillIconTicket)) return;
    m_skillIconAtlas = DynamicAssetMaker::Instance->GetAtlas(m_skillIconTicket);
    m_bSkillIconLoading = false;
}

// Gives the asset back and clears the ticket, so a second call does not destroy it again. The
// asset maker is tested because it may already be gone when the screen is torn down.
void UnitEditManager::DestroySkillIconAtlas() {
    if (m_skillIconTicket != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_skillIconTicket);
    }
    m_skillIconTicket = kNoTicket;
    m_skillIconAtlas = nullptr;
    m_bSkillIconLoading = false;
}

// Works as a toggle: a tap closes an open breakdown and opens a closed one.
void UnitEditManager::OnClickStatusInfoButton() {
    if (m_State != eState::eMain || !m_StatusInfoWindow) return;
    using WindowState = CommonWindowController::eWindowState;
    if (m_StatusInfoWindow->GetWindowState() == WindowState::eOpen) {
        m_StatusInfoWindow->Close();
        return;
    }
    // Neither open nor closed means the window is between the two, and the tap is dropped.
    if (m_StatusInfoWindow->GetWindowState() != WindowState::eClose) return;
    const int page = m_Decks.GetCurrentPage();
    m_StatusInfoWindow->Object()->SetActive(true);
    // Receives the display copies, so under the level-30 rule the breakdown is given the same card
    // levels as the page's values.
    m_StatusInfoWindow->UpdateData(*m_UnitObjectArray.at(kCenterObject), DisplayCards(m_Decks.CurrentPage()),
                                   {m_Decks.GetGear(page)}, [self = Ref<UnitEditManager>(this)] {
                                       if (self) self->CallbackCloseStatusInfo();
                                   });
    m_ListModal.Open(*m_StatusInfoWindow);
}

// The breakdown answers nothing: it closes itself and says so.
void UnitEditManager::CallbackCloseStatusInfo() {
    // Ends the modal that OnClickStatusInfoButton opened; without it the list modal would remain
    // open after the window had closed.
    m_ListModal.End();
}

// Switches a page between commander mode and gear mode. The two object arrays and the sort label
// belong to the screen, so they are set again for each page drawn, with the same result.
void UnitEditManager::updateSelectDisp(int objIdx, int pageNum) {
    UnitEditPageObject& object = *m_UnitObjectArray.at(objIdx);
    const bool commanders = m_eSelectButton == SelectButton::eUnitSelect;
    object.m_ObjFollow->SetActive(commanders);
    object.m_ObjSkill->SetActive(commanders);
    object.m_ObjGearInfo->SetActive(!commanders);
    for (const Ref<SceneObject>& shown : m_ObjxDispUnitArray) shown->SetActive(commanders);
    for (const Ref<SceneObject>& shown : m_ObjDispGearArray) shown->SetActive(!commanders);
    m_LabelSortType->SetPlainText(commanders ? UnitEditListSort::SORTTYPE[m_SortState]
                                             : UnitEditGearListSort::SORTTYPE[m_SortGearState]);
    // Each page shows its own gear in both modes, so a neighbour slides in with the gear it wears.
    ShowPageGear(object, pageNum);
    if (!commanders) updateSelectDispGearSelect(objIdx, pageNum);
}

void UnitEditManager::updateSelectDispGearSelect(int objIdx, int pageNum) {
    // The list serves the current page, so its job limit comes from that page's leader, even when
    // pageNum is a neighbour. It is set before the refresh so that the refresh runs with the new
    // limit.
    m_IconListGear->Order().SetJobTypeLimit(m_Decks.GetLeader(m_Decks.GetCurrentPage()));
    m_IconListGear->UpdateSelectedDisp();
    ShowPageGear(*m_UnitObjectArray.at(objIdx), pageNum);
}

// Gear is shown only under a filled leader slot, and gear with management ID 0 counts as none. In
// both cases the icon receives null and the name is left blank.
void UnitEditManager::ShowPageGear(UnitEditPageObject& object, int pageNum) {
    const bool hasLeader = UnitEditDecks::IsFilled(m_Decks.GetLeader(pageNum));
    const GearPtr gear = hasLeader ? m_Decks.GetGear(pageNum) : nullptr;
    const bool shown = gear && gear->managementID != 0;
    object.m_GearDisp->UpdateData(shown ? gear : nullptr);
    const GearParam::Ptr row = shown ? GearParam::Get(gear) : nullptr;
    object.m_LabelGearNameText->SetPlainText(row ? row->m_Name : "");
}

bool UnitEditManager::isEnableUnit(int pageNum) const {
    // Judges the deck's own cards, not the level 30 display copies.
    return UnitEditStrength::isEnableUnit(m_Decks.GetPage(pageNum));
}

// Sets both mode tabs together as a mirrored pair, so exactly one has the yellow plate, the bright
// text and the higher depth.
void UnitEditManager::UpdateTab() {
    const bool commanders = m_eSelectButton == SelectButton::eUnitSelect;
    m_SpriteUnitEditTabBG->SetSpriteName(commanders ? SPRITENAME_TAB_YELLOW : SPRITENAME_TAB_BLACK);
    m_SpriteUnitEditTabBG->SetDepth(commanders ? kChosenModeTabDepth : kOtherModeTabDepth);
    m_LabelUnitEditTab->SetColor(commanders ? SELECTED_TABTEXT_COLOR : NOSELECTED_TABTEXT_COLOR);
    m_LabelUnitEditTab->SetDepth((commanders ? kChosenModeTabDepth : kOtherModeTabDepth) + 1);
    m_SpriteGearEqiupTabBG->SetSpriteName(commanders ? SPRITENAME_TAB_BLACK : SPRITENAME_TAB_YELLOW);
    m_SpriteGearEqiupTabBG->SetDepth(commanders ? kOtherModeTabDepth : kChosenModeTabDepth);
    m_LabelGearEquipTab->SetColor(commanders ? NOSELECTED_TABTEXT_COLOR : SELECTED_TABTEXT_COLOR);
    m_LabelGearEquipTab->SetDepth((commanders ? kOtherModeTabDepth : kChosenModeTabDepth) + 1);
}

void UnitEditManager::updatePageIndicater() {
    const int count = m_Decks.GetPageNum();
    // Centres the row of dots on 0, counting on integer division. Five pages start at 2 * -20 =
    // -40 and run to 40; four start at -40 + 10 = -30 and give -30, -10, 10 and 30.
    const float first =
        static_cast<float>(count / 2) * -PAGE_SPRITE_WIDTH + (count % 2 == 0 ? PAGE_SPRITE_WIDTH / 2 : 0);
    for (int i = 0; i < std::ssize(m_PageIndicateSpriteArray); ++i) {
        Sprite& dot = *m_PageIndicateSpriteArray[i];
        // Dots beyond the page count are hidden and not moved. The loop runs over the dots that
        // exist, so it never reaches past the array when there are more pages than dots.
        dot.Object()->SetActive(i < count);
        if (i >= count) continue;
        const Vector3 at = dot.Object()->LocalPosition();
        dot.Object()->SetLocalPosition({first + static_cast<float>(i) * PAGE_SPRITE_WIDTH, at.y, at.z});
        dot.SetSpriteName(i == m_Decks.GetCurrentPage() ? PAGEON_TEXTURENAME : PAGEOFF_TEXTURENAME);
    }
}

// Covers a deck that is away and locks its editing. Searching takes precedence over battling, so
// at most one of the two captions is shown over the shared blocker.
void UnitEditManager::updateBlockerDisp() {
    const bool searching = isSearchingDeck();
    const bool battling = !searching && (isBattlingDeck() || isSearchingRaidDeck());
    m_SearchingBlocker->SetActive(searching || battling);
    m_SearchingBG->SetActive(searching || battling);
    m_Searching->SetActive(searching);
    m_Battling->SetActive(battling);
    m_IconListCard->SetDisableAll(searching || battling);
    m_IconListGear->Order().SetDisableAll(searching || battling);
    m_resetButton->SetAvailable(!searching && !battling && !IsFriend());
    SetAutoButtonDisp();
    // Comes after SetDisableAll, so the card list is refreshed with the new lock already in place.
    m_IconListCard->UpdateSelectedDisp();
}

void UnitEditManager::updateDeckNum() {
    const GlobalData& session = GlobalData::GetInstance();
    m_LabelDeck->SetPlainText(std::to_string(session.GetDeckNum()) + "/" + std::to_string(session.GetMaxDeckNum()));
}

void UnitEditManager::SetAutoButtonDisp() {
    const CardPtr leader = m_Decks.GetLeader(m_Decks.GetCurrentPage());
    // Automatic filling is offered in commander mode alone, on an unlocked deck of the player's
    // own, and needs a leader with a management ID above 0 in the current page.
    m_AutoButton->SetAvailable(!IsLocked() && !IsFriend() && m_eSelectButton == SelectButton::eUnitSelect && leader &&
                               leader->managementID > 0);
}

}  // namespace tw
