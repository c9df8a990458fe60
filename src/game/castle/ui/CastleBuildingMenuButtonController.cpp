/*
 * Turns one menu slot into the button for a given answer: its plate, its number or text, its icon
 * and whether it can be pressed. A slot is reused for many answers, and what a Setup call does not
 * touch stays as the previous call left it. The pressable state is not a field here but lives in
 * the Button component on the same object.
 */
#include "game/castle/ui/CastleBuildingMenuButtonController.h"

#include "game/castle/CastleMainManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingMenuButtonController) {
    BINDS(m_SpriteBack, m_ParamObject, m_SpriteIcon, m_LabelNum);
    SETTINGS(m_Answer);
}

namespace {

using eAnswor = eBuildingMenuAnswer;

bool IsCoinPriced(eAnswor state) {
    return state == eAnswor::eExtention || state == eAnswor::eOK || state == eAnswor::eBuildRyo;
}
bool IsGemPriced(eAnswor state) {
    return state == eAnswor::eReduceTime || state == eAnswor::eBuildHouju;
}
bool IsBuild(eAnswor state) {
    return state == eAnswor::eBuildRyo || state == eAnswor::eBuildHouju;
}

}  // namespace

void CastleBuildingMenuButtonController::Setup(eAnswor state, int num) {
    switch (state) {
        case eAnswor::eNone: Object()->SetActive(false); return;
        case eAnswor::eBack: m_ParamObject->SetActive(false); break;
        // Leaves the button's visibility and its number group as they were.
        case eAnswor::eRangeSelectionEdit: break;
        default:
            Object()->SetActive(true);
            if (IsCoinPriced(state) || IsGemPriced(state)) {
                // A negative number means "no price" and hides the group, while 0 is still shown.
                // So eOK with -1 is a bare button, and eExtention with 500 shows the coin icon and
                // "500".
                ShowNumber(num >= 0, IsCoinPriced(state) ? ICON_TEXTURENAME_COIN : ICON_TEXTURENAME_RYO);
            } else {
                m_ParamObject->SetActive(false);
            }
            break;
    }
    if (IsBuild(state)) {
        ApplyBuildLimit();
    } else {
        SetEnabled(true);
    }
    // The answer's value is the index, so the order of the array must follow the enum. Its 15
    // entries end at eRangeSelectionEdit, so eMax must not be passed.
    m_SpriteBack->SetSpriteName(BUTTON_TEXTURENAME_ARRAY[static_cast<size_t>(state)]);
    // Set even when the group is hidden, so a build from the storehouse holds "-1" there.
    m_LabelNum->SetText(std::to_string(num));
    m_Answer = state;
}

void CastleBuildingMenuButtonController::Setup(eAnswor state, const std::string& text) {
    if (state == eAnswor::eNone) {
        Object()->SetActive(false);
        return;
    }
    // Other answers keep the visibility, icon and label position they had; only the plate, text,
    // answer and enabled state change for them.
    if (state == eAnswor::eAddStore) {
        Object()->SetActive(true);
        m_ParamObject->SetActive(true);
        m_SpriteIcon->SetActive(false);
        m_LabelNum->Object()->SetLocalPosition(TEXT_POS_NO_ICON);
    }
    SetEnabled(true);
    m_SpriteBack->SetSpriteName(BUTTON_TEXTURENAME_ARRAY[static_cast<size_t>(state)]);
    m_LabelNum->SetText(text);
    m_Answer = state;
}

void CastleBuildingMenuButtonController::ShowNumber(bool bShow, const char* icon) {
    m_ParamObject->SetActive(bShow);
    // Brings back the icon and the label offset that an eAddStore text may have changed on this
    // slot.
    m_SpriteIcon->SetActive(true);
    m_SpriteIcon->SetSpriteName(icon);
    m_LabelNum->Object()->SetLocalPosition(TEXT_POS_NORMAL);
}

void CastleBuildingMenuButtonController::ApplyBuildLimit() {
    auto town = CastleMainManager::Instance;
    // Without a town or a current building there is no id to check, so the enabled state stays as
    // it was.
    if (!town) return;
    const auto current = town->GetBuildingObjectList().GetBuildingObject();
    if (town->GetBuildingObjectList().IsBuildingListEmpty() || !current) return;
    const BuildingParam::eID id = current->GetID();
    if (BuildingUtil::IsBuildLimit(id) && !CastleMainManager::bBuildingStore) {
        SetEnabled(UserDataManager::Instance().GetBuildingLockManager().GetBuildLimit(id) > 0);
    } else {
        SetEnabled(true);
    }
}

void CastleBuildingMenuButtonController::Disable() {
    SetEnabled(false);
}

void CastleBuildingMenuButtonController::SetEnabled(bool enabled) {
    if (auto button = Object()->GetComponent<Button>()) button->SetAvailable(enabled);
}

bool CastleBuildingMenuButtonController::IsEnabled() const {
    auto button = Object()->GetComponent<Button>();
    // An object without a Button counts as enabled.
    return !button || button->IsAvailable();
}

}  // namespace tw
