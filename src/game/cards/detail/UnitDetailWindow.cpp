// The squad detail window.
#include "game/cards/detail/UnitDetailWindow.h"

#include <algorithm>

#include "base/Number.h"
#include "game/cards/UnitIcon.h"
#include "game/cards/UnitUtil.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/detail/UnitStatusInfoWindow.h"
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
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Text = UnitDetailWindow::Shown;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kSelectedTabText{1, 0.96f, 0.88f, 1};
constexpr Color kTabText{0.72f, 0.66f, 0.53f, 1};
/// Rarities from this one on always have their second skill.
constexpr int kSecondSkillRarity = 6;

void SetShown(const Ref<Label>& label, const Text& shown) {
    if (!label) return;
    label->SetText(std::to_string(shown.value));
    label->SetColor(shown.color);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// Up when raised or favoured, down when lowered, else white.
Color Compared(int value, int origin, bool special) {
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

}  // namespace

DEFINE_COMPONENT(UnitDetailWindow) {
    BINDS(m_root, m_unitIcon, m_SameIcon, m_labelName, m_labelHP, m_labelAttack, m_labelDefence, m_labelIntelli,
          m_labelAgility, m_labelGear, m_LordName, m_SkillName, m_SkillExplanation, m_BattleSkillTab,
          m_BattleSkillTabText, m_blocker, m_LordObj, m_ButtonObj, m_gearButton, m_StatusInfoWindow);
    HANDLERS(OnClickBack, OnClickUnit00, OnClickUnit01, OnClickUnit02, OnClickUnit03, OnClickUnit04, OnClickUnit05,
             OnClickGear, OnClickBattleSkill1Tab, OnClickBattleSkill2Tab, OnClickStatusInfoButton);
}

void UnitDetailWindow::Awake() {
    Super::Awake();
    Instance = this;
}

void UnitDetailWindow::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    Super::OnDestroy();
}

bool UnitDetailWindow::ShowsSecondSkill(int secondSkill, int rarity, int arousal) {
    return secondSkill >= 0 && (rarity >= kSecondSkillRarity || arousal == 1);
}

void UnitDetailWindow::UpdateInfo(BattleUnit& unit, bool isDispUnitInfo, BattleSide& battle) {
    m_battle = &battle;
    m_unit = unit.weak_from_this();
    const CardParam::Ptr leaderRow = CardParam::Get(unit.unitID);
    if (!leaderRow) return;
    m_dispCommanderDetail = m_dispGearDetail = false;
    m_UnitCardData.clear();
    for (const RDHTypes::BattleUnitCard& member : unit.deckCards) m_UnitCardData.push_back(CardOf(member));

    SetText(m_labelName, unit.userName);
    // The result window shows the squad as it entered: no status change, and its most soldiers.
    const std::array<Shown, 4> values = battle.Values(unit, isDispUnitInfo);
    SetShown(m_labelAttack, values[0]);
    SetShown(m_labelDefence, values[1]);
    SetShown(m_labelIntelli, values[2]);
    SetShown(m_labelAgility, values[3]);
    const int hp = std::min(unit.HP, GlobalData::ParameterDispMax);
    const int maxHP = std::min(unit.maxHP, GlobalData::ParameterDispMax);
    if (m_labelHP) {
        m_labelHP->SetText(std::to_string(isDispUnitInfo ? maxHP : hp));
        m_labelHP->SetColor(hp > maxHP ? kGreen : Compared(maxHP, unit.maxHP_origin, unit.specialUnitEff[0]));
    }

    // The leader, then the followers; a follower that is the leader's own card is marked.
    const bool enemy = unit.corps == BattleUtil::eCorps::Enemy;
    const bool dispSpIcon = !unit.isAllied && !enemy;
    for (int i = 0; i < ICON_NUM && i < static_cast<int>(m_unitIcon.size()); ++i) {
        const Ref<UnitIcon>& icon = m_unitIcon[i];
        if (!icon) continue;
        const bool present = i < static_cast<int>(unit.deckCards.size()) && unit.deckCards[i].cardId != 0;
        if (present) {
            const RDHTypes::BattleUnitCard& member = unit.deckCards[i];
            icon->Set(member.cardId, member.lv, dispSpIcon, member.breakcnt, member.p_breakcnt, member.sp_breakcnt,
                      member.arousal, 0);
        } else {
            icon->Empty();
        }
        if (i > 0 && i - 1 < static_cast<int>(m_SameIcon.size()) && m_SameIcon[i - 1]) {
            m_SameIcon[i - 1]->SetActive(present && !enemy && unit.deckCards[i].cardId == unit.unitID);
        }
    }
    // The job marks blink where the followers share the leader's job.
    const CardParam::eJobType job = leaderRow->m_JobType;
    bool shared = false;
    for (int i = 1; i < ICON_NUM && i < static_cast<int>(m_unitIcon.size()); ++i) {
        if (!m_unitIcon[i]) continue;
        const CardParam::Ptr row =
            i < static_cast<int>(unit.deckCards.size()) ? CardParam::Get(unit.deckCards[i].cardId) : nullptr;
        const bool same = !enemy && row && row->m_JobType == job;
        m_unitIcon[i]->SetJobIconTween(same);
        shared = shared || same;
    }
    if (!m_unitIcon.empty() && m_unitIcon[0]) m_unitIcon[0]->SetJobIconTween(shared);

    const GearParam::Ptr gear = GearParam::Get(unit.gearID, unit.gearLV);
    SetText(m_labelGear, gear ? gear->m_Name + " Lv." + std::to_string(gear->m_GearLevel) : kNone);
    if (m_gearButton) m_gearButton->SetActive(gear != nullptr);

    const int arousal = unit.deckCards.empty() ? 0 : unit.deckCards[0].arousal;
    if (m_BattleSkillTab.size() > 1 && m_BattleSkillTab[1]) {
        // The plate's button holds the whole tab.
        m_BattleSkillTab[1]->Object()->Parent()->SetActive(
            ShowsSecondSkill(leaderRow->m_BattleSkill2, leaderRow->m_Rarity, arousal));
    }
    ChangeTab(eSkillTab::BattleSkill1);
    FillLord(unit);
    if (m_ButtonObj) m_ButtonObj->SetActive(false);
    if (m_blocker) m_blocker->SetActive(true);
}

void UnitDetailWindow::FillLord(const BattleUnit& unit) {
    const BattleSettings* running = m_battle ? m_battle->settings() : nullptr;
    std::optional<CardData> lord;
    if (unit.partyID == 0 && running) {
        const BattleSettings& settings = *running;
        if (settings.vsCPU) {
            if (unit.userID == settings.playerID && unit.isAllied) {
                lord = settings.helperLord;
            } else if (unit.userID == settings.playerID) {
                if (const CardPtr own = UserDataManager::Instance().GetCardManager().GetSelectedCityLordData()) {
                    lord = *own;
                }
            }
        } else if (const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current()) {
            const std::vector<int> info = slot->GetCommanderInfo(unit.userID);
            if (info.size() >= 3 && info[0] != 0) {
                lord.emplace();
                lord->SetParameterByLevel(info[0], info[1], {.limitBreaks = info[2]});
            }
        }
    }
    const CardParam::Ptr row = lord ? CardParam::Get(lord->cardID) : nullptr;
    CitySkillParam_Battle::Ptr skill;
    if (row && row->m_PoliticsSkill1 > CitySkillParam::kLastTownSkill) {
        skill = CitySkillParam_Battle::GetByIntelligence(row->m_PoliticsSkill1, lord->inteligence);
    }
    if (row) {
        SetText(m_LordName, row->m_Name + " " + UnitUtil::RarityName(row->m_Rarity, lord->arousal) + " Lv." +
                                std::to_string(lord->lv));
    } else {
        SetText(m_LordName, kNone);
    }
    if (m_SkillName.size() > 1 && m_SkillExplanation.size() > 1) {
        SetText(m_SkillName[1], skill ? skill->m_Name + " Lv." + std::to_string(skill->m_Lv) : kNone);
        SetText(m_SkillExplanation[1], skill ? skill->m_Explanation : "");
    }
    if (m_LordObj) m_LordObj->SetActive(skill != nullptr);
}

void UnitDetailWindow::ChangeTab(eSkillTab tab) {
    const std::shared_ptr<BattleUnit> shown = m_unit.lock();
    const CardParam::Ptr row = shown ? CardParam::Get(shown->unitID) : nullptr;
    if (!row) return;
    // The level follows the intelligence that the window shows.
    const int intelligence = m_labelIntelli ? ParseInt(m_labelIntelli->Text()).value_or(0) : shown->intelligence;
    const int id = tab == eSkillTab::BattleSkill1 ? row->m_BattleSkill1 : row->m_BattleSkill2;
    const BattleSkillParam::Ptr skill = BattleSkillParam::GetByIntelligence(id, intelligence);
    if (!m_SkillName.empty() && !m_SkillExplanation.empty()) {
        SetText(m_SkillName[0], skill ? skill->m_Name + " Lv." + std::to_string(skill->m_Lv) +
                                            "  ターン:" + std::to_string(skill->m_SkillPoint)
                                      : kNone);
        SetText(m_SkillExplanation[0], skill ? skill->m_Explanation : "");
    }
    for (size_t i = 0; i < m_BattleSkillTab.size(); ++i) {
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
    if (m_root) m_root->SetLocalScale(shown ? Vector3(1) : Vector3(0));
}

void UnitDetailWindow::SetCovered(bool covered) {
    // The large card and the gear window stand in the window's place: the frame goes with the content, and the
    // window's blocker with it.
    Object()->SetLocalScale(covered ? Vector3(0) : Vector3(1));
    SetContentShown(!covered);
}

void UnitDetailWindow::OpenCommander(int index) {
    if (!disp() || !m_root || m_root->LocalScale().x != 1 || !IsDispCommanderDetail()) return;
    if (index >= static_cast<int>(m_UnitCardData.size()) || m_UnitCardData[index].cardID == 0) return;
    const Ref<CommanderDetailController>& panel = CommanderDetailController::Instance;
    if (!panel) return;
    m_Answer = eAnswer::OpenCommanderDetail;
    panel->UpdateData(std::make_shared<CardData>(m_UnitCardData[index]));
    panel->Disp();
    m_dispCommanderDetail = true;
    SetCovered(true);
}

void UnitDetailWindow::OnClickGear() {
    const std::shared_ptr<BattleUnit> shown = m_unit.lock();
    if (!disp() || !shown || !m_root || m_root->LocalScale().x != 1 || !IsDispCommanderDetail()) return;
    const Ref<GearWindow>& window = GearWindow::Instance;
    if (!window || shown->gearID < 1) return;
    auto gear = std::make_shared<GearData>();
    gear->gearId = shown->gearID;
    gear->level = shown->gearLV;
    gear->extraAbilities = shown->gearExtraAbilities;
    window->UpdateData(gear);
    window->Open();
    m_dispGearDetail = true;
    SetCovered(true);
}

void UnitDetailWindow::OnClickStatusInfoButton() {
    const std::shared_ptr<BattleUnit> shown = m_unit.lock();
    const BattleSettings* settings = m_battle ? m_battle->settings() : nullptr;
    if (!disp() || !shown || !settings || !m_StatusInfoWindow || !m_root || m_root->LocalScale().x != 1) return;
    SetContentShown(false);
    m_StatusInfoWindow->Object()->SetActive(true);
    m_StatusInfoWindow->UpdateData(*shown, *settings, [this] { CallbackCloseStatusInfo(); });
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
        m_Answer = eAnswer::CloseCommanderDetail;
        CommanderDetailController::Instance->Hide();
        m_dispCommanderDetail = false;
        SetCovered(false);
    }
    const Ref<GearWindow>& gear = GearWindow::Instance;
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

void UnitDetailWindow::OnClickBack() {
    if (!disp() || !m_root || m_root->LocalScale().x != 1) return;
    if (m_battle) m_battle->Back(*this);
    Close();
}

void UnitDetailWindow::ClosePanels() {
    if (m_dispCommanderDetail && CommanderDetailController::Instance) CommanderDetailController::Instance->Hide();
    if (m_dispGearDetail && GearWindow::Instance) GearWindow::Instance->CloseImmediate();
    if (m_dispStatusInfo && m_StatusInfoWindow) {
        m_StatusInfoWindow->SetCallbackClose(nullptr);
        if (m_StatusInfoWindow->GetWindowState() == eWindowState::eOpen) m_StatusInfoWindow->Close();
    }
    if (m_dispCommanderDetail || m_dispGearDetail) SetCovered(false);
    m_dispCommanderDetail = m_dispGearDetail = m_dispStatusInfo = false;
    SetContentShown(true);
}

void UnitDetailWindow::BeforeClose() {
    if (m_blocker) m_blocker->SetActive(false);
    if (m_battle) m_battle->Closing();
    ClosePanels();
}

}  // namespace tw
