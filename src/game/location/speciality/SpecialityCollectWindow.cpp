/*
 * Ties the grid, the labels and the two maps together and turns taps into an answer that GetAnswer
 * hands out once. A filter choice is read from the sort window and passed to the list, after which
 * the selection is cleared and the count is written anew. SetBlink starts the zoom, and UpdateMain
 * then carries it on by frame time through the blink and the wait until the zoomed view takes
 * touches. Setup has to come before Reset, because UpdateSortData takes the filter from the sort
 * window that Setup stores.
 */
#include "game/location/speciality/SpecialityCollectWindow.h"

#include <fmt/format.h>

#include "engine/Time.h"
#include "game/data/GlobalData.h"
#include "game/location/speciality/SpecialityCollectList.h"
#include "game/location/speciality/SpecialityFilters.h"
#include "game/location/speciality/SpecialityMaps.h"
#include "game/location/speciality/SpecialityShared.h"
#include "game/master/AreaParam.h"
#include "game/master/GameMessage.h"
#include "messages/speciality.h"
#include "platform/Device.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using SortType = SpecialitySortSelectWindow::SortType;

constexpr float kWholeMapFadeIn = 0.75f;
constexpr float kWholeMapFadeOut = 0.5f;
/// The size at which a label's printed width is compared with the name widths.
constexpr float kLongNameSize = 14;
constexpr float kWideNameSize = 16;
constexpr float kNameSize = 24;

}  // namespace

DEFINE_COMPONENT(SpecialityCollectWindow) {
    BINDS(m_SpecialityMap, m_ScaleMap, m_LabelCollectNum, m_LabelSpecialityName, m_Return, m_ReturnBtn, m_InfoBtn);
    SETTINGS(m_List, m_LabelReturn, m_LabelInfo);
    HANDLERS(OnClickButton, OnClickMapButton, OnClickMapReturn);
}

void SpecialityCollectWindow::Start() {
    Super::Start();
    // Both fades sit on the window's own object, so the group number is what tells them apart.
    // RestartFade skips one that is null.
    m_fadeIn = FindTween<TweenAlpha>(Ref<SceneObject>(Object()), kFadeInGroup);
    m_fadeOut = FindTween<TweenAlpha>(Ref<SceneObject>(Object()), kFadeOutGroup);
}

void SpecialityCollectWindow::Setup(const Ref<SpecialitySortSelectWindow>& sortSelectWindow, const Ref<Label>& label) {
    using SpecialityShared::SetMessage;
    m_SortSelectWindow = sortSelectWindow;
    m_LabelSortType = label;
    SetMessage(m_LabelSortType, Msg::Speciality_Sort_All);
    SetMessage(m_LabelReturn, Msg::Speciality_Map_Return_Btn);
    SetMessage(m_LabelInfo, Msg::Speciality_Map_Info_Btn);
    // Has to agree with the label text set above and with the grid, whose own SetUp lists
    // everything. UpdateSortData filters again only when the sort window's choice differs from
    // this copy.
    m_SortData = SpecialitySortSelectWindow::kWholeCountry;
    EnableButton(false, false);
    const bool mapLink = GlobalData::GetInstance().IsGoogleMapOpen();
    // Without the map link the info button is hidden, and m_Return stands at x 270 instead of 180.
    if (m_Return) m_Return->SetLocalPosition(mapLink ? ENABLE_GOOGLE_MAPS_POS : DISABLE_GOOGLE_MAPS_POS);
    if (m_InfoBtn) m_InfoBtn->Object()->SetActive(mapLink);
}

void SpecialityCollectWindow::Reset() {
    UpdateSortData(m_SortData);
    // UpdateSortData resets the map only when the filter has changed, so an unchanged filter needs
    // this call to put the prefectures out.
    if (m_SpecialityMap) m_SpecialityMap->Reset();
}

void SpecialityCollectWindow::EnableButton(bool bEnabled, bool) {
    // The toolkit's buttons take their tint at once, so the closing tab's quick switch-off needs nothing more.
    for (const Ref<Button>& button : {m_ReturnBtn, m_InfoBtn}) {
        if (!button) continue;
        button->defaultColor = bEnabled ? Color::White() : Color::Grey();
        button->SetAvailable(bEnabled);
    }
}

void SpecialityCollectWindow::UpdateSortData(const SortData&) {
    using SpecialityShared::SetMessage;
    // Only a changed choice filters the list again and brings back the whole country. The steps
    // below this block run for an unchanged filter too, so the selection is cleared and the list
    // rewound either way.
    if (m_List && m_SortSelectWindow && m_SortSelectWindow->IsDiffSortData(m_SortData)) {
        // Taken before the switch, which reads it. It also makes the next call see no difference
        // until the lord chooses again.
        m_SortData = m_SortSelectWindow->GetSortData();
        switch (m_SortData.m_eSortType) {
            case SortType::eMine:
                SetMessage(m_LabelSortType, Msg::Speciality_Sort_Mine);
                m_List->AbstractMine();
                break;
            case SortType::eFriend:
                SetMessage(m_LabelSortType, Msg::Speciality_Sort_Friend);
                m_List->AbstractFriend();
                break;
            case SortType::ePref:
                if (m_LabelSortType) m_LabelSortType->SetText(AreaUtil::PREF_NAME.at(m_SortData.m_eSelectedPref));
                m_List->AbstractPref(m_SortData.m_eSelectedPref);
                break;
            case SortType::eDistrict:
                // -1 means the whole country and is no index into DISTRICT_NAME, so it gets a
                // message of its own.
                if (m_SortData.m_SelectedDistrict == -1) {
                    SetMessage(m_LabelSortType, Msg::Speciality_Sort_All);
                } else if (m_LabelSortType) {
                    m_LabelSortType->SetText(AreaUtil::DISTRICT_NAME.at(m_SortData.m_SelectedDistrict));
                }
                m_List->Abstract(m_SortData.m_SelectedDistrict);
                break;
        }
        if (m_SpecialityMap) m_SpecialityMap->Reset();
        FadeInMap();
    }
    if (!m_List) return;
    m_List->ResetSelect();
    m_List->ResetLoop();
    m_List->UpdateScroll();
    m_List->UpdateDisp();
    EnableButton(false, false);
    // Counted after the list has been filtered: 12 listed specialities of which 3 are known read
    // "3/12".
    ShowCount(m_List->GetHaveNum(), m_List->GetDispListNum());
    SetPrefName(-1);
}

void SpecialityCollectWindow::ShowCount(int have, int listed) {
    if (m_LabelCollectNum) m_LabelCollectNum->SetText(fmt::format("{}/{}", have, listed));
}

// Shows one of three things: the "nothing selected" text for -1, the "unknown" text for a
// speciality that the list does not count as owned, or the name itself in a size that fits its
// width.
void SpecialityCollectWindow::SetPrefName(int specialityID) {
    if (!m_LabelSpecialityName) return;
    if (specialityID == -1) return SpecialityShared::SetMessage(m_LabelSpecialityName, Msg::Speciality_NoSelect_Name);
    if (m_List && !m_List->IsHaveSpeciality(specialityID))
        return SpecialityShared::SetMessage(m_LabelSpecialityName, Msg::Speciality_Unknown_Name);
    const auto row = SpecialityParam::Get(specialityID);
    if (!row) return;
    Label& label = *m_LabelSpecialityName;
    label.SetPlainText(row->m_Name);
    // The text is set first because the width comes from the label itself. It is scaled to the
    // shared measuring size, to which the two width limits refer.
    const float width = label.RelativeSize().x * SpecialityShared::kMeasureSize;
    // The larger limit is tested first and both tests are strict. A name exactly NORMAL_NAME_WIDTH
    // wide keeps size 24, a slightly wider one gets 16, and one beyond LONG_NAME_WIDTH gets 14.
    const float size = width > SpecialityParam::LONG_NAME_WIDTH     ? kLongNameSize
                       : width > SpecialityParam::NORMAL_NAME_WIDTH ? kWideNameSize
                                                                    : kNameSize;
    label.SetFontSize(size);
}

void SpecialityCollectWindow::SetPrefArea(const std::vector<int>& prefList, const std::vector<int>& areaList) {
    if (m_ScaleMap) m_ScaleMap->SetPoint(areaList);
    if (m_SpecialityMap) m_SpecialityMap->SetPref(prefList);
    if (m_ScaleMap) m_ScaleMap->SetPref(prefList);
}

void SpecialityCollectWindow::InitFade() {
    if (m_SpecialityMap && m_SpecialityMap->GetScalar()) m_SpecialityMap->GetScalar()->Reset();
    if (m_SpecialityMap) TweenAlphaAll(Ref<SceneObject>(m_SpecialityMap->Object()), 0, 1);
    if (!m_ScaleMap) return;
    m_ScaleMap->Init();
    m_ScaleMap->DisableCollider();
}

void SpecialityCollectWindow::FadeInMap() {
    if (m_SpecialityMap && m_SpecialityMap->GetScalar()) m_SpecialityMap->GetScalar()->Reset();
    if (m_SpecialityMap) TweenAlphaAll(Ref<SceneObject>(m_SpecialityMap->Object()), kWholeMapFadeIn, 1);
    if (!m_ScaleMap) return;
    // Touches end before the fade starts, so a tap cannot pick an area on a view that is going
    // away.
    m_ScaleMap->DisableCollider();
    m_ScaleMap->FadeOut();
    m_ScaleMap->SetActivePoint(false, nullptr);
}

// The reverse of FadeInMap. It leaves the zoomed view's collider alone; UpdateWaitMapScale enables
// that once SCALE_TIME has passed.
void SpecialityCollectWindow::FadeInScale(int prefID) {
    if (m_SpecialityMap) TweenAlphaAll(Ref<SceneObject>(m_SpecialityMap->Object()), kWholeMapFadeOut, 0);
    if (m_ScaleMap) m_ScaleMap->FadeIn(prefID);
}

void SpecialityCollectWindow::SetScaleScroll() {
    if (m_ScaleMap && m_SpecialityMap) m_ScaleMap->SetScroll(m_SpecialityMap->GetSelectPrefID());
}

void SpecialityCollectWindow::SetMapAtlas(const std::shared_ptr<Atlas>& atlas) {
    if (m_SpecialityMap) m_SpecialityMap->SetMapAtlas(atlas);
    if (m_ScaleMap) m_ScaleMap->SetMapAtlas(atlas);
    if (m_List) m_List->SetQuestionAtlas(atlas);
}

// Starts the zoom. Both timers are cleared here because the later states only add to them, so a
// second call in the middle of a zoom begins again with the blink.
void SpecialityCollectWindow::SetBlink() {
    m_fBlinkTimer = 0;
    m_fScaleTimer = 0;
    m_eState = State::eBlinkAnim;
}

void SpecialityCollectWindow::dispScaleMap() {
    if (!m_List || !m_ScaleMap) return;
    const SpecialityFilter::Places places = SpecialityFilter::PlacesOf(m_List->GetSelectID());
    // The pointer leads to a local list and holds only for the length of this call. With nothing
    // selected the list is empty.
    m_ScaleMap->SetActivePoint(true, &places.prefs);
}

void SpecialityCollectWindow::returnMapFunc() {
    // Selecting the same id again with its area lights its prefectures before the whole country
    // fades back in.
    if (m_List) m_List->SetSelectDisp(m_List->GetSelectID(), true);
    FadeInMap();
}

void SpecialityCollectWindow::OpenURL() {
    if (!m_List || m_List->GetSelectID() == -1) return;
    // The address is data of the table; only web addresses are opened, and never through a shell.
    if (const auto row = SpecialityParam::Get(m_List->GetSelectID())) Device::OpenAddress(row->m_MapURL);
}

// ---- The zoom

void SpecialityCollectWindow::UpdateMain() {
    // One step runs per call, since a state set here is acted on only at the next one. Touches on
    // the zoomed view therefore come no sooner than 0.25 + 1.25 = 1.5 seconds after SetBlink.
    switch (m_eState) {
        case State::eMain: break;
        case State::eBlinkAnim: UpdateBlinkAnim(); break;
        case State::eWaitMapScale: UpdateWaitMapScale(); break;
        case State::eMapScale: UpdateMapScale(); break;
    }
}

void SpecialityCollectWindow::UpdateBlinkAnim() {
    m_fBlinkTimer += Time::Delta();
    // With frames of 0.1 seconds the timer reads 0.1, 0.2 and 0.3, so the third frame ends the
    // blink. The surplus is not carried over into the wait.
    if (m_fBlinkTimer < BLINK_TIME) return;
    if (m_SpecialityMap) m_SpecialityMap->EndBlink();
    // Marks the prefectures before the zoomed view begins to show. The call is virtual, so the
    // area tab's window marks its own selection.
    dispScaleMap();
    FadeInScale(m_SpecialityMap ? m_SpecialityMap->GetSelectPrefID() : -1);
    m_eState = State::eWaitMapScale;
}

void SpecialityCollectWindow::UpdateWaitMapScale() {
    m_fScaleTimer += Time::Delta();
    if (m_fScaleTimer < SCALE_TIME) return;
    if (m_ScaleMap) m_ScaleMap->EnableCollider();
    EnableButton(true, false);
    m_eState = State::eMapScale;
}

void SpecialityCollectWindow::UpdateMapScale() {
    if (!m_ScaleMap || !m_ScaleMap->IsSelected()) return;
    // Forgotten at once so that one tap gives one answer. The state stays as it is, so further
    // taps on the zoomed view are still noticed.
    m_ScaleMap->ForgetSelected();
    m_Answor = eAnswer::eJumpMap;
}

void SpecialityCollectWindow::OnClickButton(Ref<SceneObject> go) {
    if (!go) return;
    // The object's name decides, and any other name leaves the answer as it was.
    if (go->Name() == "ButtonClose") m_Answor = eAnswer::eClose;
    if (go->Name() == "ButtonDecide") m_Answor = eAnswer::eDecide;
}

void SpecialityCollectWindow::OnClickMapButton() {
    if (m_eState == State::eWaitMapScale) return;
    // An area still selected on the zoomed view would make UpdateMapScale give the same answer
    // again.
    if (m_ScaleMap) m_ScaleMap->ForgetSelected();
    m_Answor = eAnswer::eJumpMap;
}

void SpecialityCollectWindow::OnClickMapReturn() {
    // A return during the wait would start the whole country's fade-in against the fades of the
    // zoom, so the tap is dropped.
    if (m_eState == State::eWaitMapScale) return;
    returnMapFunc();
    EnableButton(false, false);
    m_eState = State::eMain;
}

// ---- Opening and closing

void SpecialityCollectWindow::RestartFade(const Ref<TweenAlpha>& tween) {
    if (!tween) return;
    tween->Play(true);
    tween->ForceReset(true);
}

void SpecialityCollectWindow::BeforeOpen() {
    RestartFade(m_fadeIn);
    // Drops an answer that nobody read while the window was last open. BeforeClose does the same
    // for a tap made just before closing.
    m_Answor = eAnswer::eNone;
}

void SpecialityCollectWindow::BeforeClose() {
    RestartFade(m_fadeOut);
    m_Answor = eAnswer::eNone;
    if (m_List) m_List->ResetLoop();
}

}  // namespace tw
