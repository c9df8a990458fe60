/*
 * Draws one piece of gear into a cell, combining the gear's own data with its row in the gear
 * tables. The one-argument UpdateData does the whole drawing, and the list's overload runs it and
 * then rewrites the caption. The two SetEmpty methods give different looks: the one with a flag
 * tracks its state in m_bEmpty and acts on changes, the other redraws without touching that state.
 * After the flagged one has switched, the cell needs an UpdateData to get its picture, frame and
 * texts.
 */
#include "game/cards/UnitEditIconGearListButtonController.h"

#include "game/cards/UnitUtil.h"
#include "game/cards/deck/UnitEditManager.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearUtil.h"
#include "game/ui/PartShown.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

/// The picture fills this much of its frame, whose rim lies over the edge.
constexpr float kPictureInFrame = 0.95f;

/// The table's level reads on the cell wherever a screen compares gear by level.
bool ShowsTableLevel() {
    // It is enough that the deck editor exists or the search scene is found; neither has to be in
    // front.
    return UnitEditManager::Instance || SubSceneScreen::Find(SearchScreen::SCENE_NAME);
}

}  // namespace

DEFINE_COMPONENT(UnitEditIconGearListButtonController) {
    // UpdateData uses these two without a null test, so a layout has to provide both. The job mark
    // and the labels are tested and may be absent.
    BINDS(m_SpriteChara, m_SpriteFrame);
    SETTINGS(m_SpriteBack, m_SpriteJobType, m_SpriteFavorite, m_SpriteRareEffect, m_SpriteBlank, m_LabelName,
             m_LabelGearName, m_SpriteNew, m_CitySkillIcon, m_ExtraAbilityIcon);
}

void UnitEditIconGearListButtonController::SetTouchable(bool touchable) const {
    if (m_Button) m_Button->SetTouchable(touchable);
}

void UnitEditIconGearListButtonController::ClearCaption() {
    if (m_LabelName) m_LabelName->SetPlainText("");
    if (m_LabelGearName) m_LabelGearName->SetPlainText("");
}

void UnitEditIconGearListButtonController::AfterSetUp() {
    // The flag must agree with the parts lit below, since SetEmpty(bool) returns early when its
    // argument equals it.
    m_bEmpty = false;
    for (const Ref<Sprite>& shown : {m_SpriteBack, m_SpriteChara, m_SpriteFrame}) PartShown::Show(shown, true);
    for (const Ref<Component>& hidden :
         {Ref<Component>(m_SpriteFavorite), Ref<Component>(m_SpriteJobType), Ref<Component>(m_SpriteRareEffect),
          Ref<Component>(m_LabelName), Ref<Component>(m_CitySkillIcon), Ref<Component>(m_ExtraAbilityIcon),
          Ref<Component>(m_SpriteBlank)}) {
        PartShown::Show(hidden, false);
    }
    SetStateText("");
    SetTouchable(true);
}

void UnitEditIconGearListButtonController::UpdateData(const GearPtr& gear) {
    using PartShown::Show;
    EnsureSetUp();
    // Kept even if the gear turns out to have no table row, so data() can return gear while the
    // cell is hidden.
    m_data = gear;
    if (!gear) {
        ClearCaption();
        Show(m_ExtraAbilityIcon, false);
        SetDisp(false);
        return;
    }
    Show(m_ExtraAbilityIcon, GearExtraAbilityParam::IsActiveExtraAbilities(gear->extraAbilities));
    SetDisp(true);
    const GearParam::Ptr row = GearParam::Get(gear);
    if (!row) {
        ClearCaption();
        SetDisp(false);
        return;
    }
    // The page first, so that the name is looked for on it.
    m_SpriteChara->SetAtlas(GearIconLoader::GetInstance().GetIcon(gear));
    m_SpriteChara->SetSpriteName(GearUtil::CreateGearIconTextureName(row->m_IconTextureID));
    Show(m_SpriteBack, true);
    Show(m_SpriteChara, true);
    Show(m_SpriteBlank, false);
    // The picture's scale follows the frame's: a frame scaled to 2.0 by 2.0 gives a picture of 1.9
    // by 1.9, with the depth unchanged.
    const Vector3 frame = m_SpriteFrame->Object()->LocalScale();
    m_SpriteChara->Object()->SetLocalScale({frame.x * kPictureInFrame, frame.y * kPictureInFrame, frame.z});
    Show(m_SpriteFrame, true);
    if (m_SpriteJobType) {
        m_SpriteJobType->SetSpriteName(UnitUtil::JOB_ICON_NAME[0][0]);
        Show(m_SpriteJobType, false);
    }
    if (m_LabelGearName) m_LabelGearName->SetPlainText(row->m_Name);
    // AfterSetUp hides this label, and here it is lit again. The list's overload changes only the
    // words, so whether its caption can be seen is settled at this step.
    if (m_LabelName && ShowsTableLevel()) {
        m_LabelName->SetPlainText("Lv." + std::to_string(row->m_GearLevel));
        Show(m_LabelName, true);
    }
    SetTouchable(true);
    // Newness is looked up by managementID, not by gearId as the table row is.
    Show(m_SpriteNew, OwnedGear().IsNewGear(gear->managementID));
    m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row, false));
}

// The caption is written after the shared fill so that it replaces the table's level: gear of
// level 7 reads "Lv7", without the dot. The sort key has no influence on it.
void UnitEditIconGearListButtonController::UpdateData(const GearPtr& gear, UnitEditGearListSort::eSortState) {
    UpdateData(gear);
    if (m_LabelName) m_LabelName->SetPlainText(gear ? "Lv" + std::to_string(gear->level) : "");
}

void UnitEditIconGearListButtonController::SetEmpty(bool flag) {
    using PartShown::Show;
    EnsureSetUp();
    // The list calls this on each refresh, and without the early return every call would blank the
    // frame and caption.
    if (m_bEmpty == flag) return;
    m_bEmpty = flag;
    const bool shown = !flag;
    Show(m_SpriteBack, shown);
    Show(m_SpriteChara, shown);
    for (const Ref<Sprite>& hidden : {m_SpriteFavorite, m_SpriteJobType, m_SpriteRareEffect}) Show(hidden, false);
    SetStateText("");
    // Leaving the empty state lights the new mark for any gear; the UpdateData that follows
    // corrects it for the piece at hand.
    Show(m_SpriteNew, shown);
    Show(m_LabelGearName, shown);
    ClearCaption();
    m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(nullptr, false));
    Show(m_ExtraAbilityIcon, false);
    SetTouchable(shown);
}

// Leaves m_bEmpty and m_data as they are, so IsEmpty does not report this look. A later UpdateData
// with listed gear brings back the frame, back and picture and hides the blank mark.
void UnitEditIconGearListButtonController::SetEmpty() {
    using PartShown::Show;
    EnsureSetUp();
    Show(m_SpriteFrame, false);
    Show(m_SpriteBlank, true);
    for (const Ref<Sprite>& hidden :
         {m_SpriteBack, m_SpriteChara, m_SpriteJobType, m_SpriteRareEffect, m_ExtraAbilityIcon}) {
        Show(hidden, false);
    }
    SetTouchable(false);
}

}  // namespace tw
