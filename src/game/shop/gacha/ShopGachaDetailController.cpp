#include "game/shop/gacha/ShopGachaDetailController.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/ui/ItemParam.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using ShopGachaList::GACHA_POINT_PER_DRAW;
using Content = ShopGachaDispData::Content;

/// The buttons whose picture leaves room for the number of draws.
bool ShowsCount(int buttonID) {
    return buttonID == 2 || buttonID == 4;
}

}  // namespace

DEFINE_COMPONENT(ShopGachaDrawButton) {
    BINDS(m_Ryo, m_Ticket, m_GachaP, m_Back, m_TicketIcon, m_Cost, m_Count, m_CountTag);
}

DEFINE_COMPONENT(ShopGachaDetailController) {
    BINDS(m_One, m_Two, m_OneButton, m_TwoSingle, m_TwoMulti, m_SpriteLargeImage, m_LabelLargeName, m_LabelDescription,
          m_LimitObject, m_LabelLimitTitle, m_LabelLimitNum, m_StepObject, m_LabelStepName, m_LabelStepLimitNum);
}

ShopGachaDetailController::Price ShopGachaDetailController::PriceOf(const Content& content, eForm form,
                                                                    int heldPoints) {
    if (content.NormalRyo > 0 || content.FirstRyo > 0) return {0, content.NormalRyo, content.DrawCount};
    if (content.TicketID > 0) return {1, content.TicketCount, 0, false};
    if (content.GachaP <= 0) return {};
    switch (form) {
        case eForm::eOne: return {2, content.GachaP, content.GachaP / GACHA_POINT_PER_DRAW};
        case eForm::eTwoSingle: return {2, content.GachaP, content.DrawCount};
        case eForm::eTwoMulti: {
            const int count = ShopGachaList::PointDrawCount(heldPoints);
            return {2, count * GACHA_POINT_PER_DRAW, count};
        }
    }
    return {};
}

std::string ShopGachaDetailController::LimitTitle(const ShopGachaDispData& row) {
    int draws = 1;
    if (row.multi().GachaID >= 1 && row.multi().NormalRyo >= 1) {
        draws = row.multi().DrawCount;
    } else if (row.single().GachaID >= 1 && row.single().NormalRyo >= 1) {
        draws = row.single().NormalRyo / GACHA_POINT_PER_DRAW;
    }
    return draws > 1 ? fmt::format("{}連回数制限ガチャ", draws) : "回数制限ガチャ";
}

std::string ShopGachaDetailController::Remaining(const ShopGachaDispData& row) {
    std::string text;
    for (const Content* content : {&row.single(), &row.multi()}) {
        if (content->LimitNum > 0) text = fmt::format("残り{}回", content->LimitNum);
    }
    return text;
}

void ShopGachaDetailController::SetDispData(const ShopGachaDispData* row) {
    if (m_One) m_One->SetActive(row && row->IsSingleData());
    if (m_Two) m_Two->SetActive(row && !row->IsSingleData());
    if (!row) {
        if (m_LimitObject) m_LimitObject->SetActive(false);
        if (m_StepObject) m_StepObject->SetActive(false);
        if (m_SpriteLargeImage) m_SpriteLargeImage->SetAtlas(nullptr);
        if (m_LabelDescription) m_LabelDescription->SetText("");
        return;
    }
    const bool isLimited = row->single().LimitNum > 0 || row->multi().LimitNum > 0;
    if (m_LimitObject) m_LimitObject->SetActive(isLimited);
    if (isLimited) {
        m_LabelLimitTitle->SetText(LimitTitle(*row));
        m_LabelLimitNum->SetText(Remaining(*row));
    }
    const bool isStep = !row->single().Step.empty() || !row->multi().Step.empty();
    if (m_StepObject) m_StepObject->SetActive(isStep);
    if (isStep) {
        if (m_LimitObject) m_LimitObject->SetActive(false);
        m_LabelStepName->SetText(row->single().Step);
        m_LabelStepLimitNum->SetText(Remaining(*row));
    }

    const ShopGachaManager* screen = ShopGachaManager::Instance.Get();
    const int banner = row->Shown().GetGacha().banner_id;
    const auto large = screen ? screen->LargeImageAtlas(banner) : nullptr;
    m_SpriteLargeImage->SetAtlas(large);
    m_SpriteLargeImage->SetSpriteName(screen ? screen->LargeImageSprite(banner) : "");
    // A gacha whose picture is missing still says what it is.
    if (m_LabelLargeName) {
        m_LabelLargeName->SetActive(!large);
        m_LabelLargeName->SetText(row->single().Name);
    }
    if (m_LabelDescription) m_LabelDescription->SetText(row->Shown().Description);

    if (row->IsSingleData()) {
        SetButton(m_OneButton.Get(), row->single(), eForm::eOne);
    } else {
        SetButton(m_TwoSingle.Get(), row->single(), eForm::eTwoSingle);
        SetButton(m_TwoMulti.Get(), row->multi(), eForm::eTwoMulti);
    }
}

void ShopGachaDetailController::SetButton(ShopGachaDrawButton* button, const Content& content, eForm form) {
    if (!button) return;
    if (const ShopGachaManager* screen = ShopGachaManager::Instance.Get(); screen && button->m_Back) {
        if (const auto atlas = screen->ButtonAtlas(content.GachaButtonID)) {
            button->m_Back->SetAtlas(atlas);
            button->m_Back->SetSpriteName(screen->ButtonSprite(content.GachaButtonID));
        }
    }
    if (button->m_CountTag) button->m_CountTag->SetActive(ShowsCount(content.GachaButtonID));
    const Price price = PriceOf(content, form, PlayerData().friendPoint);
    if (price.mark < 0) return;
    if (button->m_Ryo) button->m_Ryo->SetActive(price.mark == 0);
    if (button->m_Ticket) button->m_Ticket->SetActive(price.mark == 1);
    if (button->m_GachaP) button->m_GachaP->SetActive(price.mark == 2);
    if (button->m_Cost) button->m_Cost->SetText(std::to_string(price.cost));
    if (price.hasCount && button->m_Count) button->m_Count->SetText(fmt::format("{}連", price.count));
    if (price.mark == 1 && button->m_TicketIcon && ItemParam::Instance && DynamicAssetMaker::Instance) {
        const item_param::Ptr item = item_param::Get(content.TicketID);
        const AssetTicket icon = item ? ItemParam::Instance->GetUIAtlasHandleLarge(item->m_LargeABVersionID) : 0;
        // Until the ticket's own picture has come, the common ticket stays.
        const auto atlas = icon != 0 && icon != kNoTicket ? DynamicAssetMaker::Instance->GetAtlas(icon) : nullptr;
        const std::string sprite = item ? ItemParam::GetGachaTicketIconTextureName(item->m_LargeABVersionID) : "";
        if (atlas && atlas->GetSprite(sprite)) {
            button->m_TicketIcon->SetAtlas(atlas);
            button->m_TicketIcon->SetSpriteName(sprite);
        }
    }
}

}  // namespace tw
