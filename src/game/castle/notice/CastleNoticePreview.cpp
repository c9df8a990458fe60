#include "game/castle/notice/CastleNoticePreview.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "game/api/PlayerApi.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/AreaParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardData.h"
#include "game/master/GlobalParam.h"

namespace tw {
namespace {

/// The login flag that opens the shortcut menu of the united sieges.
constexpr int kRaidShortcutFlag = 1 << 12;
/// How many of the lord's commanders the previews name.
constexpr size_t kNamedCommanders = 2;
/// How many buildings a speciality or an ally opens in the previews.
constexpr size_t kOpenedBuildings = 2;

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

/// Specialities whose buildings are still closed to the lord, up to `count`.
std::vector<int> SpecialitiesOfClosedBuildings(size_t count) {
    const BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    std::vector<int> found;
    std::vector<int> buildings;
    for (const SpecialityParam::Ptr& row : SpecialityParam::GetAll()) {
        if (found.size() == count) break;
        const int building = row->m_BuildingID;
        const auto buildingRow = building == -1 ? nullptr : BuildingParam::Get(building);
        if (!buildingRow || !buildingRow->m_DispFlag || locks.IsOpend(building)) continue;
        if (std::ranges::find(buildings, building) != buildings.end()) continue;
        buildings.push_back(building);
        found.push_back(row->m_ID);
    }
    return found;
}

/// Gives the lord a few specialities that bring coin or rice, when he has none.
void OwnIncomeSpecialities() {
    LocationSaveManager& location = UserDataManager::Instance().GetLocationManager();
    if (location.CalcGrossSpecialityRyo() > 0 || location.CalcGrossSpecialityKome() > 0) return;
    size_t given = 0;
    for (const SpecialityParam::Ptr& row : SpecialityParam::GetAll()) {
        if (given == kOpenedBuildings) break;
        if (row->m_Commerce <= 0 && row->m_Rice <= 0) continue;
        location.AddSpecialityID(row->m_ID);
        ++given;
    }
}

/// What the lord's allies offer him now; the town's lists of buildings opened and closed through them follow.
void OfferFriendSpecialities(const std::vector<int>& specialities) {
    UserDataManager& user = UserDataManager::Instance();
    RDHPlayerGet_Specialities reply;
    reply.specialityIds = user.GetLocationManager().GetSpecialityIDList();
    reply.friendSpecialityIds = specialities;
    user.GetLocationManager().SetupFriendSpecialityList(reply);
    user.GetBuildingLockManager().CreateFriendBuildingList();
}

}  // namespace

DEFINE_COMPONENT(CastleNoticePreview) {
    SETTINGS(m_Notice);
}

void CastleNoticePreview::Update() {
    const Ref<TownScreen> town = TownScreen::Instance;
    const std::shared_ptr<RDHPlayerLogin>& login = GlobalData::GetInstance().playerLogin();
    if (!town || !town->IsSetupEnd() || !login) return;
    if (m_bAwaitingBonus) return AwaitLoginBonus(*login);
    if (m_bDone) return;
    m_bDone = true;
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    if (m_Notice == "loginDay") {
        // As after the day's first login: the town shows the news and the bonus, and the allies' news after them.
        login->loginBonus = std::make_shared<RDHTypes::LoginBonus>(
            RDHTypes::LoginBonus{.zeni = 1000, .food = 500, .ryo = 5, .friendPoint = 20});
        login->socialBonus = nullptr;
        OwnIncomeSpecialities();
        GlobalData::GetInstance().bPlayLoginBonusDirection = false;
        GlobalData::GetInstance().justTutorialEnd = true;
        m_bAwaitingBonus = true;
    } else if (m_Notice == "cards") {
        PutLevelledCards();
    } else if (m_Notice == "raid") {
        login->flag |= kRaidShortcutFlag;
        player.wtbUnlock = 0;
    } else if (m_Notice == "speciality") {
        for (const int speciality : SpecialitiesOfClosedBuildings(kOpenedBuildings))
            UserDataManager::Instance().GetBuildingLockManager().OnGetSpecialty(speciality);
    } else if (m_Notice == "friends") {
        OfferFriendSpecialities(SpecialitiesOfClosedBuildings(kOpenedBuildings));
    } else if (m_Notice == "friendsGone") {
        OfferFriendSpecialities({});
    } else if (m_Notice == "build") {
        // Only a young lord builds fast, and is told so.
        player.level = player.notifiedLevel = GlobalParam::buildBonusCastleLv();
        player.notifiedBuildSpecialBonus = false;
        if (CastleScrollDirectionController::Instance)
            CastleScrollDirectionController::Instance->BeginNotifiedBuildSpecialBonusDirection();
    } else {
        Log::Error("There is no notice {} to preview", m_Notice);
    }
}

void CastleNoticePreview::AwaitLoginBonus(RDHPlayerLogin& login) {
    // The allies' news is put in once the bonus plays, or the town would tell it before the bonus.
    const Ref<CastleScrollDirectionController> notices = CastleScrollDirectionController::Instance;
    if (!notices || notices->state() != CastleScrollDirectionController::eState::eDispLoginBonusItem) return;
    PutLoginInformation(login);
    m_bAwaitingBonus = false;
}

}  // namespace tw
