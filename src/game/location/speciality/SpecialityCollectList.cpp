/*
 * Shows the specialities as a scrolling grid of reused cells and passes the chosen one on to the
 * map of the parent window. SetUp copies the id lists from the save and starts with the full list;
 * the filter methods then replace just the displayed ids, so UpdateScroll and UpdateDisp must
 * follow them. Whether a cell shows a picture or a question mark, and whether it is dimmed,
 * depends on whose collection is open and on who holds the speciality. A tap updates the
 * selection, the new marks and the map together. The factory at the end creates and destroys the
 * window.
 */
#include "game/location/speciality/SpecialityCollectList.h"

#include <algorithm>

#include "base/Lists.h"
#include "game/core/LocalClock.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/location/speciality/SpecialityCollectWindow.h"
#include "game/location/speciality/SpecialityFilters.h"
#include "game/location/speciality/SpecialityShared.h"
#include "game/location/speciality/SpecialityTableManager.h"
#include "game/master/AreaParam.h"
#include "game/master/GameMessage.h"
#include "messages/speciality.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/ScrollBar.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

/// Speciality pictures are drawn for this frame group.
constexpr Color kDimmed = Color::Grey();

}  // namespace

// ---- A cell

DEFINE_COMPONENT(SpecialityTableCellController) {
    BINDS(m_SpriteIcon, m_SpriteBG, m_SpriteNewIcon, m_SpriteSelect);
}

// Has to run before the first SetActiveDisp, which can tint the button only once it is found here.
void SpecialityTableCellController::Setup() {
    m_Button = GetComponent<Button>();
}

// Cells are reused while scrolling, so both branches set the atlas, sprite name, size and new
// icon; otherwise parts of the previous speciality would stay. With bDispAtlas false the cell
// hides what the speciality is behind a question mark.
void SpecialityTableCellController::UpdateData(int id, bool bDispAtlas) {
    if (bDispAtlas) {
        const auto row = SpecialityParam::Get(id);
        // An id without a table row gets no atlas and an empty sprite name.
        const auto atlas = row ? SpecialityAtlasLoader::GetInstance().GetAtlas(*row) : nullptr;
        m_SpriteIcon->SetAtlas(atlas);
        m_SpriteIcon->SetSpriteName(row ? row->m_TextureName : std::string());
        const AtlasSprite* picture = atlas && row ? atlas->GetSprite(row->m_TextureName) : nullptr;
        const glm::vec4 clipped = BuildingUtil::CalcClippedGeometry(SpecialityShared::kSpecialityGrid, picture);
        // The clipped width and height are factors of kIconSide, so a picture that fills only part
        // of its grid keeps its proportions.
        m_SpriteIcon->SetSize(Vector2{clipped.z, clipped.w} * kIconSide);
        m_SpriteNewIcon->Object()->SetActive(!SpecialityShared::Location().IsOldSpeciality(id));
        return;
    }
    m_SpriteIcon->SetAtlas(m_AtlasCommonUI);
    m_SpriteIcon->SetSpriteName(kQuestionSprite);
    m_SpriteIcon->SetSize({kQuestionSide, kQuestionSide});
    m_SpriteNewIcon->Object()->SetActive(false);
}

void SpecialityTableCellController::SetActiveDisp(bool flg) {
    const Color color = flg ? Color::White() : kDimmed;
    if (m_Button) {
        // The button's default colour is changed as well as the sprites, since the button would
        // otherwise put its old colour back on its next update.
        m_Button->defaultColor = color;
        m_Button->UpdateColor(true, true);
    }
    m_SpriteBG->SetColor(color);
    m_SpriteIcon->SetColor(color);
}

void SpecialityTableCellController::SetSelect(bool flg) {
    m_SpriteSelect->Object()->SetActive(flg);
}

void SpecialityTableCellController::NewOff() {
    m_SpriteNewIcon->Object()->SetActive(false);
}

// ---- The grid

DEFINE_COMPONENT(SpecialityCollectListController) {
    BINDS(m_ButtonIconArray);
    SETTINGS(m_GridIcon, m_Arrow, m_OverLimit, m_LabelOverLimit, m_FirstCell);
    HANDLERS(OnClickListButton, OnLongTouchListButton, OnClickScrollBarBackground, OnDragScrollBarForeground);
}

void SpecialityCollectListController::Awake() {
    Super::Awake();
    m_CollectWindow = Object()->GetComponentInParent<SpecialityCollectWindow>();
}

void SpecialityCollectListController::Start() {
    Super::Start();
    m_Manager = Object()->GetComponentInParent<SpecialityTableManager>();
    if (m_LabelOverLimit) m_LabelOverLimit->SetText(GameMessage::Get(Msg::Speciality_OutLimit));
}

// The cells are set up first because UpdateCell below already uses their buttons. The id lists are
// copies taken for this opening, so a later change in the save shows up only after another SetUp.
void SpecialityCollectListController::SetUp(bool bFriend) {
    m_bFriend = bFriend;
    for (const auto& cell : m_ButtonIconArray) cell->Setup();
    m_PlayerSpecialityIDList = SpecialityShared::Location().GetSpecialityIDList();
    m_JointedSpecialityIDList = SpecialityShared::Location().GetFriendSpecialityIDList();
    m_DispIDList = SpecialityFilter::All();
    if (m_GridIcon) m_GridIcon->SetActive(true);
    if (m_OverLimit) m_OverLimit->SetActive(false);
    UpdateScroll();
    UpdateCell();
    ShowArrow();
}

void SpecialityCollectListController::SetQuestionAtlas(const std::shared_ptr<Atlas>& atlas) {
    for (const auto& cell : m_ButtonIconArray) cell->SetQuestionAtlas(atlas);
}

// Like the other filters below, changes the ids and leaves the cells alone until the caller lays
// them out and redraws them.
void SpecialityCollectListController::AbstractMine() {
    m_DispIDList = SpecialityFilter::Owned(m_PlayerSpecialityIDList);
}

void SpecialityCollectListController::AbstractFriend() {
    m_DispIDList = SpecialityFilter::Owned(m_JointedSpecialityIDList);
}

void SpecialityCollectListController::AbstractPref(int pref) {
    m_DispIDList = SpecialityFilter::OfPref(pref);
}

void SpecialityCollectListController::Abstract(int district) {
    m_DispIDList = SpecialityFilter::OfDistrict(district);
}

// Must follow each change in the number of ids. The resting clip is read once, when the panel
// first exists, and kept, since a later reading could be of a scrolled panel; CLIPRANGE serves
// until then.
void SpecialityCollectListController::UpdateScroll() {
    // The list turns its lines by the clip of its panel at rest, which the layout places.
    if (!m_RestClip && m_DraggablePanel && m_DraggablePanel->GetPanel()) m_RestClip = ClipNow();
    SetupRoop(GetDispListNum(), CELLNUM_ICON, CELLHEIGHT_ICON, CELLMAXPERLINE_ICON, CELLCHANGEOFFSET_ICON,
              m_RestClip.value_or(CLIPRANGE), ScrollType::eVertical);
    LayOutCellGrid(m_FirstCell, CELLWIDTH_ICON);
}

void SpecialityCollectListController::UpdateDisp() {
    UpdateCell();
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
    ShowArrow();
}

// Unlike the area list, this shows the arrow for a single entry too.
void SpecialityCollectListController::ShowArrow() {
    if (m_Arrow) m_Arrow->SetActive(!m_DispIDList.empty());
}

void SpecialityCollectListController::UpdateCell() {
    for (int cell = 0; cell < static_cast<int>(m_ButtonIconArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

// Decides between picture and question mark. In a friend's collection only the friend's list
// counts; in the player's own, a speciality held by either the player or the joined friends does.
bool SpecialityCollectListController::IsHaveSpeciality(int id) const {
    if (m_bFriend) return Contains(m_FriendSpecialityIDList, id);
    return Contains(m_PlayerSpecialityIDList, id) || Contains(m_JointedSpecialityIDList, id);
}

// Picks the cells to dim. In the player's own view, with the player holding 1 and friends holding
// 1 and 2, speciality 1 is bright and 2 is dimmed; 3 is held by nobody, so it is not dimmed but
// shows a question mark. In a friend's view the dimmed ones are those that the friend has and the
// player lacks.
bool SpecialityCollectListController::IsKnownOnlyByOtherSide(int id) const {
    const bool playerHas = Contains(m_PlayerSpecialityIDList, id);
    if (m_bFriend) return Contains(m_FriendSpecialityIDList, id) && !playerHas;
    return !playerHas && Contains(m_JointedSpecialityIDList, id);
}

void SpecialityCollectListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonIconArray.size())) return;
    SpecialityTableCellController& cell = *m_ButtonIconArray[static_cast<size_t>(cellIndex)];
    const bool shown = dataIndex >= 0 && dataIndex < GetDispListNum();
    cell.Object()->SetActive(shown);
    // Leaves before the id is read, as the index lies outside the list here.
    if (!shown) return;
    const int id = m_DispIDList[static_cast<size_t>(dataIndex)];
    cell.UpdateData(id, IsHaveSpeciality(id));
    cell.SetActiveDisp(!IsKnownOnlyByOtherSide(id));
    cell.SetSelect(id == m_SelectID);
}

// Counts within the displayed ids, so the result changes with the filter: of 1, 2 and 3 on
// display, with 1 held by the player and 2 by a friend, it gives 2 in the player's own view.
int SpecialityCollectListController::GetHaveNum() const {
    return static_cast<int>(std::ranges::count_if(m_DispIDList, [this](int id) { return IsHaveSpeciality(id); }));
}

void SpecialityCollectListController::ResetSelect() {
    m_SelectID = -1;
    UpdateSelectFrames();
}

// Touches just the frames of active cells. The index is checked again because the id list may have
// been replaced by a shorter one while the cells still show the old one.
void SpecialityCollectListController::UpdateSelectFrames() {
    for (int c = 0; c < static_cast<int>(m_ButtonIconArray.size()); ++c) {
        SpecialityTableCellController& cell = *m_ButtonIconArray[static_cast<size_t>(c)];
        if (!cell.Object()->IsActive()) continue;
        const int index = GetDataIndex(c);
        cell.SetSelect(index >= 0 && index < GetDispListNum() &&
                       m_DispIDList[static_cast<size_t>(index)] == m_SelectID);
    }
}

// With bDispArea false the map receives empty lists, so no place is marked, but the name is still
// passed on.
void SpecialityCollectListController::SetSelectDisp(int id, bool bDispArea) {
    const SpecialityFilter::Places places = bDispArea ? SpecialityFilter::PlacesOf(id) : SpecialityFilter::Places{};
    if (!m_CollectWindow) return;
    m_CollectWindow->SetPrefArea(places.prefs, places.areas);
    m_CollectWindow->SetPrefName(id);
    m_CollectWindow->InitFade();
}

bool SpecialityCollectListController::IsMapBusy() const {
    return m_CollectWindow && (m_CollectWindow->IsBlinkAnim() || m_CollectWindow->IsWaitMapScale());
}

// Gives -1 for a null object or one that is not a cell. The index of a real cell may still lie
// past the list, so callers check the range.
int SpecialityCollectListController::DataIndexOf(const Ref<SceneObject>& go) const {
    for (int c = 0; c < static_cast<int>(m_ButtonIconArray.size()); ++c) {
        if (go && m_ButtonIconArray[static_cast<size_t>(c)]->Object() == go.Get()) return GetDataIndex(c);
    }
    return -1;
}

// Does nothing while the map is animating, which keeps the selection and the map in step.
void SpecialityCollectListController::OnClickListButton(Ref<SceneObject> go) {
    if (IsMapBusy()) return;
    const int index = DataIndexOf(go);
    if (index < 0 || index >= GetDispListNum()) {
        // A tap that hits no entry clears the selection but leaves the map and the new marks as
        // they are.
        m_SelectID = -1;
        UpdateSelectFrames();
        return;
    }
    const int id = m_DispIDList[static_cast<size_t>(index)];
    if (!m_bFriend) {
        SpecialityShared::Location().MarkOldSpeciality(id);
        // The icon is switched off directly, because UpdateSelectFrames at the end redraws only
        // the frames.
        if (const auto cell = go->GetComponent<SpecialityTableCellController>()) cell->NewOff();
    }
    if (id != -1 && SpecialityParam::Get(id)) {
        if (m_CollectWindow) m_CollectWindow->EnableButton(false, false);
        const bool overLimit = SpecialityFilter::IsOverLimit(id, LocalClock::GetNowTime());
        // A speciality outside its period is still selected and named, but its places are withheld
        // from the map and the over-limit notice is shown instead.
        SetSelectDisp(id, !overLimit);
        if (m_OverLimit) m_OverLimit->SetActive(overLimit);
        SpecialityShared::Location().MarkOldSpeciality(id);
        if (m_Manager) m_Manager->UpdateBadge();
    }
    m_SelectID = id;
    // Runs last, since the frames are drawn from m_SelectID.
    UpdateSelectFrames();
}

// Acts as a tap first, so the selection is made before the detail opens. The map is then checked
// again: if it was busy the tap was dropped, and the detail must stay closed as well.
void SpecialityCollectListController::OnLongTouchListButton(Ref<SceneObject> go) {
    OnClickListButton(go);
    if (m_CollectWindow && !IsMapBusy()) m_CollectWindow->OpenDetail();
}

// Moves the list to the bar's present value; dragging the bar's foreground takes the same path.
void SpecialityCollectListController::OnClickScrollBarBackground() {
    if (m_ScrollBar) SetPosScrollBar(m_ScrollBar->Value());
}

void SpecialityCollectListController::OnDragScrollBarForeground() {
    OnClickScrollBarBackground();
}

// ---- The factory

DEFINE_COMPONENT(SpecialityCollectFactory) {
    BINDS(m_Template);
}

Ref<SpecialityCollectWindow> SpecialityCollectFactory::Create() {
    const Ref<SceneObject> window = m_Template->Clone(Ref<SceneObject>(Object()));
    window->SetLocalPosition(kWindowPlace);
    // The window has no visible extent until something scales it up.
    window->SetLocalScale({0, 0, 1});
    window->SetActive(true);
    m_CollectWindow = window->GetComponent<SpecialityCollectWindow>();
    return m_CollectWindow;
}

// Does nothing when no window was created or when it is called a second time, as the reference is
// cleared here.
void SpecialityCollectFactory::Destroy() {
    if (m_CollectWindow) m_CollectWindow->Object()->Destroy();
    m_CollectWindow = {};
}

}  // namespace tw
