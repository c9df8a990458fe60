/*
 * Lays out a gear as a row of side-by-side pages, one for each level and, on request, one more for
 * its extra abilities. Setup builds the page data, fills the cells and leaves the gear's ID as a
 * request for the large pictures. GearIconLoading, called repeatedly, takes up that request and
 * hands each loaded picture to its cell. The motion methods work from the panel's x offset alone:
 * they turn it into a page, and a page into a resting place. The page count set by Setup bounds
 * the cells, the dots and the page found from the offset.
 */
#include "game/gear/table/GearTableInfoListController.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearExtraAbilityDispController.h"
#include "game/gear/GearUtil.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

/// The queue of the large pictures, over the page's frame and under its labels.
constexpr int kIconQueue = 3110;
// One mark for each of the low six bits of a gear's m_Job.
constexpr int kJobCount = 6;
/// The page dots stand this far apart.
constexpr float kDotPitch = 20;

// The colour is written on each call, so a reused label falls back to white instead of keeping an
// earlier tint.
void SetText(const Ref<Label>& label, const std::string& text, Color color = Color::White()) {
    if (!label) return;
    label->SetPlainText(text);
    label->SetColor(color);
}

}  // namespace

DEFINE_COMPONENT(GearTableInfoListCellController) {
    BINDS(m_SpriteFrame, m_SpriteIcon, m_SpriteGearTargetJobArray, m_LabelName, m_LevelupInfo, m_LabelLevelUpGearCount,
          m_LabelLevelUpOugonCount, m_LabelLevel, m_LabelAgility, m_LabelSoldier, m_LabelAttack, m_LabelDefence,
          m_LabelInteligence, m_Description, m_LabelDescription1, m_LabelDescription2, m_ExtraAbility);
}

DEFINE_COMPONENT(GearTableInfoListController) {
    BINDS(m_ButtonArray, m_SpritePager);
}

// ---- A page ----

Color GearTableInfoListCellController::getTextColor(int value) {
    return GearUtil::GetAmountColor(value);
}

void GearTableInfoListCellController::UpdateInfo(const GearInfo& info, bool isActivePageExtraAbilities) {
    const GearParam::Ptr& row = info.m_GearParam;
    // Without a parameter row the cell keeps whatever it showed before.
    if (!row) return;
    // The picture stays hidden until SetupIconAtlas brings the new one; otherwise a reused cell
    // would show the last gear's picture beside the new text.
    if (m_SpriteIcon) m_SpriteIcon->Object()->SetActive(false);
    if (m_SpriteFrame) m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
    for (int job = 0; job < kJobCount && job < static_cast<int>(m_SpriteGearTargetJobArray.size()); ++job) {
        const Ref<Sprite>& mark = m_SpriteGearTargetJobArray[static_cast<size_t>(job)];
        // Bit n lights mark n: an m_Job of 5, binary 101, lights marks 0 and 2 and dims the rest.
        if (mark) mark->SetColor((row->m_Job >> job) & 1 ? SPRITE_COLOR_ENABLED : SPRITE_COLOR_DISABLED);
    }
    SetText(m_LabelName, row->m_Name);
    // The level-up needs and the description give way together to the extra abilities, so a page
    // shows one set or the other.
    if (m_LevelupInfo) m_LevelupInfo->SetActive(!isActivePageExtraAbilities);
    SetText(m_LabelLevelUpGearCount, fmt::format("{}/{}", info.m_GearCount, row->m_GearLevelUpCount));
    SetText(m_LabelLevelUpOugonCount, std::to_string(row->m_GearLevelUpOugon));
    SetText(m_LabelLevel, std::to_string(info.m_GearLevel));
    SetText(m_LabelAgility, std::to_string(row->m_Agility_fix), getTextColor(row->m_Agility_fix));
    using enum GearParam::eStat;
    const std::pair<const Ref<Label>*, GearParam::eStat> stats[] = {{&m_LabelSoldier, Strength},
                                                                    {&m_LabelAttack, Attack},
                                                                    {&m_LabelDefence, Defence},
                                                                    {&m_LabelInteligence, Intelligence}};
    for (const auto& [label, stat] : stats) {
        SetText(*label, GearParam::GetAddValueText(row, stat, "倍"), GearUtil::GetAddValueColor(row, stat));
    }
    if (m_ExtraAbility) m_ExtraAbility->Object()->SetActive(isActivePageExtraAbilities);
    if (m_Description) m_Description->SetActive(!isActivePageExtraAbilities);
    if (isActivePageExtraAbilities) {
        // The abilities come from the owned gear, looked up by ID, and not from the copy in the
        // page's info.
        if (m_ExtraAbility) m_ExtraAbility->UpdateDisp(OwnedGear().GetGearDataByGearId(info.m_GearID), false);
    } else {
        SetText(m_LabelDescription1, row->m_Desc);
        SetText(m_LabelDescription2, row->m_Desc_effect);
    }
}

void GearTableInfoListCellController::SetupIconAtlas(const std::shared_ptr<Atlas>& atlas,
                                                     const std::string& spriteName) {
    if (!m_SpriteIcon) return;
    m_SpriteIcon->Object()->SetActive(true);
    m_SpriteIcon->SetAtlas(atlas);
    m_SpriteIcon->SetSpriteName(spriteName);
    // The queue is set on the atlas's material rather than on the sprite, so it has to be set for
    // each atlas handed in.
    if (atlas && atlas->GetMaterial()) atlas->GetMaterial()->queue = kIconQueue;
}

// ---- The pages ----

int GearTableInfoListController::getGearCount(int gearID) const {
    // Zero when the gear is not owned. Counts are not summed: if several entries had this ID, the
    // last would decide.
    int count = 0;
    for (const GearPtr& gear : OwnedGear().GetAllGearArray()) {
        if (gear && gear->gearId == gearID) count = gear->count;
    }
    return count;
}

// Pages count from 0 and levels from 1, so page 2 stands for level 3. The extra page uses the
// owned gear's level instead. That lookup goes by m_eCurrentGearID, which is set only once
// GearIconLoading has taken up the request.
int GearTableInfoListController::LevelOfPage(int page) const {
    if (IsExtraPage(page)) {
        const GearPtr owned = OwnedGear().GetGearDataByGearId(m_eCurrentGearID);
        return owned ? owned->level : page + 1;
    }
    return page + 1;
}

void GearTableInfoListController::Setup(int gearID, int maxLevel, bool isGrantExtraAbility) {
    GEAR_LEVEL_COUNT = maxLevel;
    m_isGrantExtraAbility = isGrantExtraAbility;
    if (m_DraggablePanel) {
        m_DraggablePanel->onDragFinished = [self = Ref<GearTableInfoListController>(this)] {
            if (self) self->OnDragFinished();
        };
    }
    m_GearParamList.clear();
    const ExtraAbilities extra = OwnedGear().GetExtraAbilities(gearID);
    const int count = getGearCount(gearID);
    // A maximum level of 5 gives five pages, or six with the extra abilities.
    PAGE_NUM = GEAR_LEVEL_COUNT + (isGrantExtraAbility ? 1 : 0);
    for (int page = 1; page <= PAGE_NUM; ++page) {
        GearInfo info{.m_GearID = gearID, .m_GearLevel = page, .m_GearCount = count, .m_ExtraAbilities = extra};
        // When the gear has extra abilities, the last page describes it as owned: for a gear at
        // level 3 it takes the row of level 3, not that of its page number. The level must be
        // settled before the parameter row is fetched below.
        if (!extra.empty() && page == PAGE_NUM) {
            if (const GearPtr owned = OwnedGear().GetGearDataByGearId(gearID)) info.m_GearLevel = owned->level;
        }
        info.m_GearParam = GearParam::Get(gearID, info.m_GearLevel);
        m_GearParamList.push_back(std::move(info));
    }
    SetupRoop(PAGE_NUM, PAGE_NUM, CELLHEIGHT_ICON, CELLMAXPERLINE_ICON, CELLCHANGEOFFSET_ICON, CLIPRANGE,
              ScrollType::eHorizontal);
    // Needs the page list and PAGE_NUM to be complete, as both decide which cells are shown. It
    // also hides the old pictures.
    UpdateCell();
    // Only a request, picked up by a later GearIconLoading. If a load is under way the request
    // waits for it to finish; a second Setup before then replaces it.
    m_eLoadGearID = gearID;
}

// Centres the dots on 0 for odd and even counts alike. Five pages start at -40 and run to 40; four
// start at 10 - 40 = -30 and give -30, -10, 10, 30.
float GearTableInfoListController::DotX(int index, int pageNum) {
    const float first = (pageNum % 2 == 1 ? 0.0f : 10.0f) - kDotPitch * static_cast<float>(pageNum / 2);
    return first + kDotPitch * static_cast<float>(index);
}

void GearTableInfoListController::UpdateCell() {
    for (int i = 0; i < static_cast<int>(m_ButtonArray.size()); ++i) {
        // The cell's place and the data it shows are separate indices; GetDataIndex maps one to
        // the other.
        UpdateCell(i, GetDataIndex(i));
        if (i < static_cast<int>(m_SpritePager.size()) && m_SpritePager[static_cast<size_t>(i)]) {
            SceneObject& dot = *m_SpritePager[static_cast<size_t>(i)]->Object();
            const Vector3 at = dot.LocalPosition();
            dot.SetLocalPosition({DotX(i, PAGE_NUM), at.y, at.z});
        }
    }
}

void GearTableInfoListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    // A cell beyond the page count, or one whose data index falls outside the list, is hidden
    // along with its dot.
    const bool shown = cellIndex < PAGE_NUM && dataIndex >= 0 && dataIndex < static_cast<int>(m_GearParamList.size());
    const Ref<GearTableInfoListCellController>& cell = m_ButtonArray[static_cast<size_t>(cellIndex)];
    if (cell) cell->Object()->SetActive(shown);
    if (cellIndex < static_cast<int>(m_SpritePager.size()) && m_SpritePager[static_cast<size_t>(cellIndex)]) {
        m_SpritePager[static_cast<size_t>(cellIndex)]->Object()->SetActive(shown);
    }
    if (shown && cell) {
        cell->UpdateInfo(m_GearParamList[static_cast<size_t>(dataIndex)], IsExtraPage(cellIndex));
    }
}

// ---- Pictures ----

void GearTableInfoListController::GearIconLoading() {
    // Each call makes at most one step, so a load spreads over several calls. An ID of -1 means no
    // gear, both for the request and for the gear in hand.
    switch (m_eLoadState) {
        case LoadState::Idle:
            if (m_eLoadGearID != -1) {
                // Taking the request also clears it, so that any ID found there later is a new
                // one.
                m_eCurrentGearID = std::exchange(m_eLoadGearID, -1);
                m_eLoadState = LoadState::LoadStart;
            }
            return;
        case LoadState::LoadStart:
            m_LargeGearIconLoader.LoadStart(m_eCurrentGearID);
            m_eLoadState = LoadState::Loading;
            return;
        case LoadState::Loading:
            m_LargeGearIconLoader.Loading();
            if (!m_LargeGearIconLoader.IsLoadEnd()) return;
            for (int page = 0; page < PAGE_NUM && page < static_cast<int>(m_ButtonArray.size()); ++page) {
                std::shared_ptr<Atlas> atlas;
                std::optional<ABVersionRow> record;
                // A level with no picture or no record is passed over, and its cell's icon stays
                // hidden.
                if (m_LargeGearIconLoader.GetLoadInfo(LevelOfPage(page), atlas, record) && record &&
                    m_ButtonArray[static_cast<size_t>(page)]) {
                    m_ButtonArray[static_cast<size_t>(page)]->SetupIconAtlas(atlas, record->m_FileName + "0000");
                }
            }
            m_eLoadState = LoadState::LoadComplete;
            return;
        case LoadState::LoadComplete:
            // A new request releases the old pictures first and leaves the ID in place for the
            // idle step to take. The same gear is loaded again too, which is needed because
            // Setup's refresh has hidden its pictures.
            if (m_eLoadGearID != -1) {
                m_LargeGearIconLoader.Unload();
                m_eCurrentGearID = -1;
                m_eLoadState = LoadState::Idle;
            }
            return;
    }
}

void GearTableInfoListController::GearIconDestroy() {
    // Unloads only if a gear was taken up. A waiting request is dropped as well, so pictures come
    // back only after another Setup.
    if (m_eCurrentGearID != -1) m_LargeGearIconLoader.Unload();
    m_eLoadState = LoadState::Idle;
    m_eCurrentGearID = -1;
    m_eLoadGearID = -1;
}

// ---- Motion ----

float GearTableInfoListController::PanelOffset() const {
    return m_DraggablePanel ? m_DraggablePanel->Object()->LocalPosition().x : 0;
}

int GearTableInfoListController::PageOfOffset(float offset, int pageNum) {
    // With no pages the upper bound below would be -1, under the lower bound, which std::clamp
    // does not allow.
    if (pageNum <= 0) return 0;
    // Page k covers (-465 k - 232.5, -465 k + 232.5]; a boundary belongs to the later page.
    const int page = static_cast<int>(std::floor((PANEL_HALF_WIDTH - offset) / PANEL_WIDTH));
    // An offset of -500 gives 732.5 / 465, about 1.57, so page 1. Pulled back past the start, an
    // offset of 300 gives -1 after rounding down and is held at page 0.
    return std::clamp(page, 0, pageNum - 1);
}

int GearTableInfoListController::getCurrentPageIndex() const {
    return PageOfOffset(PanelOffset(), PAGE_NUM);
}

bool GearTableInfoListController::isFitting() const {
    const float offset = PanelOffset();
    for (int page = 0; page < PAGE_NUM && page < static_cast<int>(FITTING_POSITIONS.size()); ++page) {
        // One unit of slack counts as resting, so a panel that stopped just beside its place is
        // not sent gliding again.
        if (std::abs(FITTING_POSITIONS[static_cast<size_t>(page)] - offset) <= 1.0f) return true;
    }
    return false;
}

float GearTableInfoListController::calcTargetPositionX() const {
    // The page is bounded by PAGE_NUM, the table by its own size; the smaller limit keeps the
    // index inside the table.
    const int page = std::min(getCurrentPageIndex(), static_cast<int>(FITTING_POSITIONS.size()) - 1);
    return FITTING_POSITIONS[static_cast<size_t>(page)];
}

Vector3 GearTableInfoListController::calcMomentum(float target, float current) const {
    // The sign gives the direction: with a divisor of 2150, a way of -430 gives -0.2, towards the
    // later pages.
    return {(target - current) / MOMENTUM_DIVISOR, 0, 0};
}

Vector3 GearTableInfoListController::calcFittingMomentum() const {
    return calcMomentum(calcTargetPositionX(), PanelOffset());
}

// Needs m_DraggablePanel, which the callers test first.
void GearTableInfoListController::GlideTo(float target) {
    // A fling of this panel carries about ten times its momentum, not the 2150 times that calcMomentum's rule is
    // made for, so the glide goes to the same place by the panel's spring.
    SceneObject& panel = *m_DraggablePanel->Object();
    const Vector3 at = panel.LocalPosition();
    // Stops what is left of a fling, which would otherwise move the panel against the spring.
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->SpringTo({target, at.y, at.z});
}

void GearTableInfoListController::OnDragFinished() {
    if (!m_DraggablePanel || isFitting()) return;
    GlideTo(calcTargetPositionX());
}

void GearTableInfoListController::MoveLeft() {
    if (!m_DraggablePanel) return;
    const int page = getCurrentPageIndex();
    const float offset = PanelOffset();
    // Earlier pages lie at greater offsets. On the first page there is nowhere to go, so the panel
    // is only pushed a little that way.
    GlideTo(page > 0 ? FITTING_POSITIONS[static_cast<size_t>(page - 1)] : offset + NUDGE);
}

void GearTableInfoListController::MoveRight() {
    if (!m_DraggablePanel) return;
    const int page = getCurrentPageIndex();
    const float offset = PanelOffset();
    const int last = static_cast<int>(FITTING_POSITIONS.size()) - 1;
    // The mirror of MoveLeft: later pages lie at smaller offsets, so the push past the last place
    // subtracts.
    GlideTo(page < last ? FITTING_POSITIONS[static_cast<size_t>(page + 1)] : offset - NUDGE);
}

// Jumps without a glide; an index outside the table of resting places changes nothing.
void GearTableInfoListController::SetCurrentPage(int index) {
    if (!m_DraggablePanel || index < 0 || index >= static_cast<int>(FITTING_POSITIONS.size())) return;
    SceneObject& panel = *m_DraggablePanel->Object();
    const float x = FITTING_POSITIONS[static_cast<size_t>(index)];
    const Vector3 at = panel.LocalPosition();
    panel.SetLocalPosition({x, at.y, at.z});
    if (const Ref<Panel> clip = m_DraggablePanel->GetPanel()) {
        Vector4 range = clip->ClipRange();
        // The clip range is relative to the panel, so it must move the opposite way to stay still
        // on the screen. With the panel at -465 it is centred on 465; without this the page would
        // be moved out of its own window.
        range.x = -x;
        clip->SetClipRange(range);
    }
}

void GearTableInfoListController::UpdatePager() {
    // Follows the offset, so the lit dot changes as soon as a drag passes the middle between two
    // pages, not when the glide ends. Which dots are visible is left to UpdateCell.
    const int current = getCurrentPageIndex();
    for (int i = 0; i < static_cast<int>(m_SpritePager.size()); ++i) {
        if (m_SpritePager[static_cast<size_t>(i)]) {
            m_SpritePager[static_cast<size_t>(i)]->SetSpriteName(i == current ? SPRITE_PAGE_CURRENT
                                                                              : SPRITE_PAGE_OTHER);
        }
    }
}

}  // namespace tw
