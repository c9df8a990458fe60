/*
 * Drives the area tab: check-in records come in through the window, are filtered into a list of
 * area ids, and appear in a small set of reused rows. The records must be set before InitList,
 * because the filters run over them. A change of filter or of kind goes through updateDisp, which
 * rebuilds the id list, drops the selection, rewinds the scroll and then refills the rows. A tap
 * on a row goes the other way: the list controller tells its parent window which prefecture and
 * area to show on the map. The factory creates and destroys the window that holds it all.
 */
#include "game/location/speciality/SpecialityAreaPoint.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/location/speciality/SpecialityCollectList.h"
#include "game/location/speciality/SpecialityMaps.h"
#include "game/location/speciality/SpecialityShared.h"
#include "game/location/speciality/SpecialityTableManager.h"
#include "game/master/AreaParam.h"
#include "game/master/GameMessage.h"
#include "messages/speciality.h"
#include "platform/Device.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using SortType = SpecialitySortSelectWindow::SortType;

/// Each character of a speciality's name counts as this wide against the name widths.
constexpr float kCharacterWidth = 20;

// Zero and negative ids count as the lord's own collection.
bool IsVisitingAlly() {
    return SpecialityScreen::GetVisitFriendID() > 0;
}

}  // namespace

// ---- A row

DEFINE_COMPONENT(SpecialityAreaPointListCellController) {
    BINDS(m_LabelAreaName, m_LabelCount, m_LabelSpeciality, m_SpriteBG, m_SpriteSpeciality, m_New);
}

// Gives the row its unselected look before it has data, so that no highlight is left from an
// earlier opening.
void SpecialityAreaPointListCellController::Setup() {
    m_SpriteBG->SetSpriteName(SPRITENAME_DESELECTED);
    for (const Ref<Label>& label : {m_LabelAreaName, m_LabelCount, m_LabelSpeciality})
        label->SetColor(TITLETEXT_COLOR_DESELECTED);
}

// Rows are reused for other areas while the list scrolls, so each path through here sets or hides
// the name, count, picture, speciality name and new mark. A part left alone would keep showing the
// previous area's content.
void SpecialityAreaPointListCellController::UpdateData(int areaID, const SpecialityFilter::AreaPoint* data) {
    using SpecialityShared::SetMessage;
    const bool ally = IsVisitingAlly();
    const auto area = AreaParam::Get(areaID);
    if (!data) {
        SetMessage(m_LabelAreaName, Msg::Speciality_Unknown_AreaPoint);
        // The count label stays empty during a visit, here and for areas with a record, so an
        // ally's numbers are not shown.
        if (ally) {
            m_LabelCount->SetText("");
        } else {
            SetMessage(m_LabelCount, Msg::Speciality_Not_Checkin);
        }
        m_SpriteSpeciality->Object()->SetActive(false);
        m_LabelSpeciality->SetText("");
        m_New->SetActive(false);
        return;
    }
    // A record of an area that the table lacks shows the area as unknown, with its count.
    if (area) {
        m_LabelAreaName->SetPlainText(area->m_Name);
    } else {
        SetMessage(m_LabelAreaName, Msg::Speciality_Unknown_AreaPoint);
    }
    m_LabelCount->SetText(ally ? std::string()
                               : fmt::format("{}{}", data->checkinCount, GameMessage::Get(Msg::Speciality_Checkin)));
    // Done before the speciality lookup, since that may return early and the mark has to be right
    // for an area without a speciality too.
    SetNew(areaID);
    const auto speciality = area ? SpecialityParam::Get(area->m_SpecialityID) : nullptr;
    m_SpriteSpeciality->Object()->SetActive(speciality != nullptr);
    if (!speciality) {
        m_LabelSpeciality->SetText("");
        return;
    }
    const auto atlas = SpecialityAtlasLoader::GetInstance().GetAtlas(*speciality);
    m_SpriteSpeciality->SetAtlas(atlas);
    m_SpriteSpeciality->SetSpriteName(speciality->m_TextureName);
    // The picture stays null when the atlas is not available; the size is then worked out from the
    // grid and that null.
    const AtlasSprite* picture = atlas ? atlas->GetSprite(speciality->m_TextureName) : nullptr;
    const glm::vec4 clipped = BuildingUtil::CalcClippedGeometry(SpecialityShared::kSpecialityGrid, picture);
    // The last two parts of the clipped geometry are factors on the base size: 1 and 0.5 would
    // give an icon of 49 by 24.5.
    m_SpriteSpeciality->SetSize(ICON_SCALE_BASE * Vector2{clipped.z, clipped.w});
    m_LabelSpeciality->SetPlainText(speciality->m_Name);
    // The width is an estimate from the length, not a measurement: a name of six characters counts
    // as 120. The long limit is tested first, so a name past both limits gets size 13 and not 16.
    const float width = static_cast<float>(Text::Length(speciality->m_Name)) * kCharacterWidth;
    m_LabelSpeciality->SetFontSize(width > SpecialityParam::LONG_NAME_WIDTH     ? 13
                                   : width > SpecialityParam::NORMAL_NAME_WIDTH ? 16
                                                                                : 20);
}

void SpecialityAreaPointListCellController::SetNew(int areaID) {
    m_New->SetActive(SpecialityShared::Location().IsOldArea(areaID));
}

void SpecialityAreaPointListCellController::SetDisp(bool flg) {
    if (Object()->IsActive() != flg) Object()->SetActive(flg);
}

// Only the background and the area name tell a selected row from the others; the count and the
// speciality name keep the same colour either way.
void SpecialityAreaPointListCellController::SetSelected(bool flg) {
    m_SpriteBG->SetSpriteName(flg ? SPRITENAME_SELECTED : SPRITENAME_DESELECTED);
    m_LabelAreaName->SetColor(flg ? TITLETEXT_COLOR_SELECTED : TITLETEXT_COLOR_DESELECTED);
    m_LabelCount->SetColor(TITLETEXT_COLOR_DESELECTED);
    m_LabelSpeciality->SetColor(TITLETEXT_COLOR_DESELECTED);
}

// ---- The list

DEFINE_COMPONENT(SpecialityAreaPointListController) {
    BINDS(m_ButtonArray);
    SETTINGS(m_Arrow, m_LabelNotFoundLimit, m_LabelNotFound, m_FirstCell);
    HANDLERS(OnClickListButton);
}

void SpecialityAreaPointListController::Awake() {
    Super::Awake();
    m_AreaPointWindow = Object()->GetComponentInParent<SpecialityAreaPointWindow>();
}

void SpecialityAreaPointListController::Start() {
    Super::Start();
    m_Manager = Object()->GetComponentInParent<SpecialityTableManager>();
}

// Replaces the earlier records. In the lord's own collection it also rebuilds the save's list of
// visited areas, which is cleared first so that areas from an earlier reply don't remain. A
// friend's records leave the save untouched.
void SpecialityAreaPointListController::SetAreaPointData(const std::vector<std::array<int, 2>>& records, bool bFriend) {
    if (!bFriend) SpecialityShared::Location().ClearLocationAreaIDList();
    m_CheckinList.clear();
    for (const auto& [areaID, count] : records) {
        m_CheckinList.push_back({areaID, count});
        if (bFriend) continue;
        // An area that the table lacks stays in m_CheckinList but is not added to the save, as its
        // m_iArea can't be read.
        if (const auto area = AreaParam::Get(areaID)) SpecialityShared::Location().AddAreaID(area->m_iArea, false);
    }
}

// Lays out whatever id list is held at this moment; the window's updateDisp fills in the filtered
// one afterwards.
void SpecialityAreaPointListController::Setup() {
    SpecialityShared::SetMessage(m_LabelNotFoundLimit, Msg::Speciality_Not_Found_Limit);
    SpecialityShared::SetMessage(m_LabelNotFound, Msg::Speciality_Not_Found);
    for (const auto& row : m_ButtonArray) row->Setup();
    UpdateScroll();
    UpdateCell();
    ShowArrow();
}

// Takes over a filter's result without redrawing: UpdateScroll and UpdateDisp have to follow
// before the rows match it. With an empty result one of the two "not found" texts appears,
// otherwise both are hidden.
void SpecialityAreaPointListController::Show(SpecialityFilter::AreaView view, bool limitedFilter, bool bSortNormal) {
    m_DispIDList = std::move(view.ids);
    m_DispCheckinNum = view.checkinNum;
    const bool empty = m_DispIDList.empty();
    // The limited text is for event areas filtered by prefecture or district. The same empty
    // filter on normal areas, or an empty list of visited areas, gets the plain text.
    const bool limitText = !bSortNormal && limitedFilter;
    if (m_LabelNotFoundLimit) m_LabelNotFoundLimit->Object()->SetActive(limitText && empty);
    if (m_LabelNotFound) m_LabelNotFound->Object()->SetActive(!limitText && empty);
}

// The present time goes into the filter because event areas are listed only during their period.
void SpecialityAreaPointListController::AbstractMine(bool bSortNormal) {
    Show(SpecialityFilter::Visited(m_CheckinList, bSortNormal, LocalClock::GetNowTime()), false, bSortNormal);
}

void SpecialityAreaPointListController::AbstractPref(int pref, bool bSortNormal) {
    Show(SpecialityFilter::InPref(m_CheckinList, pref, bSortNormal, LocalClock::GetNowTime()), true, bSortNormal);
}

void SpecialityAreaPointListController::Abstract(int district, bool bSortNormal) {
    Show(SpecialityFilter::InDistrict(m_CheckinList, district, bSortNormal, LocalClock::GetNowTime()), true,
         bSortNormal);
}

// Has to run again whenever the number of ids changes, since the loop is set up for a fixed
// number. The clip is stored once and kept, because a later reading could be of a scrolled panel;
// until the panel exists, CLIPRANGE takes its place.
void SpecialityAreaPointListController::UpdateScroll() {
    // The list turns its lines by the clip of its panel at rest, which the layout places.
    if (!m_RestClip && m_DraggablePanel && m_DraggablePanel->GetPanel()) m_RestClip = ClipNow();
    SetupRoop(GetDispListNum(), CELLNUM_ICON, CELLHEIGHT_ICON, CELLMAXPERLINE_ICON, CELLCHANGEOFFSET_ICON,
              m_RestClip.value_or(CLIPRANGE), ScrollType::eVertical);
    // A line holds a single row, so no cell width is needed.
    LayOutCellGrid(m_FirstCell, 0);
}

void SpecialityAreaPointListController::UpdateDisp() {
    UpdateCell();
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
    ShowArrow();
}

// Three areas leave the arrow hidden, four show it.
void SpecialityAreaPointListController::ShowArrow() {
    if (m_Arrow) m_Arrow->SetActive(GetDispListNum() >= ARROW_DISP_NUM);
}

void SpecialityAreaPointListController::UpdateCell() {
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

// Called for one row as the list turns, and for the whole set by the overload above. A row without
// data is hidden and its old content left as it is, since showing it again fills it anew.
void SpecialityAreaPointListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    SpecialityAreaPointListCellController& row = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    const bool shown = dataIndex >= 0 && dataIndex < GetDispListNum();
    row.SetDisp(shown);
    if (shown) {
        const int areaID = m_DispIDList[static_cast<size_t>(dataIndex)];
        // FindRecord gives null for an area that was not visited, which UpdateData turns into the
        // unknown look.
        row.UpdateData(areaID, SpecialityFilter::FindRecord(m_CheckinList, areaID));
    }
    UpdateLooks();
}

// Refreshes the highlight and the new mark without reloading names and pictures, so a change of
// selection stays cheap.
void SpecialityAreaPointListController::UpdateLooks() {
    for (int c = 0; c < static_cast<int>(m_ButtonArray.size()); ++c) {
        SpecialityAreaPointListCellController& row = *m_ButtonArray[static_cast<size_t>(c)];
        if (!row.Object()->IsActive()) continue;
        const int index = GetDataIndex(c);
        // Needed because ResetSelect runs after the id list was replaced but before the rows are
        // refilled. If the new list holds two ids, a row still active at index 5 would otherwise
        // read past its end.
        if (index < 0 || index >= GetDispListNum()) continue;
        const int areaID = m_DispIDList[static_cast<size_t>(index)];
        row.SetSelected(areaID == m_SelectID);
        // UpdateData switched the mark off for areas without a record; calling SetNew for them
        // would set it again from the save.
        if (SpecialityFilter::FindRecord(m_CheckinList, areaID)) row.SetNew(areaID);
    }
}

void SpecialityAreaPointListController::ResetSelect() {
    m_SelectID = -1;
    UpdateLooks();
}

// Sends the area and its prefecture to the map. An id that the table lacks, such as -1 with
// nothing selected, sends empty lists instead, and the fade is restarted in both cases.
void SpecialityAreaPointListController::SetSelectDisp(int areaID) {
    if (!m_AreaPointWindow) return;
    const auto area = AreaParam::Get(areaID);
    if (!area) {
        m_AreaPointWindow->SetPrefArea({}, {});
    } else {
        m_AreaPointWindow->SetPrefArea({area->m_Pref}, {areaID});
    }
    m_AreaPointWindow->InitFade();
}

// Finds the tapped row by its object, then turns it into a data index, as the row's own position
// changes its meaning while scrolling.
void SpecialityAreaPointListController::OnClickListButton(Ref<SceneObject> go) {
    // A tap during the map's zoom or blink is dropped entirely, so the selection and the running
    // animation stay in step.
    if (m_AreaPointWindow && (m_AreaPointWindow->IsWaitMapScale() || m_AreaPointWindow->IsBlinkAnim())) return;
    // Remains -1 for a null object, for one that is not a row and for a row without data; the
    // selection is then cleared below.
    int area = -1;
    for (int c = 0; c < static_cast<int>(m_ButtonArray.size()); ++c) {
        if (!go || m_ButtonArray[static_cast<size_t>(c)]->Object() != go.Get()) continue;
        const int index = GetDataIndex(c);
        if (index >= 0 && index < GetDispListNum()) area = m_DispIDList[static_cast<size_t>(index)];
        break;
    }
    if (area != -1 && AreaParam::Get(area)) {
        SetSelectDisp(area);
        if (m_AreaPointWindow) m_AreaPointWindow->EnableButton(false, false);
        // Marked before UpdateBadge, so that the badge is worked out with this area already seen.
        SpecialityShared::Location().MarkOldArea(area);
        if (m_Manager) m_Manager->UpdateBadge();
    }
    m_SelectID = area;
    // Comes after both the selection and the mark have changed, as it redraws the rows from the
    // two.
    UpdateLooks();
}

// ---- The window

DEFINE_COMPONENT(SpecialityAreaPointWindow) {
    BINDS(m_AreaPointList, m_ButtonNormal, m_LabelNormal, m_ButtonSpecial, m_LabelSpecial);
    HANDLERS(OnClickNormalButton, OnClickSpecialButton);
}

void SpecialityAreaPointWindow::SetAreaPointData(const std::vector<std::array<int, 2>>& records, bool bFriend) {
    m_AreaPointList->SetAreaPointData(records, bFriend);
}

// Discards the filter and kind chosen earlier. The list's Setup comes before updateDisp, which
// then replaces its contents by the filtered areas.
void SpecialityAreaPointWindow::InitList() {
    m_bSortNormal = true;
    SpecialityShared::SetMessage(m_LabelSortType, Msg::Speciality_Sort_Mine);
    m_SortData = {SortType::eMine, -1, -1};
    updateButton();
    m_AreaPointList->Setup();
    updateDisp();
}

// The button of the current kind is made unavailable, so it can't be pressed again while its kind
// is shown.
void SpecialityAreaPointWindow::updateButton() {
    const auto look = [](const Ref<Button>& button, const Ref<Label>& label, bool chosen) {
        if (button) button->SetAvailable(!chosen);
        if (label) label->SetColor(chosen ? SPRITE_COLOR_DISABLED : SPRITE_COLOR_ENABLED);
    };
    look(m_ButtonNormal, m_LabelNormal, m_bSortNormal);
    look(m_ButtonSpecial, m_LabelSpecial, !m_bSortNormal);
}

// Only the kind changes; the filter in m_SortData is kept and applied again to the other set of
// areas.
void SpecialityAreaPointWindow::OnClickNormalButton(Ref<SceneObject>) {
    m_bSortNormal = true;
    updateButton();
    updateDisp();
}

void SpecialityAreaPointWindow::OnClickSpecialButton(Ref<SceneObject>) {
    m_bSortNormal = false;
    updateButton();
    updateDisp();
}

// Applies m_SortData to the list and names the filter in the label. It leaves the rows as they
// were, so it is called through updateDisp, which redraws them.
void SpecialityAreaPointWindow::updateSortList() {
    SpecialityAreaPointListController& list = *m_AreaPointList;
    switch (m_SortData.m_eSortType) {
        case SortType::eDistrict:
            // A district of -1 means all districts and has no entry to look up in DISTRICT_NAME.
            if (m_SortData.m_SelectedDistrict == -1) {
                SpecialityShared::SetMessage(m_LabelSortType, Msg::Speciality_Sort_All);
            } else if (m_LabelSortType) {
                m_LabelSortType->SetText(AreaUtil::DISTRICT_NAME.at(m_SortData.m_SelectedDistrict));
            }
            list.Abstract(m_SortData.m_SelectedDistrict, m_bSortNormal);
            break;
        case SortType::ePref:
            if (m_LabelSortType) m_LabelSortType->SetText(AreaUtil::PREF_NAME.at(m_SortData.m_eSelectedPref));
            list.AbstractPref(m_SortData.m_eSelectedPref, m_bSortNormal);
            break;
        case SortType::eMine:
            SpecialityShared::SetMessage(m_LabelSortType, Msg::Speciality_Sort_Mine);
            list.AbstractMine(m_bSortNormal);
            break;
        // The area list has no filter for friends, so the ids and the label stay as they are.
        case SortType::eFriend: break;
    }
    // The map is reset and faded in anew because the selection it showed is dropped with the old
    // list.
    if (m_SpecialityMap) m_SpecialityMap->Reset();
    FadeInMap();
    EnableButton(false, false);
}

// The order matters: the ids are replaced first, the loop is reset and set up for their number,
// and only then are the rows filled. Filling them earlier would use data indices of the previous
// scroll position.
void SpecialityAreaPointWindow::updateDisp() {
    updateSortList();
    SpecialityAreaPointListController& list = *m_AreaPointList;
    list.ResetSelect();
    list.ResetLoop();
    list.UpdateScroll();
    list.UpdateDisp();
    ShowCount(list.GetDispCheckinNum(), list.GetDispListNum());
}

// Reads the choice from the sort window, not from the argument. The list is rebuilt even when
// nothing differs, which also clears the selection and returns to the top.
void SpecialityAreaPointWindow::UpdateSortData(const SortData&) {
    if (m_SortSelectWindow && m_SortSelectWindow->IsDiffSortData(m_SortData))
        m_SortData = m_SortSelectWindow->GetSortData();
    updateDisp();
}

void SpecialityAreaPointWindow::OpenURL() {
    // The address is data of the table; only web addresses are opened, and never through a shell.
    if (const auto area = AreaParam::Get(m_AreaPointList->GetSelectID())) Device::OpenAddress(area->m_MapURL);
}

// Sends the selected area to the map again before fading it in; with nothing selected the map gets
// empty lists.
void SpecialityAreaPointWindow::returnMapFunc() {
    m_AreaPointList->SetSelectDisp(m_AreaPointList->GetSelectID());
    FadeInMap();
}

// Passes a pointer to a local list, which is valid just for the duration of the SetActivePoint
// call.
void SpecialityAreaPointWindow::dispScaleMap() {
    const auto area = AreaParam::Get(m_AreaPointList->GetSelectID());
    const std::vector<int> prefs = area ? std::vector<int>{area->m_Pref} : std::vector<int>{};
    if (m_ScaleMap) m_ScaleMap->SetActivePoint(true, &prefs);
}

// Clears the answer as well as starting the fade, so that no earlier answer remains when the
// window closes.
void SpecialityAreaPointWindow::BeforeClose() {
    RestartFade(m_fadeOut);
    m_Answor = eAnswer::eNone;
    m_AreaPointList->ResetLoop();
}

// ---- The factory

DEFINE_COMPONENT(SpecialityAreaPointFactory) {
    BINDS(m_Template);
}

// Keeps a reference to the latest window alone, so each Create should be paired with a Destroy
// before the next.
Ref<SpecialityAreaPointWindow> SpecialityAreaPointFactory::Create() {
    const Ref<SceneObject> window = m_Template->Clone(Ref<SceneObject>(Object()));
    window->SetLocalPosition(SpecialityCollectFactory::kWindowPlace);
    // With no width and height the window can't be seen until it is scaled up.
    window->SetLocalScale({0, 0, 1});
    window->SetActive(true);
    m_AreaPointWindow = window->GetComponent<SpecialityAreaPointWindow>();
    return m_AreaPointWindow;
}

// Clearing the reference makes a second call harmless, and so is a call before Create.
void SpecialityAreaPointFactory::Destroy() {
    if (m_AreaPointWindow) m_AreaPointWindow->Object()->Destroy();
    m_AreaPointWindow = {};
}

}  // namespace tw
