#include "game/castle/notice/CastleNoticePreview.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/CardData.h"
#include "game/search/SearchManager.h"

namespace tw {
namespace {

/// The login flag that opens the shortcut menu of the united sieges.
constexpr int kRaidShortcutFlag = 1 << 12;
/// How many of the lord's commanders the previews name.
constexpr size_t kNamedCommanders = 2;

/// The first few of the lord's commanders, one copy of each.
std::vector<std::shared_ptr<CardData>> NamedCommanders() {
    std::vector<std::shared_ptr<CardData>> named;
    for (const auto& card : UserDataManager::Instance().GetCardManager().GetAllCardArray()) {
        if (named.size() == kNamedCommanders) break;
        if (std::ranges::none_of(named, [&](const auto& each) { return each->cardID == card->cardID; }))
            named.push_back(card);
    }
    return named;
}

void PutLoginInformation(RDHPlayerLogin& login) {
    login.socialBonus = std::make_shared<RDHTypes::SocialBonus>(RDHTypes::SocialBonus{
        .likeCnt = 2,
        .likeFriendPt = 10,
        .buildCnt = 1,
        .buildFriendPt = 5,
        .supportCnt = 1,
        .supportFriendPt = 20,
        .dummyEntryCount = 3,
        .dummyRewardExp = 30,
        .dummyRewardZeni = 300,
        .dummyRewardKome = 200,
        .dummyRewardRyo = 1,
    });
    login.lvup_commanders.clear();
    int rise = 1;
    for (const auto& card : NamedCommanders()) {
        login.lvup_commanders.push_back(
            {.id = card->managementID, .commander_id = card->cardID, .lv = card->lv + rise, .uplv = rise});
        ++rise;
    }
    GlobalData::GetInstance().bPlayLoginBonusDirection = false;
}

void PutLevelledCards() {
    SearchManager& searches = UserDataManager::Instance().GetSearchManager();
    int rise = 1;
    for (const auto& card : NamedCommanders()) {
        searches.AddLevelupCard(card->managementID, {.m_iManagementID = card->managementID,
                                                     .m_iCardID = card->cardID,
                                                     .m_iPrevLv = card->lv,
                                                     .m_iNextLv = card->lv + rise});
        ++rise;
    }
}

}  // namespace

DEFINE_COMPONENT(CastleNoticePreview) {
    SETTINGS(m_Notice);
}

void CastleNoticePreview::Update() {
    const Ref<CastleMainManager> town = CastleMainManager::Instance;
    if (m_bDone || !town || !town->IsSetupEnd()) return;
    const std::shared_ptr<RDHPlayerLogin>& login = GlobalData::GetInstance().playerLogin();
    if (!login) return;
    m_bDone = true;
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    if (m_Notice == "login") {
        PutLoginInformation(*login);
    } else if (m_Notice == "cards") {
        PutLevelledCards();
    } else if (m_Notice == "raid") {
        login->flag |= kRaidShortcutFlag;
        player.wtbUnlock = 0;
    } else if (m_Notice == "build") {
        player.notifiedBuildSpecialBonus = false;
        if (CastleScrollDirectionController::Instance)
            CastleScrollDirectionController::Instance->BeginNotifiedBuildSpecialBonusDirection();
    } else {
        Log::Error("There is no notice {} to preview", m_Notice);
    }
}

}  // namespace tw
