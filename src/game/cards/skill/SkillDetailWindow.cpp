/*
 * Shows one battle or town skill at one level, with a row of level cells to tap and lists of icons
 * with their texts. Opening and changing the level run through the same setup, which fills
 * everything from one table row; while the window is open, one of the two element pointers is set
 * and the other is null. The atlas may come later than the window, and UpdateMain then lays the
 * lists out again. The state runs from None to Open to Close and returns to None in JustClose;
 * opening is refused in any state but None.
 */
#include "game/cards/skill/SkillDetailWindow.h"

#include "base/Number.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/skill/SkillIconInfo.h"
#include "game/cards/skill/SkillIconLoader.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/ui/CommonBlackBoardController.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

constexpr Vector3 kBasePosition{-380, -11, 0};
constexpr const char* kHighlightName = "Highlight";

Ref<Label> LabelNamed(const SceneObject& cell, std::string_view name) {
    const Ref<SceneObject> object = cell.FindRecursive(name);
    return ComponentOf<Label>(object);
}

/// The button of a level cell carries the highlight of the level shown.
Ref<Sprite> HighlightOf(const SceneObject& cell) {
    const Ref<SceneObject> object = cell.FindRecursive(kHighlightName);
    return ComponentOf<Sprite>(object);
}

// The two overloads let the cell templates read either table by the type of the row shown. `k`
// counts from 0 like the cells, so 0 asks for level 1.
BattleSkillParam::Ptr SkillLevelRow(const BattleSkillParam::Element& shown, int k) {
    return BattleSkillParam::GetSkillParam(shown.m_ID, k);
}
CitySkillParam_Battle::Ptr SkillLevelRow(const CityBattleSkillRow& shown, int k) {
    return CitySkillParam_Battle::GetSkillParam(shown.m_ID, k);
}

void PlacePanel(UIDraggablePanel& panel, Vector3 position, Vector4 clip) {
    panel.Object()->SetLocalPosition(position);
    if (const Ref<Panel> clipping = panel.GetPanel()) clipping->SetClipRange(clip);
}

}  // namespace

DEFINE_COMPONENT(SkillDetailWindow) {
    BINDS(m_TouchBlocker, m_LabelSkillType, m_LabelSkillName, m_LabelStartTurnCount, m_LabelActiveTurnCount,
          m_SkillLevelIntelObj, m_DraggablePanelSkill, m_DraggablePanel, m_LabelTarget, m_LabelRange, m_LabelArea,
          m_LabelEffect, m_SpriteEffectBG, m_SkillInfoObjectList, m_LabelTitleList, m_SkillIconList);
    HANDLERS(OnClickCloseButton, OnClickSkillLevel, OnClickSkillIconButton);
}

void SkillDetailWindow::Awake() {
    Super::Awake();
    BASE_POSITION = kBasePosition;
    Instance = this;
    // The large card asks for the window by this hook, which brings its own atlas.
    CommanderDetailController::s_OpenSkillWindow = [self = Ref<SkillDetailWindow>(this)](
                                                       const CommanderDetailController::SkillRequest& request,
                                                       std::function<void()> closed) {
        // False tells the caller that no window opened. That is also the result when the request
        // names neither kind of skill, as the state then stays None; `closed` is not called in
        // either case.
        if (!self || self->m_eState != State::None) return false;
        if (request.battleSkill) {
            self->OpenLoadingIcons(request.skillID, request.battleSkill, std::move(closed));
        } else if (request.townSkill) {
            self->OpenLoadingIcons(request.skillID, request.townSkill, std::move(closed));
        }
        return self->m_eState == State::Open;
    };
}

void SkillDetailWindow::OnDestroy() {
    // The added cells are clones made by AddSkillLevelIntelObj, so they are destroyed here, unlike
    // the cells that came with the scene.
    for (const Ref<SceneObject>& cell : m_SkillLevelIntelObj_Add) {
        if (cell) cell->Destroy();
    }
    m_SkillLevelIntelObj_Add.clear();
    // Only the registered window takes the hook away; if another has taken its place since, that
    // one's hook stays.
    if (Instance == this) {
        Instance = nullptr;
        CommanderDetailController::s_OpenSkillWindow = nullptr;
    }
    Super::OnDestroy();
}

// ---- Opening and closing. ----

void SkillDetailWindow::Open(int battleSkillID, const BattleSkillParam::Ptr& battleSkillParam,
                             std::shared_ptr<Atlas> atlasSkillIcon, ClosedWindow callback) {
    if (m_eState != State::None || !battleSkillParam) return;
    m_citySkillElem = nullptr;
    m_citySkillID = -1;
    m_battleSkillID = battleSkillID;
    m_battleSkillElem = battleSkillParam;
    OpenForm(*battleSkillParam, std::move(atlasSkillIcon), std::move(callback));
}

void SkillDetailWindow::Open(CitySkillParam_Battle::eID citySkillID, const CitySkillParam_Battle::Ptr& citySkillParam,
                             std::shared_ptr<Atlas> atlasSkillIcon, ClosedWindow callback) {
    if (m_eState != State::None || !citySkillParam) return;
    // ShownLevel and OnClickSkillLevel look at the battle element first, so one left over from an
    // earlier opening would win over the town skill.
    m_battleSkillElem = nullptr;
    m_battleSkillID = -1;
    m_citySkillID = citySkillID;
    m_citySkillElem = citySkillParam;
    OpenForm(*citySkillParam, std::move(atlasSkillIcon), std::move(callback));
}

// Gives the atlas at once if its request is already done. Otherwise it keeps the ticket for
// UpdateMain and returns null, with which the window opens all the same. If there is no ticket,
// UpdateMain has nothing to wait for.
std::shared_ptr<Atlas> SkillDetailWindow::AskForAtlas() {
    const AssetTicket ticket = SkillIconLoader::Request();
    if (ticket != kNoTicket && DynamicAssetMaker::Instance->Sync(ticket))
        return DynamicAssetMaker::Instance->GetAtlas(ticket);
    m_PendingAtlasTicket = ticket;
    return nullptr;
}

void SkillDetailWindow::OpenLoadingIcons(int battleSkillID, const BattleSkillParam::Ptr& battleSkillParam,
                                         ClosedWindow callback) {
    // Tested here although Open tests it too, because AskForAtlas runs before Open can refuse: a
    // refused call could otherwise replace the ticket that an open window is waiting for.
    if (m_eState != State::None || !battleSkillParam) return;
    Open(battleSkillID, battleSkillParam, AskForAtlas(), std::move(callback));
}

void SkillDetailWindow::OpenLoadingIcons(CitySkillParam_Battle::eID citySkillID,
                                         const CitySkillParam_Battle::Ptr& citySkillParam, ClosedWindow callback) {
    if (m_eState != State::None || !citySkillParam) return;
    Open(citySkillID, citySkillParam, AskForAtlas(), std::move(callback));
}

void SkillDetailWindow::UpdateMain() {
    if (m_PendingAtlasTicket == kNoTicket || !DynamicAssetMaker::Instance->Sync(m_PendingAtlasTicket)) return;
    // The exchange clears the ticket as it is used, so the lists are laid out again just once.
    // m_EffectCnt still holds the line count from SetupForm, which puts them back in the same
    // place.
    m_AtlasSkillIcon = DynamicAssetMaker::Instance->GetAtlas(std::exchange(m_PendingAtlasTicket, kNoTicket));
    setupScrollView(m_EffectCnt);
}

template <class Row>
void SkillDetailWindow::OpenForm(const Row& row, std::shared_ptr<Atlas> atlas, ClosedWindow callback) {
    // Has to be in place before setup, which passes it on to the icon cells in setupScrollView.
    m_AtlasSkillIcon = std::move(atlas);
    setup(row);

    // Up to eight levels stand still; more scroll sideways.
    const bool scrolls = row.m_LvMax > kFixedLevelRowMax;
    m_DraggablePanelSkill->SetEnabled(scrolls);
    if (const Ref<Panel> clipping = m_DraggablePanelSkill->GetPanel()) {
        clipping->SetClipping(scrolls ? Clipping::Soft : Clipping::None);
    }

    m_TouchBlocker->SetActive(true);
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(CommonBlackBoardController::eLayer::UiFrontGame);
    }
    CommonWindowController::Open();

    ResetBody();
    // Ends what is left of an earlier swipe, which could otherwise carry the row away from the
    // place set next.
    m_DraggablePanelSkill->SetCurrentMomentum(Vector3(0));
    PlaceLevelPanel(0);
    // The row starts at 0 and moves only for a level above eight. Level 10 is two steps of 53
    // beyond that, so the row goes to -106, and RevealLevel then moves it further if the cell is
    // still out of sight.
    if (row.m_Lv > kFixedLevelRowMax) {
        PlaceLevelPanel(-kOpenLevelShift * static_cast<float>(row.m_Lv - kFixedLevelRowMax));
        RevealLevel(row.m_Lv);
    }

    m_ClosedWindowCallback = std::move(callback);
    m_eState = State::Open;
}

// Only starts the closing. The blocker, the black board and the callback are left to JustClose,
// which acts only in the Close state set here; a second tap finds the window no longer Open and
// does nothing.
void SkillDetailWindow::OnClickCloseButton() {
    if (m_eState != State::Open) return;
    Close();
    m_eState = State::Close;
}

void SkillDetailWindow::JustClose() {
    if (m_eState != State::Close) return;
    m_TouchBlocker->SetActive(false);
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    // Still closing while the callback runs, so that an Open made from it is ignored.
    m_PendingAtlasTicket = kNoTicket;
    // Moved out of the member before the call, so that it runs once and nothing of it is held
    // afterwards.
    if (ClosedWindow callback = std::exchange(m_ClosedWindowCallback, nullptr)) callback();
    m_eState = State::None;
}

int SkillDetailWindow::ShownLevel() const {
    if (m_battleSkillElem) return m_battleSkillElem->m_Lv;
    if (m_citySkillElem) return m_citySkillElem->m_Lv;
    return 0;
}

void SkillDetailWindow::ResetBody() {
    PlacePanel(*m_DraggablePanel, Vector3(0), {0, 0, kBodyClipWidth, kBodyClipHeight});
}

/// Moving the panel by x takes x off the clip's centre, so that the window stays where it is.
void SkillDetailWindow::PlaceLevelPanel(float x) {
    // At x = -106 the clip's centre lies at +106, and the two cancel out on the screen.
    PlacePanel(*m_DraggablePanelSkill, {x, 0, 0}, {-x, 0, kLevelClipWidth, kLevelClipHeight});
}

/// 53 units a level lag behind cells 80 apart, so that a high level would open out of sight: the row then moves on
/// until the level's cell stands inside the clip.
void SkillDetailWindow::RevealLevel(int level) {
    // Levels count from 1 and cells from 0, with the scene's cells before the added ones. If the
    // scene has 8 cells, level 10 has index 9 and is the second added cell.
    const size_t index = static_cast<size_t>(level - 1);
    const size_t sceneCells = m_SkillLevelIntelObj.size();
    Ref<SceneObject> cell;
    if (index < sceneCells) {
        cell = m_SkillLevelIntelObj[index];
    } else if (index - sceneCells < m_SkillLevelIntelObj_Add.size()) {
        cell = m_SkillLevelIntelObj_Add[index - sceneCells];
    }
    if (!cell) return;
    const float right = cell->LocalPosition().x + kLevelCellSpacing / 2;
    const float clipRight = -m_DraggablePanelSkill->Object()->LocalPosition().x + kLevelClipWidth / 2;
    // Moves the row only if the cell's right edge lies beyond the clip's, and then brings the two
    // together. With an edge at 800 and a clip 640 wide, x becomes 320 - 800 = -480; the clip's
    // centre is then 480 and its right edge 480 + 320 = 800.
    if (right > clipRight) PlaceLevelPanel(kLevelClipWidth / 2 - right);
}

// ---- The content of one level. ----

void SkillDetailWindow::setup(const BattleRow& row) {
    SetupForm(row, "合戦\nスキル", std::to_string(row.m_SkillPoint), SetSkillRangeString(row), SetSkillAreaString(row));
}

// A town skill starts at once and has neither range nor area.
void SkillDetailWindow::setup(const TownRow& row) {
    SetupForm(row, "内政\nスキル", getTurnCountText(1), "--", "--");
}

template <class Row>
void SkillDetailWindow::SetupForm(const Row& row, const char* kind, const std::string& start, const std::string& range,
                                  const std::string& area) {
    m_LabelSkillType->SetPlainText(kind);
    m_LabelSkillName->SetPlainText(row.m_Name + " Lv." + std::to_string(row.m_Lv));
    m_LabelSkillName->SetColor(row.m_Lv == row.m_LvMax ? kMaxLevelNameColor : kGreen);
    m_LabelStartTurnCount->SetPlainText(start);
    m_LabelActiveTurnCount->SetPlainText(getTurnCountText(row.m_Turn));
    SetupLevelCells(row);
    m_LabelTarget->SetPlainText(SetSkillTargetString(row));
    m_LabelRange->SetPlainText(range);
    m_LabelArea->SetPlainText(area);
    int cnt = 0;
    // `cnt` is filled in by this call, so the call must come before the uses below. It sets the
    // height of the background and the top of the lists, and is kept for the later layout in
    // UpdateMain.
    const std::string effect = SetSkillEffectString(row, cnt);
    SetEffect(effect, cnt);
    m_EffectCnt = cnt;

    // Clears the titles, cells and blocks of the level shown before; a level with fewer lists
    // would otherwise leave some of them standing.
    resetList();
    m_DispIconNameList.clear();
    for (DispIconNames& list : FillCategoryLists(row)) addDispIconNames(list);
    setupScrollView(cnt);
}

void SkillDetailWindow::SetEffect(const std::string& text, int cnt) {
    const Ref<SceneObject> block = m_LabelEffect->Object()->Parent();
    if (text.empty()) {
        block->SetActive(false);
    } else {
        block->SetActive(true);
        m_LabelEffect->SetPlainText(text);
    }
    // Only the height follows the number of lines; the width keeps its scale. This is done for an
    // empty text too, although its block is hidden.
    const Vector3 scale = m_SpriteEffectBG->Object()->LocalScale();
    m_SpriteEffectBG->Object()->SetLocalScale(
        {scale.x, kEffectLineHeight * static_cast<float>(cnt) + kEffectMargin, 1});
}

template <class Row>
void SkillDetailWindow::SetupLevelCells(const Row& row) {
    // Cells are added up to the highest level and never taken away while the window lives. With 8
    // cells, a skill of 10 levels adds two; a later one of 5 levels reuses the first five and
    // SetLevelCell hides the rest.
    const int cells = static_cast<int>(m_SkillLevelIntelObj.size() + m_SkillLevelIntelObj_Add.size());
    if (cells < row.m_LvMax) AddSkillLevelIntelObj(row.m_LvMax - cells);
    SetSkillLevelIntelObj(row);
    SetSkillLevelIntelObj_Add(row);
}

void SkillDetailWindow::AddSkillLevelIntelObj(int addNum) {
    // The first cell of the scene is the pattern for the copies, so without it the row cannot
    // grow.
    if (m_SkillLevelIntelObj.empty() || !m_SkillLevelIntelObj.front()) return;
    const Ref<SceneObject> parent = m_DraggablePanelSkill->Object();
    for (int i = 0; i < addNum; ++i) {
        // The index runs on over both lists, and the name has to carry it, because
        // OnClickSkillLevel reads it back from there. After 8 cells the next has index 8 and the
        // label Lv9.
        const int k = static_cast<int>(m_SkillLevelIntelObj.size() + m_SkillLevelIntelObj_Add.size());
        const Ref<SceneObject>& last =
            m_SkillLevelIntelObj_Add.empty() ? m_SkillLevelIntelObj.back() : m_SkillLevelIntelObj_Add.back();
        // Copied here because the push_back below may move the vector's storage, after which
        // `last` could no longer be used.
        const Vector3 lastPosition = last->LocalPosition();
        Ref<SceneObject> cell = m_SkillLevelIntelObj.front()->Clone(parent);
        cell->SetName(kLevelCellPrefix + std::to_string(k));
        cell->SetLocalScale(Vector3(1));
        cell->SetLocalPosition(lastPosition + Vector3(kLevelCellSpacing, 0, 0));
        if (const Ref<Label> level = LabelNamed(*cell, "LabelSkillLevel")) {
            level->SetPlainText("Lv" + std::to_string(k + 1));
        }
        m_SkillLevelIntelObj_Add.push_back(cell);
    }
    m_DraggablePanelSkill->InvalidateBounds();
}

template <class Row>
void SkillDetailWindow::SetLevelCell(SceneObject& cell, int k, const Row& shown) {
    const int level = k + 1;
    if (k >= shown.m_LvMax) {
        // A hidden cell stands for no level of this skill and reads no row.
        cell.SetActive(false);
        return;
    }
    cell.SetActive(true);
    // A level that the table lacks leaves its cell blank.
    const auto row = SkillLevelRow(shown, k);
    if (const Ref<Label> intel = LabelNamed(cell, "LabelSkillIntel")) {
        intel->SetPlainText(row ? std::to_string(row->m_LvIntelligence) : "");
    }
    // The level shown comes before the highest one, so a skill at its highest level has a green
    // cell and not a yellow one.
    const Color colour = level == shown.m_Lv ? kGreen : level == shown.m_LvMax ? kYellow : kWhite;
    for (const Ref<Label>& label : cell.GetComponentsInChildren<Label>(Search::IncludeInactive)) {
        label->SetColor(colour);
    }
    if (const Ref<Sprite> highlight = HighlightOf(cell)) highlight->SetEnabled(level == shown.m_Lv);
}

template <class Row>
void SkillDetailWindow::SetSkillLevelIntelObj(const Row& shown) {
    for (size_t k = 0; k < m_SkillLevelIntelObj.size(); ++k) {
        if (m_SkillLevelIntelObj[k]) SetLevelCell(*m_SkillLevelIntelObj[k], static_cast<int>(k), shown);
    }
}

template <class Row>
void SkillDetailWindow::SetSkillLevelIntelObj_Add(const Row& shown) {
    // The added cells go on counting where the scene's end, which must match the index in their
    // names: with 8 in the scene, the first added cell shows level 9.
    const size_t first = m_SkillLevelIntelObj.size();
    for (size_t i = 0; i < m_SkillLevelIntelObj_Add.size(); ++i) {
        if (m_SkillLevelIntelObj_Add[i]) SetLevelCell(*m_SkillLevelIntelObj_Add[i], static_cast<int>(first + i), shown);
    }
}

// ---- Taps. ----

void SkillDetailWindow::OnClickSkillLevel(Ref<SceneObject> obj) {
    // The tapped button lies inside its cell, whose name is the prefix followed by the index;
    // index 4 asks for level 5. A name of another form, or a level that the table lacks, changes
    // nothing.
    const Ref<SceneObject> cell = obj ? obj->Parent() : nullptr;
    if (!cell) return;
    const std::string& name = cell->Name();
    const std::string_view prefix = kLevelCellPrefix;
    if (!name.starts_with(prefix)) return;
    const std::optional<int> index = ParseInt(std::string_view(name).substr(prefix.size()));
    if (!index) return;
    if (m_battleSkillElem) {
        BattleSkillParam::Ptr row = BattleSkillParam::GetSkillParam(m_battleSkillElem->m_ID, *index);
        // Tapping the level already shown is ignored, so neither the row nor the body jumps. The
        // rows are compared by pointer, not by their values.
        if (row && row != m_battleSkillElem) ChangeBattleSkillParam(std::move(row));
    } else if (m_citySkillElem) {
        CitySkillParam_Battle::Ptr row = CitySkillParam_Battle::GetSkillParam(m_citySkillElem->m_ID, *index);
        if (row && row != m_citySkillElem) ChangeCitySkillParam(std::move(row));
    }
}

void SkillDetailWindow::ChangeBattleSkillParam(BattleSkillParam::Ptr row) {
    m_battleSkillElem = std::move(row);
    ChangeLevel(*m_battleSkillElem);
}

void SkillDetailWindow::ChangeCitySkillParam(CitySkillParam_Battle::Ptr row) {
    m_citySkillElem = std::move(row);
    ChangeLevel(*m_citySkillElem);
}

/// Brings the level shown near the middle of a scrolling row, and the body back to its top.
template <class Row>
void SkillDetailWindow::ChangeLevel(const Row& row) {
    // Comes before the scrolling, since it fills the level cells that the panel's bounds are taken
    // from.
    setup(row);
    if (m_DraggablePanelSkill->IsEnabled()) {
        PlaceLevelPanel(kTapLevelOrigin - kTapLevelStep * static_cast<float>(row.m_Lv - 1));
        // Near either end the position worked out from the level could run past the cells; this
        // brings the row back within its bounds.
        m_DraggablePanelSkill->RestrictWithinBounds(false);
    }
    ResetBody();
}

void SkillDetailWindow::OnClickSkillIconButton(Ref<SceneObject> gameObject) {
    if (m_eState != State::Open || !gameObject) return;
    const Ref<SceneObject> parent = gameObject->Parent();
    const Ref<SkillIconInfo> tapped = ComponentOf<SkillIconInfo>(parent);
    if (!tapped || !tapped->IsIconShown()) return;
    // One selection holds for all the lists together, so the cells of every list are cleared and
    // not just those beside the tapped one.
    for (const Ref<SkillIconList>& list : m_SkillIconList) {
        for (const Ref<SkillIconInfo>& cell : list->m_SkillIconList) cell->Select(false);
    }
    tapped->Select(true);
}

// ---- The icon lists. ----

void SkillDetailWindow::resetList() {
    for (const Ref<Label>& title : m_LabelTitleList) title->SetPlainText("");
    for (const Ref<SkillIconList>& list : m_SkillIconList) {
        for (const Ref<SkillIconInfo>& cell : list->m_SkillIconList) cell->Reset();
    }
    for (const Ref<SceneObject>& block : m_SkillInfoObjectList) {
        block->SetLocalPosition(BASE_POSITION);
        block->SetActive(false);
    }
}

Vector3 SkillDetailWindow::FirstListPosition(int effectCnt) {
    // One line of effect text leaves the lists at the base position; three lines move them down by
    // two line heights.
    return kBasePosition - Vector3(0, kEffectLineHeight * static_cast<float>(effectCnt) - kEffectLineHeight, 0);
}

float SkillDetailWindow::ListHeight(size_t entries) {
    return kListTitleHeight + kListCellHeight * static_cast<float>(entries);
}

// May run twice for one level, from SetupForm and again when a late atlas arrives. So it hides all
// cells first, works out the positions from the start and only reads m_DispIconNameList.
void SkillDetailWindow::setupScrollView(int effectCnt) {
    Vector3 position = FirstListPosition(effectCnt);
    for (const Ref<SkillIconList>& list : m_SkillIconList) {
        for (const Ref<SkillIconInfo>& cell : list->m_SkillIconList) cell->Object()->SetActive(false);
    }
    // The three lists belong together by index, so the shortest sets the number of usable slots;
    // groups beyond that are not shown.
    const size_t slots = std::min({m_SkillInfoObjectList.size(), m_LabelTitleList.size(), m_SkillIconList.size()});
    for (size_t i = 0; i < m_DispIconNameList.size() && i < slots; ++i) {
        const DispIconNames& group = m_DispIconNameList[i];
        m_SkillInfoObjectList[i]->SetActive(true);
        m_SkillInfoObjectList[i]->SetLocalPosition(position);
        m_LabelTitleList[i]->SetPlainText(group.titleName);

        SkillIconList& cells = *m_SkillIconList[i];
        const bool ownColours =
            group.skillCategory == SkillCategory::Recover || group.skillCategory == SkillCategory::Special;
        for (size_t j = 0; j < group.textDataList.size(); ++j) {
            // A slot holds as many cells as its longest list needs; each new one goes one cell below the last.
            if (j >= cells.m_SkillIconList.size()) {
                // A new cell is copied from the last one, so a slot without any cell has no
                // pattern and shows its title alone.
                if (cells.m_SkillIconList.empty()) break;
                const Ref<SceneObject> last = cells.m_SkillIconList.back()->Object();
                Ref<SceneObject> copy = last->Clone(last->Parent());
                copy->SetName("Cell" + std::to_string(j));
                copy->SetLocalPosition(last->LocalPosition() - Vector3(0, kListCellHeight, 0));
                cells.m_SkillIconList.push_back(copy->GetComponent<SkillIconInfo>());
            }
            const TextData& entry = group.textDataList[j];
            // Only the Recover and Special groups let an entry bring its own colour, and only if
            // it asks for that. The colour chosen goes to the frame and to the description alike.
            const Color frame = entry.setColor && ownColours ? entry.descriptionColor : group.iconFrameColor;
            SkillIconInfo& cell = *cells.m_SkillIconList[j];
            cell.Setup(m_AtlasSkillIcon, entry.iconName, frame, entry.description, frame, entry.iconColor);
            cell.Object()->SetActive(true);
        }
        // The next block starts below this one: three entries take the height of the title and of
        // three cells, and a group without entries still takes that of its title.
        position.y -= ListHeight(group.textDataList.size());
    }
    m_DraggablePanel->InvalidateBounds();
}

}  // namespace tw
