/*
 * Works out what a building's info views show and drives their shared groups of widgets. The free
 * functions read the selected town, its lord and the storehouse, and hold no state of their own;
 * CastleBuildingInfoContents keeps the figures of one building between calls. SetupCommon comes
 * first, since it fixes the display kind and the production that UpdateTime reads. For a normal
 * building SetProductTimer then sets the countdown, StepTimer refreshes the remaining span and
 * UpdateTime puts it on the label, in that order.
 */
#include "game/castle/ui/CastleBuildingInfo.h"

#include <algorithm>

#include "game/castle/BuildingObject.h"
#include "game/castle/CastleStorehouse.h"
#include "game/core/LocalClock.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingData.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CardData.h"
#include "game/master/CitySkillParam.h"
#include "game/shop/BuildingPicture.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "game/ui/CommonGageController.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingInfoContents) {
    BINDS(m_NormalObject, m_TextMoneyNum, m_SpriteSkillMoney, m_TextRiceNum, m_SpriteSkillRice, m_TimeObject,
          m_LabelTimeNum, m_CautionObject, m_StoreObject, m_StoreGage, m_SpriteStoreIcon, m_SpriteStoreGageBar);
}

namespace CastleBuildingInfo {
namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kLightBlue = Color::FromBytes(0, 191, 255, 255);
constexpr Color kMarkDown = Color::FromBytes(71, 217, 255, 255);
/// The mark's height; negative turns it upside down.
constexpr float kMarkScale = 48;

}  // namespace

CardPtr CurrentLord() {
    const UserDataManager& user = UserDataManager::Instance();
    const CastleDataManager& town = user.GetSelectedCastleDataManager();
    // An id of 0 or less counts as no lord, so callers have to cope with a null card.
    return town.loadManageID > 0 ? user.GetCardManager().GetCardDataByManageId(town.loadManageID) : nullptr;
}

StoreFigures CurrentStoreFigures(eDispState state) {
    StoreFigures figures;
    const CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
    const CardPtr lord = CurrentLord();
    const auto skill = lord ? lord->GetCitySkillParam() : nullptr;
    const auto storehouse = CastleStorehouse::Instance;
    // Any state other than eZeniStore gets the rice figures.
    if (state == eDispState::eZeniStore) {
        figures.amount = town.zeni;
        // Without a storehouse instance the maximum is 0, so check it before dividing by it.
        figures.max = storehouse ? storehouse->GetZeniPoolMax() : 0;
        figures.skill = skill ? skill->m_ZeniStore : 0;
    } else {
        figures.amount = town.kome;
        figures.max = storehouse ? storehouse->GetKomePoolMax() : 0;
        figures.skill = skill ? skill->m_KomeStore : 0;
    }
    return figures;
}

void SetupBuildingPicture(Sprite& sprite, Sprite& shadow, const BuildingRow& row, bool applyQuality) {
    ShowBuildingPicture(sprite, &shadow, row, SPRITE_SIZE_ARRAY);
    // The shared sizing doubles the half-size pictures of the low-quality setting; this window keeps them small.
    if (!applyQuality && BuildingAtlasLoader::GetInstance().quality == BuildingAtlasLoader::Quality::Low) {
        // The scale read here is the one the shared sizing has just set, so this has to come
        // second: 160 by 160 becomes 80 by 80.
        SetPictureSize(sprite, &shadow, Vector2(sprite.Object()->LocalScale()) / 2.0f);
    }
}

void ApplySkillMark(Label& value, Sprite& mark, float coefficient) {
    const Vector3 scale = mark.Object()->LocalScale();
    if (coefficient > 1) {
        value.SetColor(kGreen);
        mark.Object()->SetActive(true);
        mark.SetColor(kWhite);
        mark.Object()->SetLocalScale({scale.x, kMarkScale, scale.z});
    } else if (coefficient < 1) {
        value.SetColor(kLightBlue);
        mark.Object()->SetActive(true);
        mark.SetColor(kMarkDown);
        // Setting the height outright keeps the mark upside down however often this runs; flipping
        // the sign of the current scale would alternate.
        mark.Object()->SetLocalScale({scale.x, -kMarkScale, scale.z});
    } else {
        value.SetColor(kWhite);
        mark.Object()->SetActive(false);
    }
}

}  // namespace CastleBuildingInfo

bool CastleBuildingInfoContents::SetupCommon(const BuildingData& data, const CardData* lordData, bool bFriend) {
    const auto row = BuildingParam::Get(data.buildingID());
    // Returns before any field changes, so the former building's figures stay.
    if (!row) return false;
    // Has to be set before SetupProduction, which picks the lord by it.
    m_bFriend = bFriend;
    m_BuildingLv = row->m_BuildingLv;
    const bool coinStore = row->m_Class == BuildingParam::eBuildingClass::eMoneyStore;
    const bool riceStore = row->m_Class == BuildingParam::eBuildingClass::eRiceStore;
    if (coinStore || riceStore) {
        m_DispState = coinStore ? eDispState::eZeniStore : eDispState::eKomeStore;
        m_bProduct = false;
        m_NormalObject->SetActive(false);
        m_StoreObject->SetActive(true);
        m_SpriteStoreGageBar->SetSpriteName(coinStore ? CastleBuildingInfo::SPRITE_NAME_BAR_RYO
                                                      : CastleBuildingInfo::SPRITE_NAME_BAR_KOME);
        m_SpriteStoreIcon->SetSpriteName(coinStore ? CastleBuildingInfo::SPRITE_NAME_ICON_RYO
                                                   : CastleBuildingInfo::SPRITE_NAME_ICON_KOME);
        return true;
    }
    m_DispState = eDispState::eNormal;
    m_NormalObject->SetActive(true);
    m_StoreObject->SetActive(false);
    // m_bProduct is left alone here; the caller settles it with SetProductTimer.
    SetupProduction(data, lordData);
    return true;
}

void CastleBuildingInfoContents::SetupProduction(const BuildingData& data, const CardData* lordData) {
    float rice = 1;
    float coin = 1;
    if (!m_bFriend) {
        const CardPtr lord = CastleBuildingInfo::CurrentLord();
        rice = CitySkillParam::CalcKomeCoefficient(data.buildingID(), lord.get());
        coin = CitySkillParam::CalcZeniCoefficient(data.buildingID(), lord.get());
    } else if (lordData && lordData->lv >= 1) {
        rice = CitySkillParam::CalcKomeCoefficient(data.buildingID(), lordData);
        coin = CitySkillParam::CalcZeniCoefficient(data.buildingID(), lordData);
    }
    m_ProductMeal = data.CalcKomeProduct(rice);
    m_ProductMoney = data.CalcZeniProduct(coin);
    m_TextRiceNum->SetText(std::to_string(m_ProductMeal));
    m_TextMoneyNum->SetText(std::to_string(m_ProductMoney));
    CastleBuildingInfo::ApplySkillMark(*m_TextRiceNum, *m_SpriteSkillRice, rice);
    CastleBuildingInfo::ApplySkillMark(*m_TextMoneyNum, *m_SpriteSkillMoney, coin);
    m_RiceCoefficient = rice;
    m_CoinCoefficient = coin;
}

void CastleBuildingInfoContents::SetProductTimer(bool bProduct, DateTime nextProductTime, int interval) {
    m_bProduct = bProduct;
    if (!bProduct) {
        // The old moment and interval stay stored, but StepTimer ignores them while m_bProduct is
        // false.
        m_TimeObject->SetActive(false);
        m_CautionObject->SetActive(false);
        return;
    }
    m_TimeObject->SetActive(true);
    m_CautionObject->SetActive(false);
    m_NextProductTime = nextProductTime;
    m_ProductInterval = interval;
    // Filled at once, so that UpdateTime has a span to show before the first StepTimer.
    m_SpanBuf = m_NextProductTime - LocalClock::GetNowTime();
}

void CastleBuildingInfoContents::StepTimer() {
    if (m_DispState != eDispState::eNormal || !m_bProduct) return;
    const TimeSpan span = m_NextProductTime - LocalClock::GetNowTime();
    // The stored span is left alone until its seconds value changes, so repeated calls within one
    // second do no further work.
    if (span.Seconds() == m_SpanBuf.Seconds()) return;
    // With an interval of 600, a span of -1 second becomes 599. One step adds one interval, so a
    // moment several intervals old catches up over several changes of second.
    if (span.Ticks() < 0) {
        // Only the display rolls on; the building's record keeps its time.
        m_NextProductTime = m_NextProductTime + TimeSpan::FromSeconds(m_ProductInterval);
        m_SpanBuf = m_NextProductTime - LocalClock::GetNowTime();
    } else {
        m_SpanBuf = span;
    }
}

void CastleBuildingInfoContents::UpdateTime(bool hideWhenIdle) {
    const auto storehouse = CastleStorehouse::Instance;
    // A building that makes rice alone never counts as full: rice 50 and coin 0 keep the countdown
    // showing even with the rice pool full.
    const bool full = m_ProductMeal > 0 && storehouse && storehouse->IsRicePoolFilled() && m_ProductMoney > 0 &&
                      storehouse->IsMoneyPooiFilled();
    if (full) {
        // The swap runs once, while the timer is still showing; later calls find it hidden and
        // change nothing.
        if (m_TimeObject->IsActive()) {
            m_TimeObject->SetActive(false);
            m_CautionObject->SetActive(true);
        }
        return;
    }
    if (!hideWhenIdle || m_ProductMeal != 0 || m_ProductMoney != 0) {
        // Also undoes the swap above when a pool has room again.
        if (!m_TimeObject->IsActive()) {
            m_TimeObject->SetActive(true);
            m_CautionObject->SetActive(false);
        }
        // Shows the stored span rather than reading the clock, so StepTimer has to run first for a
        // fresh value.
        m_LabelTimeNum->SetText(BuildingObject::FormatLastTime(m_SpanBuf));
    } else if (m_TimeObject->IsActive()) {
        m_TimeObject->SetActive(false);
        m_CautionObject->SetActive(false);
    }
}

}  // namespace tw
