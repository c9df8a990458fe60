/*
 * Tracks backgrounds and town effects in parallel id lists: bought, looked at, opened, and waiting
 * to be announced. Level passes and rewards both feed the opened lists, but only a level pass
 * queues an announcement. Buying and looking are recorded on their own, without asking whether the
 * entry is open. The saved lists have to be imported before Initialize runs, because the level
 * pass recognises earlier openings by the opened list and would otherwise announce them again.
 */
#include "game/data/town/BGManager.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Lists.h"
#include "game/api/MissionApi.h"
#include "game/api/PresentApi.h"
#include "game/api/records/Search.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/BGParam.h"

namespace tw {
namespace {

/// A lord level from which an opening is announced; what opens at the start goes unmentioned.
constexpr int kFirstAnnouncedLevel = 2;

std::string ToText(const std::vector<int>& ids) {
    return JsonMapper::ToJson(ids);
}

// The text is parsed in full before the list is touched, so a damaged one adds none of its ids.
// Ids already in the list are not filtered out.
void Append(std::vector<int>& list, const std::string& text) {
    if (text.empty()) return;
    const auto ids = JsonMapper::ToObject<std::vector<int>>(text);
    list.insert(list.end(), ids.begin(), ids.end());
}

// The ids come from the table's own list, hence no null check on the row. At level 5, a row for
// level 5 opens and one for level 6 stays closed.
template <class Table>
void OpenByLevel(int level, std::vector<int>& opened, std::vector<int>* notNotified) {
    for (const int id : Table::GetIDList()) {
        const auto row = Table::Get(id);
        // A hidden row or one with a negative level is never opened by level. The Contains test
        // makes repeated passes harmless and keeps an entry from being announced twice.
        if (!row->m_DispFlag || row->m_OpenLordLv < 0 || row->m_OpenLordLv > level || Contains(opened, id)) continue;
        opened.push_back(id);
        if (notNotified && row->m_OpenLordLv >= kFirstAnnouncedLevel) notNotified->push_back(id);
    }
}

// Only the row's existence counts here: a reward opens an entry whatever its display flag or lord
// level, and puts nothing in the announcement list.
template <class Table>
void OpenRewards(const std::vector<int>& ids, std::vector<int>& opened) {
    for (const int id : ids) {
        if (Table::Get(id)) AddOnce(opened, id);
    }
}

// Counts by membership, since the seen list may hold ids that are not open. With 1, 2, 3 opened
// and 2, 9 seen the result is 2, where subtracting the sizes would give 1.
int CountUnseen(const std::vector<int>& opened, const std::vector<int>& seen) {
    return static_cast<int>(std::ranges::count_if(opened, [&](int id) { return !Contains(seen, id); }));
}

}  // namespace

void BGManager::ExportJson(std::string& bg, std::string& oldBG, std::string& openedBG, std::string& notNotifiedBG,
                           std::string& castleEffect, std::string& oldCastleEffect, std::string& openedCastleEffect,
                           std::string& notNotifiedCastleEffect) const {
    bg = ToText(m_BGList);
    oldBG = ToText(m_OldBGList);
    openedBG = ToText(m_OpenedBGList);
    notNotifiedBG = ToText(m_NotNotifiedBGList);
    castleEffect = ToText(m_EffectList);
    oldCastleEffect = ToText(m_OldEffectList);
    openedCastleEffect = ToText(m_OpenedEffectList);
    notNotifiedCastleEffect = ToText(m_NotNotifiedEffectList);
}

void BGManager::ImportJson(const std::string& bg, const std::string& oldBG, const std::string& openedBG,
                           const std::string& notNotifiedBG, const std::string& castleEffect,
                           const std::string& oldCastleEffect, const std::string& openedCastleEffect,
                           const std::string& notNotifiedCastleEffect) {
    // The texts are read one after another, so when one throws, the lists before it already hold
    // their new ids.
    Append(m_BGList, bg);
    Append(m_OldBGList, oldBG);
    Append(m_OpenedBGList, openedBG);
    Append(m_NotNotifiedBGList, notNotifiedBG);
    Append(m_EffectList, castleEffect);
    Append(m_OldEffectList, oldCastleEffect);
    Append(m_OpenedEffectList, openedCastleEffect);
    Append(m_NotNotifiedEffectList, notNotifiedCastleEffect);
}

// Goes through the announcing pass, so an entry the level has reached but the save does not list
// as opened is announced now.
void BGManager::Initialize() {
    OnLevelUp(PlayerData().level);
}

// What a pass without `announce` opens stays unannounced for good, because a later pass skips it
// as already open.
void BGManager::OnLevelUp(int level, bool announce) {
    OpenByLevel<BGParam>(level, m_OpenedBGList, announce ? &m_NotNotifiedBGList : nullptr);
    OpenByLevel<CastleEffectParam>(level, m_OpenedEffectList, announce ? &m_NotNotifiedEffectList : nullptr);
}

void BGManager::OpenBGs(const std::vector<int>& ids) {
    OpenRewards<BGParam>(ids, m_OpenedBGList);
}

void BGManager::OpenEffects(const std::vector<int>& ids) {
    OpenRewards<CastleEffectParam>(ids, m_OpenedEffectList);
}

void BGManager::OnGetMissionReward(const RDHMissionGetreward& reply) {
    OpenBGs({reply.bgId});
    OpenEffects({reply.effectId});
}

void BGManager::OnGetMissionReward(const RDHTypes::SearchRewardData& reward) {
    OpenBGs(reward.bgIds);
    OpenEffects(reward.effectIds);
}

void BGManager::OnGetPresent(const RDHPresent_BoxTake& reply) {
    OpenBGs({reply.bgId});
    OpenEffects({reply.effectId});
}

void BGManager::OnGetPresent(const RDHPresent_BoxTake_Many& reply) {
    OpenBGs(reply.bgIds);
    OpenEffects(reply.effectIds);
}

void BGManager::AddBG(int id) {
    AddOnce(m_BGList, id);
}

void BGManager::AddEffect(int id) {
    AddOnce(m_EffectList, id);
}

bool BGManager::IsOwnBG(int id) const {
    return Contains(m_BGList, id);
}

bool BGManager::IsOwnEffect(int id) const {
    return Contains(m_EffectList, id);
}

void BGManager::MarkOldBG(int id) {
    AddOnce(m_OldBGList, id);
}

void BGManager::MarkOldEffect(int id) {
    AddOnce(m_OldEffectList, id);
}

bool BGManager::IsOldBG(int id) const {
    return Contains(m_OldBGList, id);
}

bool BGManager::IsOldEffect(int id) const {
    return Contains(m_OldEffectList, id);
}

// Buying does not take an entry off the opened list, so a bought background still counts as new
// until it is marked as looked at.
int BGManager::GetNewBGNum() const {
    return CountUnseen(m_OpenedBGList, m_OldBGList);
}

int BGManager::GetNewEffectNum() const {
    return CountUnseen(m_OpenedEffectList, m_OldEffectList);
}

bool BGManager::IsOpendBG(int id) const {
    return Contains(m_OpenedBGList, id);
}

bool BGManager::IsOpendEffect(int id) const {
    return Contains(m_OpenedEffectList, id);
}

}  // namespace tw
