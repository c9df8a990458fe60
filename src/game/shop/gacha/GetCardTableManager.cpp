#include "game/shop/gacha/GetCardTableManager.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/SceneObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/data/CardManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearUtil.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/GachaCardCell.h"
#include "game/ui/ItemIcon.h"
#include "messages/gacha.h"
#include "widgets/Atlas.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr const char* kPictureSuffix = "0000";
/// Each frame the premium picture goes a tenth of the way to nothing, and leaves once it is this small.
constexpr float kPremiumStep = 0.1f;
constexpr float kPremiumGone = 5;
constexpr float kPremiumEndY = -95;

std::string ItemName(int itemId) {
    const item_param::Ptr row = item_param::Get(itemId);
    return row ? row->m_Name : "";
}

/// The mallet of a gear item, from the common atlas; tickets have pictures of their own, which the row goes without.
std::string ItemSprite(int itemId) {
    switch (item_param::GetType(itemId)) {
        case item_param::eType::e_GearEnpower: return ItemIcon::SPRITE_GEAR_ENPOWER;
        case item_param::eType::e_GearLimitBreak: return ItemIcon::SPRITE_GEAR_LIMIT_BREAK;
        case item_param::eType::e_GearGrantExtraAbility: return ItemIcon::SPRITE_GEAR_GRANT_EXTRA_ABILITY;
        default: return "";
    }
}

}  // namespace

DEFINE_COMPONENT(GetCardTableManager) {
    BINDS(m_EditObject, m_ButtonIconArray, m_ButtonGachaPresentArray, m_PresentObject, m_BonusObject, m_LabelBonus,
          m_ButtonRetry, m_PremiumObject, m_SpritePremiumLimitBreakChara, m_PremiumGetEffect, m_LabelScreenTapMessage);
    HANDLERS(OnClickReturnButton, OnClickConfirmButton, OnClickRetryButton, OnTouchPremium);
}

void GetCardTableManager::Awake() {
    Instance = Ref<GetCardTableManager>(this);
}

void GetCardTableManager::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
    if (m_unLoadAtlasHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_unLoadAtlasHandle);
    }
}

float GetCardTableManager::GridX(int i, int n) {
    const bool isFullRow = i / 5 < n / 5;
    const int k = isFullRow ? 4 : n % 5 - 1;
    return static_cast<float>(i % 5) * CELL_WIDTH - static_cast<float>(k) * CELL_WIDTH / 2;
}

float GetCardTableManager::PresentX(int i, int n) {
    const float half = static_cast<float>(n / 2) * CELL_WIDTH;
    const float a = n % 2 == 1 ? half : half - CELL_WIDTH / 2;
    return static_cast<float>(i) * CELL_WIDTH - a;
}

void GetCardTableManager::SetCardDataList(std::vector<CardPtr> list, std::vector<GachaPresentInfo> presents,
                                          bool premiumGetFlag) {
    m_CardList = std::move(list);
    m_GetGachaPresentList = std::move(presents);
    m_PremiumGetFlag = premiumGetFlag;
}

void GetCardTableManager::Setup() {
    if (m_EditObject) m_EditObject->SetActive(false);
    if (m_PremiumObject) m_PremiumObject->SetActive(false);
    if (m_LabelScreenTapMessage) m_LabelScreenTapMessage->SetText(GameMessage::Get(Msg::PremiumGachaScreenTapMessage));
    m_Answer = eAnswer::eNone;
    m_State = eState::eSetup;
}

void GetCardTableManager::UpdateMain() {
    switch (m_State) {
        case eState::eSetup: return UpdateSetup();
        case eState::ePremiumLoadStart: return UpdatePremiumLoadStart();
        case eState::ePremiumLoadWait: return UpdatePremiumLoadWait();
        case eState::ePremiumKeyWait:
            if (m_bPremiumTapped) m_State = eState::ePremiumAnimeWait;
            return;
        case eState::ePremiumAnimeWait: return UpdatePremiumAnimeWait();
        case eState::eMain: return;
    }
}

void GetCardTableManager::UpdateSetup() {
    const CardManager& cards = OwnedCards();
    const int shown = std::min(static_cast<int>(m_CardList.size()), GRID_CARD_NUM);
    for (int i = 0; i < static_cast<int>(m_ButtonIconArray.size()); ++i) {
        const Ref<GachaCardCell>& cell = m_ButtonIconArray[i];
        cell->Object()->SetActive(i < shown);
        if (i >= shown) continue;
        cell->UpdateData(m_CardList[i], cards.IsNewCard(m_CardList[i]->managementID));
        Vector3 at = cell->Object()->LocalPosition();
        at.x = GridX(i, shown);
        cell->Object()->SetLocalPosition(at);
    }
    ShowPresents();
    if (m_EditObject) m_EditObject->SetActive(true);
    if (m_ButtonRetry) m_ButtonRetry->SetAvailable(!m_PremiumGetFlag);
    m_State = m_PremiumGetFlag ? eState::ePremiumLoadStart : eState::eMain;
}

/// The present row shows up to five things; with more, it tells how many came and shows none of them.
void GetCardTableManager::ShowPresents() {
    const int count = static_cast<int>(m_GetGachaPresentList.size());
    const bool fits = count <= PRESENT_BUTTON_NUM;
    if (m_PresentObject) m_PresentObject->SetActive(count > 0);
    if (m_BonusObject) m_BonusObject->SetActive(!fits);
    if (m_LabelBonus) m_LabelBonus->SetText(fmt::format("ほかに{}つ手に入れました", count));
    const CardManager& cards = OwnedCards();
    for (int i = 0; i < static_cast<int>(m_ButtonGachaPresentArray.size()); ++i) {
        const Ref<GachaCardCell>& cell = m_ButtonGachaPresentArray[i];
        const bool shown = fits && i < count;
        cell->Object()->SetActive(shown);
        if (!shown) continue;
        Vector3 at = cell->Object()->LocalPosition();
        at.x = PresentX(i, count);
        cell->Object()->SetLocalPosition(at);
        const GachaPresentInfo& present = m_GetGachaPresentList[i];
        switch (present.type) {
            case GachaPresentInfo::eType::Card:
                cell->UpdateData(present.card, present.card && cards.IsNewCard(present.card->managementID));
                break;
            case GachaPresentInfo::eType::Gear: {
                const GearParam::Ptr row = GearParam::Get(present.gear);
                cell->ShowThing(GearIconLoader::GetInstance().GetIcon(present.gear.gearId, present.gear.level),
                                row ? GearUtil::CreateGearIconTextureName(row->m_IconTextureID) : std::string(),
                                row ? row->m_Name : "装備", present.gear.count);
                break;
            }
            case GachaPresentInfo::eType::Item: {
                const std::string sprite = ItemSprite(present.item.itemId);
                cell->ShowThing(sprite.empty() ? nullptr : Atlas::Common(), sprite, ItemName(present.item.itemId),
                                present.getGachaTicketNum);
                break;
            }
        }
    }
}

// ---- The limited commander's picture ----

// A gacha whose limited commander has no row or no picture has nothing to show, and the result comes at once.
void GetCardTableManager::UpdatePremiumLoadStart() {
    const CardParam::Ptr row = CardParam::Get(m_LimitedCommanderID);
    const auto entry = row ? ABVersionParam::Get(row->m_CardTextureID) : nullptr;
    if (!entry || !DynamicAssetMaker::Instance) {
        m_State = eState::eMain;
        return;
    }
    m_PremiumSprite = entry->m_FileName + kPictureSuffix;
    m_unLoadAtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(
        entry->Path(), entry->m_Version, {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = 3110});
    if (m_PremiumObject) m_PremiumObject->SetActive(true);
    if (m_PremiumGetEffect) m_PremiumGetEffect->SetActive(false);
    if (m_LabelScreenTapMessage) m_LabelScreenTapMessage->Object()->SetActive(false);
    m_State = eState::ePremiumLoadWait;
}

void GetCardTableManager::UpdatePremiumLoadWait() {
    if (!DynamicAssetMaker::Instance->Sync(m_unLoadAtlasHandle)) return;
    m_SpritePremiumLimitBreakChara->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(m_unLoadAtlasHandle));
    m_SpritePremiumLimitBreakChara->SetSpriteName(m_PremiumSprite);
    if (m_PremiumGetEffect) m_PremiumGetEffect->SetActive(true);
    if (m_LabelScreenTapMessage) m_LabelScreenTapMessage->Object()->SetActive(true);
    m_fAnimeScale = PREMIUM_SCALE;
    m_fAnimeAlpha = 1;
    m_AnimeY = 0;
    ApplyPremium();
    m_bPremiumTapped = false;
    m_State = eState::ePremiumKeyWait;
}

void GetCardTableManager::ApplyPremium() {
    m_SpritePremiumLimitBreakChara->Object()->SetLocalPosition({0, m_AnimeY, 0});
    m_SpritePremiumLimitBreakChara->SetAlpha(m_fAnimeAlpha);
    m_SpritePremiumLimitBreakChara->Object()->SetLocalScale({m_fAnimeScale, m_fAnimeScale, 1});
}

void GetCardTableManager::UpdatePremiumAnimeWait() {
    m_fAnimeScale += (0 - m_fAnimeScale) * kPremiumStep;
    m_fAnimeAlpha += (0 - m_fAnimeAlpha) * kPremiumStep;
    m_AnimeY += (kPremiumEndY - m_AnimeY) * kPremiumStep;
    ApplyPremium();
    if (std::abs(m_fAnimeScale) < kPremiumGone) EndPremium();
}

void GetCardTableManager::EndPremium() {
    if (m_PremiumObject) m_PremiumObject->SetActive(false);
    if (DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_unLoadAtlasHandle);
    m_unLoadAtlasHandle = kNoTicket;
    m_State = eState::eMain;
}

// ---- The answers ----

void GetCardTableManager::OnClickReturnButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eBack;
}

void GetCardTableManager::OnClickConfirmButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eConfirm;
}

void GetCardTableManager::OnClickRetryButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eRetry;
}

}  // namespace tw
