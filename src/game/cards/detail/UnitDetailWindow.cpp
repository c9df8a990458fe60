// The squad detail window.
#include "game/cards/detail/UnitDetailWindow.h"

#include <algorithm>

#include "base/Number.h"
#include "engine/World.h"
#include "game/cards/UnitIcon.h"
#include "game/cards/UnitUtil.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/detail/HelperUnitData.h"
#include "game/cards/detail/UnitStatusInfoWindow.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearUtil.h"
#include "game/gear/GearWindow.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GearData.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Button.h"
#include "widgets/Grid.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Text = UnitDetailWindow::Shown;

constexpr Color kWhite{1, 1, 1, 1};
// Used for the soldier label alone, when a unit of the battle has more soldiers than its maximum;
// the raised and lowered colours come from GearUtil.
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kSelectedTabText{1, 0.96f, 0.88f, 1};
constexpr Color kTabText{0.72f, 0.66f, 0.53f, 1};
/// Rarities from this one on always have their second skill.
constexpr int kSecondSkillRarity = 6;

void SetShown(const Ref<Label>& label, const Text& shown) {
    // Labels may be unbound, so a missing one is skipped and the rest of the fill goes on.
    if (!label) return;
    label->SetText(std::to_string(shown.value));
    label->SetColor(shown.color);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// Up when raised or favoured, down when lowered, else white.
Color Compared(int value, int origin, bool special) {
    // The favour is tested before the lowered case and wins over it: 90 against a base of 100
    // reads as raised when special is set, and as lowered when it is not.
    if (value > origin || special) return GearUtil::LABELCOLOR_UP;
    if (value < origin) return GearUtil::LABELCOLOR_DOWN;
    return kWhite;
}

/// The member's card as the battle keeps it: its level, limit breaks and arousal.
CardData CardOf(const RDHTypes::BattleUnitCard& member) {
    CardData card;
    card.SetParameterByLevel(member.cardId, member.lv,
                             {.limitBreaks = member.breakcnt,
                              .premiumLimitBreaks = member.p_breakcnt,
                              .superPremiumLimitBreaks = member.sp_breakcnt,
                              .arousal = member.arousal});
    return card;
}

/// The gear as a squad carries it; null for none.
GearPtr GearOf(int gearID, int level, const ExtraAbilities& abilities) {
    // Ids below 1 mean that the squad carries no gear. ShowGear takes the null as "none", and
    // OnClickGear then has nothing to open.
    if (gearID < 1) return nullptr;
    auto gear = std::make_shared<GearData>();
    gear->gearId = gearID;
    gear->level = level;
    gear->extraAbilities = abilities;
    return gear;
}

}  // namespace

DEFINE_COMPONENT(UnitDetailWindow) {
    BINDS(m_root, m_unitIcon, m_SameIcon, m_labelName, m_labelHP, m_labelAttack, m_labelDefence, m_labelIntelli,
          m_labelAgility, m_labelGear, m_LordName, m_SkillName, m_SkillExplanation, m_BattleSkillTab,
          m_BattleSkillTabText, m_blocker, m_LordObj, m_ButtonObj, m_BackObj, m_gearButton, m_buttonYes, m_buttonNo,
          m_buttonDecide, m_AnswerGrid, m_StatusInfoWindow);
    HANDLERS(OnClickBack, OnClickUnit00, OnClickUnit01, OnClickUnit02, OnClickUnit03, OnClickUnit04, OnClickUnit05,
             OnClickGear, OnClickBattleSkill1Tab, OnClickBattleSkill2Tab, OnClickStatusInfoButton);
    BUTTONS(OnClickButton, ButtonYes, ButtonDecide, ButtonNo);
}

void UnitDetailWindow::Awake() {
    Super::Awake();
    // The window that woke last holds the static pointer, even while an earlier one still lives;
    // OnDestroy hands it on.
    Instance = this;
}

void UnitDetailWindow::OnDestroy() {
    // The town's squad window stays beneath a battle's, and takes over again when the battle's goes.
    if (Instance == this) Instance = World::Successor(*this);
    Super::OnDestroy();
}

bool UnitDetailWindow::ShowsSecondSkill(int secondSkill, int rarity, int arousal) {
    // A negative id means the card has no second skill, and then neither rarity nor arousal helps.
    // With a skill present, rarity 5 needs arousal 1, while rarity 6 passes with arousal 0.
    return secondSkill >= 0 && (rarity >= kSecondSkillRarity || arousal == 1);
}

void UnitDetailWindow::UpdateInfo(BattleUnit& unit, bool isDispUnitInfo, BattleSide& battle) {
    m_battle = &battle;
    // Dropping the ally is what turns helperMode() off, so the clicks, the back button and
    // BeforeClose follow the battle's rules from here on.
    m_friendShip.reset();
    m_LordCBElem.reset();
    // A close action left from an ally's squad is dropped without being run.
    m_callbackClose = nullptr;
    // The window holds the unit weakly and does not keep it alive; whoever needs it later must
    // lock it and cope with null, as OnClickStatusInfoButton does.
    m_unit = unit.weak_from_this();
    const CardParam::Ptr leaderRow = CardParam::Get(unit.unitID);
    if (!leaderRow) return;
    m_dispCommanderDetail = m_dispGearDetail = false;
    m_UnitCardData.clear();
    // The window keeps its own cards, built once here. ShowMembers draws from them and
    // OpenCommander hands them on, so a later change to the unit's deck does not reach them until
    // the next fill.
    for (const RDHTypes::BattleUnitCard& member : unit.deckCards) m_UnitCardData.push_back(CardOf(member));

    SetText(m_labelName, unit.userName);
    // The result window shows the squad as it entered: no status change, and its most soldiers.
    const std::array<Shown, 4> values = battle.Values(unit, isDispUnitInfo);
    // The order of the array is fixed by BattleSide::Values: attack, defence, intelligence,
    // agility. The intelligence label must be written before ShowSkillTabs runs, since ChangeTab
    // reads the number back from it.
    SetShown(m_labelAttack, values[0]);
    SetShown(m_labelDefence, values[1]);
    SetShown(m_labelIntelli, values[2]);
    SetShown(m_labelAgility, values[3]);
    const int hp = std::min(unit.HP, GlobalData::ParameterDispMax);
    const int maxHP = std::min(unit.maxHP, GlobalData::ParameterDispMax);
    if (m_labelHP) {
        m_labelHP->SetText(std::to_string(isDispUnitInfo ? maxHP : hp));
        // Both numbers are already cut to the display limit here, so green needs a difference that
        // is still there after the cut. Otherwise the colour tells how the maximum stands against
        // its base.
        m_labelHP->SetColor(hp > maxHP ? kGreen : Compared(maxHP, unit.maxHP_origin, unit.specialUnitEff[0]));
    }

    // The enemy's squad marks neither the leader's copies nor the shared jobs.
    const bool enemy = unit.corps == BattleUtil::eCorps::Enemy;
    // The first flag is for the player's own squad alone: an allied helper and an enemy both go
    // without it. The second is off for the enemy only.
    ShowMembers(!unit.isAllied && !enemy, !enemy);
    ShowGear(GearOf(unit.gearID, unit.gearLV, unit.gearExtraAbilities));
    // The first card of the deck is the leader's; an empty deck counts as not aroused, so the
    // second tab then depends on rarity alone.
    const int arousal = unit.deckCards.empty() ? 0 : unit.deckCards[0].arousal;
    ShowSkillTabs(unit.unitID, arousal);
    FillLord(LordOf(unit));
    SetAnswerButtons(false);
    if (m_blocker) m_blocker->SetActive(true);
}

void UnitDetailWindow::UpdateInfo(const std::shared_ptr<RDHTypes::Friendship>& friendShip,
                                  const HelperUnitData& unitdata, std::function<void()> action) {
    if (!friendShip) return;
    const RDHTypes::Friendship& lender = *friendShip;
    m_LordCBElem.reset();
    // Kept until an answer or the back button takes it out and runs it; a new fill replaces one
    // that has not run.
    m_callbackClose = std::move(action);
    // An answer given for an earlier squad must not be read as the answer for this one.
    m_Answer = eAnswer::None;
    // With no battle set, IsDispCommanderDetail() yields true, and OnClickBack and BeforeClose
    // have no battle to notify.
    m_battle = nullptr;
    m_unit.reset();
    m_friendShip = friendShip;
    m_dispCommanderDetail = m_dispGearDetail = false;
    m_UnitCardData.clear();
    // One card is made for each of the six places, so the list always has a first entry for the
    // skill tabs below. An empty place shows as a card id that is not above 0.
    for (int i = 0; i < ICON_NUM; ++i) m_UnitCardData.emplace_back(lender, i);

    SetText(m_labelName, lender.name);
    const auto show = [](const Ref<Label>& label, int value, int origin) {
        // The favour flag is always false here, so the colour comes from the two numbers alone.
        SetShown(label, {value, Compared(value, origin, false)});
    };
    show(m_labelHP, unitdata.soldier(), unitdata.sol_ori());
    show(m_labelAttack, unitdata.attack(), unitdata.atk_ori());
    show(m_labelDefence, unitdata.defense(), unitdata.def_ori());
    show(m_labelIntelli, unitdata.intelligence(), unitdata.int_ori());
    // Agility is cut to the label's limit before it is compared: 1200 shows as 999.
    show(m_labelAgility, std::min(unitdata.agility(), AgilityDispMax), unitdata.agl_ori());

    ShowMembers(false, true);
    ShowGear(GearOf(lender.deck_gearId, lender.deck_gearLv, lender.deck_gearExtraAbilities));
    ShowSkillTabs(m_UnitCardData[0].cardID, m_UnitCardData[0].arousal);
    FillLord(HelperUnitData::LenderLord(lender));
    SetAnswerButtons(true);
    if (m_blocker) m_blocker->SetActive(true);
}

void UnitDetailWindow::ShowMembers(bool dispSpIcon, bool markShared) {
    // A place counts as filled only when the list reaches it and its card id is above 0. The range
    // check comes first because a battle unit may bring fewer than six cards.
    const auto present = [&](int i) { return i < std::ssize(m_UnitCardData) && m_UnitCardData[i].cardID > 0; };
    const int leaderID = present(0) ? m_UnitCardData[0].cardID : 0;
    // Bounded by the icons too, so a layout with fewer than six is filled as far as it goes.
    for (int i = 0; i < ICON_NUM && i < std::ssize(m_unitIcon); ++i) {
        const Ref<UnitIcon>& icon = m_unitIcon[i];
        if (!icon) continue;
        if (present(i)) {
            const CardData& card = m_UnitCardData[i];
            icon->Set(card.cardID, card.lv, dispSpIcon, card.limitBreakNum, card.premiumLimitBreakNum,
                      card.superpremiumLimitBreakNum, card.arousal, 0);
        } else {
            icon->Empty();
        }
        // A follower that is the leader's own commander is marked.
        if (i > 0 && i - 1 < std::ssize(m_SameIcon) && m_SameIcon[i - 1]) {
            // The marks leave out the leader, so the follower in place 1 uses mark 0 and place 5
            // uses mark 4. Setting false matters as well, as it clears marks left from the squad
            // shown before.
            m_SameIcon[i - 1]->SetActive(markShared && present(i) && m_UnitCardData[i].cardID == leaderID);
        }
    }
    // The job marks blink where the followers share the leader's job.
    const CardParam::Ptr leaderRow = CardParam::Get(leaderID);
    bool shared = false;
    for (int i = 1; i < ICON_NUM && i < std::ssize(m_unitIcon); ++i) {
        if (!m_unitIcon[i]) continue;
        const CardParam::Ptr row = present(i) ? CardParam::Get(m_UnitCardData[i].cardID) : nullptr;
        // Both rows must exist, so an empty place or an unknown card never counts as sharing the
        // job.
        const bool same = markShared && leaderRow && row && row->m_JobType == leaderRow->m_JobType;
        m_unitIcon[i]->SetJobIconTween(same);
        shared = shared || same;
    }
    // The leader blinks when at least one follower matches, which is known only after the loop. If
    // places 1 and 3 share his job, icons 0, 1 and 3 blink; if none does, all are switched off.
    if (!m_unitIcon.empty() && m_unitIcon[0]) m_unitIcon[0]->SetJobIconTween(shared);
}

void UnitDetailWindow::ShowGear(GearPtr gear) {
    // Stored even when no master row is found for it. The row decides the text and whether the
    // button shows, while OnClickGear looks at the stored gear.
    m_gear = std::move(gear);
    const GearParam::Ptr row = m_gear ? GearParam::Get(m_gear->gearId, m_gear->level) : nullptr;
    SetText(m_labelGear, row ? row->m_Name + " Lv." + std::to_string(row->m_GearLevel) : kNone);
    if (m_gearButton) m_gearButton->SetActive(row != nullptr);
}

void UnitDetailWindow::ShowSkillTabs(int leaderID, int arousal) {
    // ChangeTab looks the leader up through this field, so it must be set before the call at the
    // end.
    m_leaderID = leaderID;
    const CardParam::Ptr leaderRow = CardParam::Get(leaderID);
    if (leaderRow && m_BattleSkillTab.size() > 1 && m_BattleSkillTab[1]) {
        // The plate's button holds the whole tab.
        m_BattleSkillTab[1]->Object()->Parent()->SetActive(
            ShowsSecondSkill(leaderRow->m_BattleSkill2, leaderRow->m_Rarity, arousal));
    }
    // Each fill starts on the first skill, so a second tab chosen for the previous squad does not
    // carry over to a leader whose second tab is hidden.
    ChangeTab(eSkillTab::BattleSkill1);
}

std::optional<CardData> UnitDetailWindow::LordOf(const BattleUnit& unit) const {
    const BattleSettings* running = m_battle ? m_battle->settings() : nullptr;
    // Only party 0 can have a lord here, and only while a battle with settings is running.
    if (unit.partyID != 0 || !running) return std::nullopt;
    const BattleSettings& settings = *running;
    if (settings.vsCPU) {
        // Against the computer, only units under the player's id have a lord. An allied one takes
        // the helper's lord from the settings, any other the lord of the city selected in the card
        // manager.
        if (unit.userID != settings.playerID) return std::nullopt;
        if (unit.isAllied) return settings.helperLord;
        if (const CardPtr own = UserDataManager::Instance().GetCardManager().GetSelectedCityLordData()) return *own;
        return std::nullopt;
    }
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (!slot) return std::nullopt;
    // The list holds the card id, the level and the limit breaks, in that order. A shorter list or
    // a card id of 0 means no lord; arousal is not part of it.
    const std::vector<int> info = slot->GetCommanderInfo(unit.userID);
    if (info.size() < 3 || info[0] == 0) return std::nullopt;
    CardData lord;
    lord.SetParameterByLevel(info[0], info[1], {.limitBreaks = info[2]});
    return lord;
}

void UnitDetailWindow::FillLord(const std::optional<CardData>& lord) {
    const CardParam::Ptr row = lord ? CardParam::Get(lord->cardID) : nullptr;
    CitySkillParam_Battle::Ptr skill;
    // Skills up to this bound concern the town alone and are treated as no skill: the lord's name
    // still shows, but the skill text reads as none.
    if (row && row->m_PoliticsSkill1 > CitySkillParam::kLastTownSkill) {
        skill = CitySkillParam_Battle::GetByIntelligence(row->m_PoliticsSkill1, lord->inteligence);
    }
    if (row) {
        SetText(m_LordName, row->m_Name + " " + UnitUtil::RarityName(row->m_Rarity, lord->arousal) + " Lv." +
                                std::to_string(lord->lv));
    } else {
        SetText(m_LordName, kNone);
    }
    // Entry 1 of both lists belongs to the lord; entry 0 is the leader's battle skill, which
    // ChangeTab writes.
    if (m_SkillName.size() > 1 && m_SkillExplanation.size() > 1) {
        SetText(m_SkillName[1], skill ? skill->m_Name + " Lv." + std::to_string(skill->m_Lv) : kNone);
        SetText(m_SkillExplanation[1], skill ? skill->m_Explanation : "");
    }
    // Held here so that the skill stays alive for the breakdown, which OnClickStatusInfoButton
    // gives a bare pointer to it.
    m_LordCBElem = skill;
    if (m_LordObj) m_LordObj->SetActive(skill != nullptr);
}

void UnitDetailWindow::SetAnswerButtons(bool helper) {
    if (m_ButtonObj) m_ButtonObj->SetActive(helper);
    if (m_BackObj) m_BackObj->SetActive(!helper);
}

void UnitDetailWindow::SetAnswersShown(bool yes, bool decide, bool no) {
    const std::pair<Ref<Button>, bool> answers[] = {{m_buttonYes, yes}, {m_buttonDecide, decide}, {m_buttonNo, no}};
    for (const auto& [button, shown] : answers) {
        if (button) button->Object()->SetActive(shown);
    }
    // Laid out only after all three buttons have their new visibility, so that the grid arranges
    // the final set.
    if (m_AnswerGrid) m_AnswerGrid->Reposition();
}

void UnitDetailWindow::SetYesLook(bool enabled) {
    if (m_buttonYes) m_buttonYes->UpdateColor(enabled);
}

void UnitDetailWindow::ChangeTab(eSkillTab tab) {
    const CardParam::Ptr row = CardParam::Get(m_leaderID);
    // Without a leader's row the texts, the tab looks and the selected tab stay as they were.
    if (!row) return;
    // The level follows the intelligence that the window shows.
    const int intelligence = m_labelIntelli ? ParseInt(m_labelIntelli->Text()).value_or(0) : 0;
    // The second id may be one that stands for no skill; when the lookup below finds nothing, the
    // name falls back to none and the explanation is emptied.
    const int id = tab == eSkillTab::BattleSkill1 ? row->m_BattleSkill1 : row->m_BattleSkill2;
    const BattleSkillParam::Ptr skill = BattleSkillParam::GetByIntelligence(id, intelligence);
    if (!m_SkillName.empty() && !m_SkillExplanation.empty()) {
        SetText(m_SkillName[0], skill ? skill->m_Name + " Lv." + std::to_string(skill->m_Lv) +
                                            "  ターン:" + std::to_string(skill->m_SkillPoint)
                                      : kNone);
        SetText(m_SkillExplanation[0], skill ? skill->m_Explanation : "");
    }
    for (size_t i = 0; i < m_BattleSkillTab.size(); ++i) {
        // Tabs are matched by position, so the order of m_BattleSkillTab must follow that of
        // eSkillTab.
        const bool selected = static_cast<int>(i) == static_cast<int>(tab);
        if (m_BattleSkillTab[i])
            m_BattleSkillTab[i]->SetSpriteName(selected ? SPRITENAME_TAB_YELLOW : SPRITENAME_TAB_BLACK);
        if (i < m_BattleSkillTabText.size() && m_BattleSkillTabText[i]) {
            m_BattleSkillTabText[i]->SetColor(selected ? kSelectedTabText : kTabText);
        }
    }
    m_SelectSkill = tab;
}

void UnitDetailWindow::SetContentShown(bool shown) {
    // The content is hidden by scale, not by deactivating it, and TakesInput reads that same
    // scale. Hiding it in another way would leave the buttons answering.
    if (m_root) m_root->SetLocalScale(shown ? Vector3(1) : Vector3(0));
}

void UnitDetailWindow::SetCovered(bool covered) {
    // The large card and the gear window stand in the window's place: the frame goes with the content, and the
    // window's blocker with it.
    Object()->SetLocalScale(covered ? Vector3(0) : Vector3(1));
    SetContentShown(!covered);
}

bool UnitDetailWindow::TakesInput() const {
    // The exact comparison holds because SetContentShown writes nothing but 0 or 1. While a panel
    // covers the window the scale is 0, and clicks are ignored.
    return disp() && m_root && m_root->LocalScale().x == 1;
}

void UnitDetailWindow::OpenCommander(int index) {
    // A battle lets the cards open only at its quiet moments; an ally's squad always.
    if (!TakesInput() || (!helperMode() && !IsDispCommanderDetail())) return;
    // Places past the end of the list and empty places do nothing, so a click on an empty icon
    // leaves the answer alone.
    if (index >= std::ssize(m_UnitCardData) || m_UnitCardData[index].cardID == 0) return;
    const Ref<CommanderDetailController>& panel = CommanderDetailController::Instance;
    if (!panel) return;
    m_Answer = eAnswer::OpenCommanderDetail;
    // The panel gets a copy of its own, so whatever it does with the card does not alter the squad
    // kept here.
    panel->UpdateData(std::make_shared<CardData>(m_UnitCardData[index]));
    panel->Disp();
    // UpdateMain watches the panel for its back answer only while this flag is set; without it the
    // window would stay covered.
    m_dispCommanderDetail = true;
    SetCovered(true);
}

void UnitDetailWindow::OnClickGear() {
    if (!TakesInput() || (!helperMode() && !IsDispCommanderDetail())) return;
    const Ref<GearWindow>& window = GearWindow::Instance;
    if (!window || !m_gear) return;
    // A copy again, so the gear window does not share the object that ShowGear stored.
    window->UpdateData(std::make_shared<GearData>(*m_gear));
    window->Open();
    m_dispGearDetail = true;
    SetCovered(true);
}

void UnitDetailWindow::OnClickStatusInfoButton() {
    if (!TakesInput() || !m_StatusInfoWindow) return;
    if (m_friendShip) {
        // Only the content is hidden here, unlike SetCovered, which takes the window's own object
        // with it.
        SetContentShown(false);
        m_StatusInfoWindow->Object()->SetActive(true);
        std::vector<CardPtr> cards;
        for (const CardData& card : m_UnitCardData) cards.push_back(std::make_shared<CardData>(card));
        const GearParam::Ptr gear = GearParam::Get(m_friendShip->deck_gearId, m_friendShip->deck_gearLv);
        // An ally's commanders are never favoured in the player's battle: the icons show no favour mark.
        m_StatusInfoWindow->UpdateData(m_LordCBElem.get(), std::vector<bool>(cards.size(), false), cards, gear,
                                       m_friendShip->deck_gearExtraAbilities, [this] { CallbackCloseStatusInfo(); });
    } else {
        const std::shared_ptr<BattleUnit> shown = m_unit.lock();
        const BattleSettings* settings = m_battle ? m_battle->settings() : nullptr;
        // This must leave before the content is hidden. Otherwise no breakdown would open, and no
        // callback would come to show the window again.
        if (!shown || !settings) return;
        SetContentShown(false);
        m_StatusInfoWindow->Object()->SetActive(true);
        m_StatusInfoWindow->UpdateData(*shown, *settings, [this] { CallbackCloseStatusInfo(); });
    }
    // Both branches have filled the breakdown by now. The callback they passed captures this
    // window, which is why ClosePanels removes it before closing.
    m_StatusInfoWindow->Open();
    m_dispStatusInfo = true;
}

void UnitDetailWindow::CallbackCloseStatusInfo() {
    m_dispStatusInfo = false;
    SetContentShown(true);
}

void UnitDetailWindow::UpdateMain() {
    if (m_dispCommanderDetail && CommanderDetailController::Instance &&
        CommanderDetailController::Instance->GetAnswer() == CommanderDetailController::eAnswer::eBack) {
        // The panels report back by polling, not by callback. The flag is cleared in the same
        // step, so one back press is handled once, and the opener can read the closing as an
        // answer.
        m_Answer = eAnswer::CloseCommanderDetail;
        CommanderDetailController::Instance->Hide();
        m_dispCommanderDetail = false;
        SetCovered(false);
    }
    const Ref<GearWindow>& gear = GearWindow::Instance;
    // The gear window is left alone until it is fully open; from then on it is either closed on a
    // back answer or told to display on each update.
    if (m_dispGearDetail && gear && gear->GetWindowState() == eWindowState::eOpen) {
        if (gear->GetAnswer() == GearWindow::eAnswer::eBack) {
            m_Answer = eAnswer::CloseGearDetail;
            gear->Close();
            m_dispGearDetail = false;
            SetCovered(false);
        } else {
            gear->Disp();
        }
    }
}

void UnitDetailWindow::Answer(eAnswer answer) {
    if (!TakesInput()) return;
    if (helperMode()) {
        // The action is taken out of the field before it runs, so a second answer, or one given
        // from inside the action, cannot run it again.
        if (auto close = std::exchange(m_callbackClose, nullptr)) close();
    }
    // Written after the action, so the answer stands whatever the action did to the field. The
    // window does not close itself here; its opener reads the answer through GetAnswer.
    m_Answer = answer;
}

void UnitDetailWindow::OnButtonDecide() {
    // Answer makes the same check, but the sortie options below must not change on a click that is
    // ignored.
    if (!TakesInput()) return;
    // The sortie takes this helper as the lord's own pick, in the helper list's order.
    SortieSelection::options.isSelfSelectBattleHelper = true;
    SortieSelection::options.isSyncBattleHelperSortState = true;
    Answer(eAnswer::Decide);
}

void UnitDetailWindow::OnClickBack() {
    if (!TakesInput()) return;
    if (helperMode()) {
        // Going back runs the same action as an answer but leaves m_Answer untouched, so the
        // opener does not see a No.
        if (auto close = std::exchange(m_callbackClose, nullptr)) close();
    } else if (m_battle) {
        // The battle restores its screen before the window starts to close; BeforeClose later
        // tells it about the closing through Closing().
        m_battle->Back(*this);
    }
    Close();
}

void UnitDetailWindow::ClosePanels() {
    if (m_dispCommanderDetail && CommanderDetailController::Instance) CommanderDetailController::Instance->Hide();
    if (m_dispGearDetail && GearWindow::Instance) GearWindow::Instance->CloseImmediate();
    if (m_dispStatusInfo && m_StatusInfoWindow) {
        // The callback goes first, so that closing the breakdown does not call back into a window
        // that is itself closing.
        m_StatusInfoWindow->SetCallbackClose(nullptr);
        if (m_StatusInfoWindow->GetWindowState() == eWindowState::eOpen) m_StatusInfoWindow->Close();
    }
    // The flags are read here for the last time and cleared below. Content hidden by the breakdown
    // alone is restored by the final SetContentShown.
    if (m_dispCommanderDetail || m_dispGearDetail) SetCovered(false);
    m_dispCommanderDetail = m_dispGearDetail = m_dispStatusInfo = false;
    SetContentShown(true);
}

void UnitDetailWindow::BeforeClose() {
    if (m_blocker) m_blocker->SetActive(false);
    // Only a battle's unit reports the closing; for an ally's squad there is no battle screen to
    // release.
    if (!helperMode() && m_battle) m_battle->Closing();
    ClosePanels();
}

}  // namespace tw
