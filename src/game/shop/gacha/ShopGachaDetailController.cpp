/*
 * Fills the detail panel from one gacha row. SetDispData picks the one-button or two-button form,
 * writes the limit or step line, has LoadLargeTexture place the picture and passes each visible
 * button to SetButton, which takes its figures from PriceOf. Pictures come from ShopGachaManager
 * and the points held from PlayerData. The row is not kept, so after a change in the holdings
 * SetDispData must be called again to refresh the prices.
 */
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

using Content = ShopGachaDispData::Content;

/// The buttons whose picture leaves room for the number of draws.
bool ShowsCount(int buttonID) {
    return buttonID == 2 || buttonID == 4;
}

}  // namespace

DEFINE_COMPONENT(ShopGachaDetailController) {
    BINDS(m_One, m_OneRyoObject, m_OneTicketObject, m_OneGachaPObject, m_OneSpriteBack, m_OneSpriteTicket,
          m_OneLabelCost, m_OneLabelCount, m_Two, m_TwoSingleButtonRyoObject, m_TwoSingleButtonTicketObject,
          m_TwoSingleButtonGachaPObject, m_TwoSingleButtonSpriteBack, m_TwoSingleSpriteTicket, m_TwoSingleLabelCost,
          m_TwoSingleLabelCount, m_TwoMultiButtonRyoObject, m_TwoMultiButtonTicketObject, m_TwoMultiButtonGachaPObject,
          m_TwoMultiButtonSpriteBack, m_TwoMultiSpriteTicket, m_TwoMultiLabelCost, m_TwoMultiLabelCount,
          m_SpriteLargeImage, m_LabelLargeName, m_LabelDescription, m_LimitObject, m_LabelLimitTitle, m_LabelLimitNum,
          m_StepObject, m_LabelStepName, m_LabelStepLimitNum);
}

// Gems win over a ticket and a ticket over points. A content with none of them returns mark -1,
// which SetButton takes as a sign to leave the marks and the price alone.
ShopGachaDetailController::Price ShopGachaDetailController::PriceOf(const Content& content, eForm form,
                                                                    int heldPoints) {
    if (content.NormalRyo > 0 || content.FirstRyo > 0) return {0, content.NormalRyo, content.DrawCount};
    // The false is hasCount: a ticket price carries no number of draws, so SetButton does not
    // write the count label.
    if (content.TicketID > 0) return {1, content.TicketCount, 0, false};
    if (content.GachaP <= 0) return {};
    switch (form) {
        // The lone button derives its draws from the price: 1500 points at 500 a draw show as 3.
        case eForm::eOne: return {2, content.GachaP, content.GachaP / ShopGachaList::GACHA_POINT_PER_DRAW};
        case eForm::eTwoSingle: return {2, content.GachaP, content.DrawCount};
        case eForm::eTwoMulti: {
            // Price and draws both follow the points held, not content.GachaP, so 7 affordable
            // draws show as 3500 points. The confirm window prices its multiple draw by the same
            // PointDrawCount, and the two must agree.
            const int count = ShopGachaList::PointDrawCount(heldPoints);
            return {2, count * ShopGachaList::GACHA_POINT_PER_DRAW, count};
        }
    }
    return {};
}

// Only contents with an id and a gem price set the number of draws, the multiple draw first.
// Otherwise it stays 1 and the plain title is used.
std::string ShopGachaDetailController::LimitTitle(const ShopGachaDispData& row) {
    int draws = 1;
    if (row.multi().GachaID >= 1 && row.multi().NormalRyo >= 1) {
        draws = row.multi().DrawCount;
    } else if (row.single().GachaID >= 1 && row.single().NormalRyo >= 1) {
        // The single content's draws are worked out from its gem price by integer division: 1500
        // gives 3, while anything under 1000 gives at most 1 and so the plain title.
        draws = row.single().NormalRyo / ShopGachaList::GACHA_POINT_PER_DRAW;
    }
    return draws > 1 ? fmt::format("{}連回数制限ガチャ", draws) : "回数制限ガチャ";
}

std::string ShopGachaDetailController::Remaining(const ShopGachaDispData& row) {
    std::string text;
    // The order of the list decides: the later content overwrites the earlier, so limits of 5 on
    // the single and 2 on the multiple draw give "残り2回".
    for (const Content* content : {&row.single(), &row.multi()}) {
        if (content->LimitNum > 0) text = fmt::format("残り{}回", content->LimitNum);
    }
    return text;
}

void ShopGachaDetailController::SetDispData(const ShopGachaDispData* row) {
    // A null row turns both forms off; any other row turns on exactly one of them.
    if (m_One) m_One->SetActive(row && row->IsSingleData());
    if (m_Two) m_Two->SetActive(row && !row->IsSingleData());
    // Without a row the limit and step lines, the picture and the description are cleared too, so
    // nothing of the previous selection remains in them.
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
    // Must come after the limit block: a step gacha may also have a limit, and its step line then
    // replaces the limit line that was just switched on. The remaining count moves to the step
    // line and is empty when there is no limit.
    const bool isStep = !row->single().Step.empty() || !row->multi().Step.empty();
    if (m_StepObject) m_StepObject->SetActive(isStep);
    if (isStep) {
        if (m_LimitObject) m_LimitObject->SetActive(false);
        m_LabelStepName->SetText(row->single().Step);
        m_LabelStepLimitNum->SetText(Remaining(*row));
    }

    LoadLargeTexture(*row);
    if (m_LabelDescription) m_LabelDescription->SetText(row->Shown().Description);

    // Only the buttons of the active form are filled; the hidden form keeps its old contents until
    // a row needs it.
    if (row->IsSingleData()) {
        SetButton({m_OneRyoObject, m_OneTicketObject, m_OneGachaPObject, m_OneSpriteBack, m_OneSpriteTicket,
                   m_OneLabelCost, m_OneLabelCount},
                  row->single(), eForm::eOne);
        return;
    }
    SetButton({m_TwoSingleButtonRyoObject, m_TwoSingleButtonTicketObject, m_TwoSingleButtonGachaPObject,
               m_TwoSingleButtonSpriteBack, m_TwoSingleSpriteTicket, m_TwoSingleLabelCost, m_TwoSingleLabelCount},
              row->single(), eForm::eTwoSingle);
    SetButton({m_TwoMultiButtonRyoObject, m_TwoMultiButtonTicketObject, m_TwoMultiButtonGachaPObject,
               m_TwoMultiButtonSpriteBack, m_TwoMultiSpriteTicket, m_TwoMultiLabelCost, m_TwoMultiLabelCount},
              row->multi(), eForm::eTwoMulti);
}

// Without the gacha screen, or while it has no atlas for the banner, the picture is emptied and
// the name label appears instead.
void ShopGachaDetailController::LoadLargeTexture(const ShopGachaDispData& row) {
    const ShopGachaManager* screen = ShopGachaManager::Instance.Get();
    const int banner = row.Shown().GetGacha().banner_id;
    const auto large = screen ? screen->LargeImageAtlas(banner) : nullptr;
    m_SpriteLargeImage->SetAtlas(large);
    m_SpriteLargeImage->SetSpriteName(screen ? screen->LargeImageSprite(banner) : "");
    // A gacha whose picture is missing still says what it is.
    if (m_LabelLargeName) {
        m_LabelLargeName->SetActive(!large);
        m_LabelLargeName->SetText(row.single().Name);
    }
}

// The count shows only on the pictures that leave room for it; a ticket's count stays as it was.
void ShopGachaDetailController::SetButton(const ButtonParts& button, const Content& content, eForm form) {
    // When the screen or the button's atlas is absent, the button keeps the picture it has.
    if (const ShopGachaManager* screen = ShopGachaManager::Instance.Get()) {
        if (const auto atlas = screen->ButtonAtlas(content.GachaButtonID)) {
            button.back->SetAtlas(atlas);
            button.back->SetSpriteName(screen->ButtonSprite(content.GachaButtonID));
        }
    }
    // The count rides on a tag, its parent, which shows with it.
    const bool showsCount = ShowsCount(content.GachaButtonID);
    button.count->SetActive(showsCount);
    if (const Ref<SceneObject> tag = button.count->Object()->Parent()) tag->SetActive(showsCount);
    const Price price = PriceOf(content, form, PlayerData().friendPoint);
    // The count tag has already been switched by this point; the marks, the price and the count
    // text stay untouched for a content without a price.
    if (price.mark < 0) return;
    button.ryo->SetActive(price.mark == 0);
    button.ticket->SetActive(price.mark == 1);
    button.gachaP->SetActive(price.mark == 2);
    button.cost->SetText(std::to_string(price.cost));
    // Written even when the label is hidden, since its visibility depends on the button picture
    // and not on the price.
    if (price.hasCount) button.count->SetText(fmt::format("{}連", price.count));
    // From here on only the ticket's icon is left to do, which needs both the item table's handle
    // and the asset loader.
    if (price.mark != 1 || !ItemParam::Instance || !DynamicAssetMaker::Instance) return;
    const item_param::Ptr item = item_param::Get(content.TicketID);
    const AssetTicket icon = item ? ItemParam::Instance->GetUIAtlasHandleLarge(item->m_LargeABVersionID) : 0;
    // Until the ticket's own picture has come, the common ticket stays.
    const auto atlas = icon != 0 && icon != kNoTicket ? DynamicAssetMaker::Instance->GetAtlas(icon) : nullptr;
    const std::string sprite = item ? ItemParam::GetGachaTicketIconTextureName(item->m_LargeABVersionID) : "";
    // The atlas must also contain the named sprite; checking this first keeps the icon from being
    // switched to a name the atlas cannot draw.
    if (atlas && atlas->GetSprite(sprite)) {
        button.ticketIcon->SetAtlas(atlas);
        button.ticketIcon->SetSpriteName(sprite);
    }
}

}  // namespace tw
