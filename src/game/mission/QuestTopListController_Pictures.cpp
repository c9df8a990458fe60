// The pictures that the mission list fetches for its cells and its navigator: the event characters who present some
// missions in the navigator's place, their icons and their figure, which the castle's store keeps; and the icons of
// the backgrounds and town effects that missions reward.
#include <algorithm>

#include "game/core/LocalClock.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/EventCharaStore.h"
#include "game/core/screens/TownScreen.h"
#include "game/master/ABVersionParam.h"
#include "game/master/MissionParam.h"
#include "game/mission/QuestTopCellController.h"
#include "game/mission/QuestTopListController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

EventCharaStore* Store() {
    return TownScreen::Instance ? TownScreen::Instance->EventCharas() : nullptr;
}

}  // namespace

int QuestTopListController::EventCharaOf(int missionId) {
    const MissionParam::Ptr row = MissionParam::Get(missionId);
    return row && row->IsEventChara(LocalClock::GetNowTime()) ? row->GetEventChara() : 0;
}

std::vector<int> QuestTopListController::EventCharaIds() const {
    std::vector<int> ids;
    for (const int mission : m_MissionIDList) {
        if (const int chara = EventCharaOf(mission); chara > 0) ids.push_back(chara);
    }
    return ids;
}

bool QuestTopListController::LoadEventCharaIcons(bool reload, eState wait) {
    EventCharaStore* store = Store();
    const std::vector<int> ids = EventCharaIds();
    if (!store || ids.empty()) return false;
    if (reload) {
        for (const Ref<QuestTopCellController>& cell : m_ButtonArray) cell->DisableEventCharaIcon();
        store->ReleaseIcon();
        m_EventIconIds.clear();
    }
    store->LoadIcon(ids);
    for (const int id : ids) {
        if (std::ranges::find(m_EventIconIds, id) == m_EventIconIds.end()) m_EventIconIds.push_back(id);
    }
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_State = wait;
    return true;
}

void QuestTopListController::UpdateWaitLoadEventCharaIcon() {
    EventCharaStore* store = Store();
    if (store && !store->IsEndIcon()) return;
    if (store) store->CreateAtlas();
    kit::ShowBusy(false);
    ShowList();
    // The page was opening: its loading curtain lifts with the list.
    if (m_State == eState::eWaitLoadEventCharaIconMenu && LoadAnimManager::Instance) {
        LoadAnimManager::Instance->FadeOut(true);
    }
    BackToMain(false);
}

void QuestTopListController::RebuildAndShow() {
    BuildList();
    if (!LoadEventCharaIcons(false, eState::eWaitLoadEventCharaIcon)) ShowList();
}

std::shared_ptr<Atlas> QuestTopListController::EventIconOf(int missionId) const {
    EventCharaStore* store = Store();
    const int chara = EventCharaOf(missionId);
    // Only a character whose icon was asked for has one; the store's icons come in before the list is shown.
    if (!store || chara <= 0 || std::ranges::find(m_EventIconIds, chara) == m_EventIconIds.end()) return nullptr;
    return store->GetIcon(chara);
}

bool QuestTopListController::LoadEventChara(eEmission face, eState wait) {
    EventCharaStore* store = Store();
    const int chara = EventCharaOf(m_SelectedMissionID);
    if (!store || chara <= 0) return false;
    // Another mission's character may still sit in the slots.
    store->ReleaseChara();
    store->LoadChara(face, chara);
    kit::ShowBusy(true);
    m_State = wait;
    return true;
}

void QuestTopListController::UpdateWaitLoadEventChara() {
    EventCharaStore* store = Store();
    if (store && !store->IsEndChara()) return;
    if (store) store->CreateAtlas();
    kit::ShowBusy(false);
    m_bEventCharaLoaded = store != nullptr;
    switch (m_State) {
        case eState::eWaitLoadEventChara: return OpenNaviDetail();
        case eState::eWaitLoadConfirmEventChara: return AskForReward();
        case eState::eWaitLoadTweetConfirmEventChara: return AskForPost();
        default: return;
    }
}

// ---- The icons of the backgrounds and town effects that missions reward

void QuestTopListController::StartLoadBGEffectIcon() {
    const auto bundle = ABVersionParam::Get(ABVersionParam::eABVersion_ShopBGEffectIcon);
    if (!bundle || !DynamicAssetMaker::Instance) return;
    if (m_BGEffectIconHandle == kNoTicket) {
        m_BGEffectIconHandle = DynamicAssetMaker::Instance->CreateAtlas(
            bundle->Path(), bundle->m_Version, {.loadType = AtlasDynamicMaker::eLoadType::ABWithTXT});
    }
    kit::ShowBusy(true);
    m_State = eState::eWaitLoadBGEffectAsset;
}

// The maker shows the retry message of a failed download itself and fetches again when its button is pressed.
void QuestTopListController::UpdateWaitLoadBGEffectAsset() {
    if (!DynamicAssetMaker::Instance->Sync(m_BGEffectIconHandle)) return;
    m_AtlasBGEffect = DynamicAssetMaker::Instance->GetAtlas(m_BGEffectIconHandle);
    kit::ShowBusy(false);
    m_State = eState::eMain;
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

void QuestTopListController::ReleaseEventChara() {
    if (!m_bEventCharaLoaded) return;
    m_bEventCharaLoaded = false;
    if (EventCharaStore* store = Store()) store->ReleaseChara();
}

}  // namespace tw
