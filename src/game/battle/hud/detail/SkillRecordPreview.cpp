/*
 * Shows the skill record window over a made-up unit, with no battle in progress. Update waits for
 * the window, the asset maker and the skill icons, then builds a battle of its own with a single
 * commander, whose status changes and matching records give the pages their content, and opens the
 * window once. After that, clicks refill the open window with the next page of the same unit. The
 * battle and the unit stay in members, because each page reads them again.
 */
#include "game/battle/hud/detail/SkillRecordPreview.h"

#include "game/battle/hud/detail/SkillRecordWindow.h"
#include "game/cards/skill/SkillIconLoader.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"

namespace tw {
namespace {

using eValueType = BattleSkillParam::eValueType;

/// A commander of the game's table whose job has a row.
constexpr int kCommander = 2000;
// Max serves as the number of pages, so pages run from 0 to kPages - 1.
constexpr int kPages = static_cast<int>(SkillRecordText::eRoughType::Max);

/// The first skill of the table that changes the value for some turns, or null.
BattleSkillParam::Ptr SkillChanging(eValueType type) {
    // Follows the order of the ID list and stops at the first row that both lasts for turns and
    // has a nonzero value of this type.
    for (const int id : BattleSkillParam::GetIDList()) {
        const BattleSkillParam::Ptr row = BattleSkillParam::Get(id);
        if (row && row->m_Turn > 0 && SkillRecordText::RowValue(*row, static_cast<int>(type)) != 0) return row;
    }
    return nullptr;
}

}  // namespace

DEFINE_COMPONENT(SkillRecordPreview) {
    SETTINGS(m_page);
    HANDLERS(OnClickNextPage);
}

SkillRecordPreview::SkillRecordPreview() = default;
SkillRecordPreview::~SkillRecordPreview() = default;

void SkillRecordPreview::MakeUnit() {
    // The unit is built on this battle, so the battle has to exist first.
    m_battle = std::make_unique<Battle>();
    m_battle->settings.vsCPU = true;
    m_battle->settings.avoidSkillMax = 30;
    auto unit = std::make_shared<BattleUnit>(*m_battle, BattleUtil::eCorps::East, kCommander);
    unit->userID = 1;
    unit->unitID = kCommander;
    unit->unitLv = 30;
    unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
    RDHTypes::StatusChange& status = unit->GetStatusChange();
    // Written straight into the unit, without any skill being used; the mixed signs give both
    // raised and lowered values.
    status.atk = 1.3f;
    status.def = -0.2f;
    status.mobility = 1;
    status.recovery = 0.1f;
    status.drop_zeni_rate = 0.2f;
    status.avoid_rate_change = 10;
    status.archer = -0.25f;
    status.spear = 1.2f;
    status.prevent_seal_skill = 2;
    status.revive = 1;
    status.poison = 1;
    status.poison_decrease_rate = 0.05f;
    status.seal_skill = 1;
    // Each change caused by a skill of the table that makes such a change, for three more turns.
    const eValueType changed[] = {eValueType::Atk,      eValueType::Def,          eValueType::Move,
                                  eValueType::Recovery, eValueType::DropZeniRate, eValueType::AvoidRateChange,
                                  eValueType::Archer,   eValueType::Spear,        eValueType::PSealSkill,
                                  eValueType::Revive,   eValueType::Poison,       eValueType::SealSkill};
    for (const eValueType type : changed) {
        const BattleSkillParam::Ptr skill = SkillChanging(type);
        // A type that no skill changes keeps its status from above but gets no record.
        if (!skill) continue;
        RDHTypes::StatusChangeRecord record;
        record.changeType = static_cast<int>(type);
        record.skill_id = skill->m_ID;
        record.user_id = -1;
        record.turn = 4;
        unit->statusChangeRecord.push_back(record);
    }
    // The battle's list takes the unit over, leaving `unit` empty; the member gets its own share
    // from the reference that Add returns.
    m_unit = m_battle->units.Add(std::move(unit)).shared_from_this();
}

void SkillRecordPreview::Update() {
    if (m_bOpened || !SkillRecordWindow::Instance || !DynamicAssetMaker::Instance) return;
    // If no ticket is given, both ticket checks below are passed over and the window opens in this
    // same call without an atlas being set.
    if (m_ticket == kNoTicket) m_ticket = SkillIconLoader::Request();
    // Tried again on the next Update until the icons are loaded.
    if (m_ticket != kNoTicket && !DynamicAssetMaker::Instance->Sync(m_ticket)) return;
    if (m_ticket != kNoTicket)
        SkillRecordWindow::Instance->SetAtlasArray({DynamicAssetMaker::Instance->GetAtlas(m_ticket)});
    MakeUnit();
    // Filled before it opens. The remainder brings a page set too high back into range: kPages
    // itself gives page 0.
    SkillRecordWindow::Instance->SetUp(*m_unit, static_cast<SkillRecordText::eRoughType>(m_page % kPages));
    SkillRecordWindow::Instance->Open();
    m_bOpened = true;
}

void SkillRecordPreview::OnClickNextPage() {
    // There is no unit until Update has opened the window, so earlier clicks are ignored.
    if (!m_unit || !SkillRecordWindow::Instance) return;
    // The last page, kPages - 1, is followed by page 0.
    m_page = (m_page + 1) % kPages;
    SkillRecordWindow::Instance->SetUp(*m_unit, static_cast<SkillRecordText::eRoughType>(m_page));
}

}  // namespace tw
