#pragma once

#include <memory>
#include <vector>

#include "game/location/speciality/SpecialitySortSelectWindow.h"

namespace tw {

class Atlas;
class Button;
class Label;
class SpecialityCollectListController;
class SpecialityMap;
class SpecialityScaleMap;
class TweenAlpha;

/// The window of the collection tab: the grid beside the map of Japan, the filter and count labels, the selection's
/// name, and the map's return and info buttons. A district tap on the map runs a zoom into the district: its chips
/// blink, the whole country fades out as the zoomed view fades in, and the zoomed view takes touches once it has stood
/// for a while. The area tab's window derives from this one and keeps the zoom.
class SpecialityCollectWindow : public CommonWindowController {
    COMPONENT(SpecialityCollectWindow, CommonWindowController);

public:
    enum class State { eMain = 0, eBlinkAnim = 1, eWaitMapScale = 2, eMapScale = 3 };
    enum class eAnswer { eNone = 0, eDecide = 1, eClose = 2, eJumpMap = 3, eDetail = 4 };
    using SortData = SpecialitySortSelectWindow::SortData;

    static constexpr float BLINK_TIME = 0.25f;
    static constexpr float SCALE_TIME = 1.25f;
    static constexpr Vector3 ENABLE_GOOGLE_MAPS_POS{180, -200, -80};
    static constexpr Vector3 DISABLE_GOOGLE_MAPS_POS{270, -200, -80};
    static constexpr int kFadeInGroup = 91;
    static constexpr int kFadeOutGroup = 92;

    /// Once, when the screen sets up: the shared sort window and filter label.
    void Setup(const Ref<SpecialitySortSelectWindow>& sortSelectWindow, const Ref<Label>& label);
    /// Applies the filter again, clears the selection and rewinds; every prefecture goes out.
    void Reset();
    /// Reads once.
    eAnswer GetAnswer() { return std::exchange(m_Answor, eAnswer::eNone); }
    /// The return and info buttons; `bFinish` makes a switch-off take its colour at once.
    void EnableButton(bool bEnabled, bool bFinish);
    /// The zoomed view marks the areas; the whole country lights the prefectures and enables their districts.
    void SetPrefArea(const std::vector<int>& prefList, const std::vector<int>& areaList);
    void SetPrefName(int specialityID);
    void InitFade();
    void FadeInMap();
    void FadeInScale(int prefID);
    void SetScaleScroll();
    void SetMapAtlas(const std::shared_ptr<Atlas>& atlas);
    void SetBlink();
    void OpenDetail() { m_Answor = eAnswer::eDetail; }

    bool IsWaitMapScale() const { return m_eState == State::eWaitMapScale; }
    bool IsBlinkAnim() const { return m_eState == State::eBlinkAnim; }
    State GetState() const { return m_eState; }
    const SortData& GetSortData() const { return m_SortData; }
    Ref<SpecialityCollectListController> GetList() const { return m_List; }

    // The four operations that the area tab's window replaces.

    /// Opens the selection's page of a web map service, when there is one.
    virtual void OpenURL();
    /// Takes the sort window's choice; the argument is not read here.
    virtual void UpdateSortData(const SortData& sortData);
    virtual void returnMapFunc();
    virtual void dispScaleMap();

    void OnClickButton(Ref<SceneObject> go);
    void OnClickMapButton();
    void OnClickMapReturn();

    void UpdateMain() override;

protected:
    void Start() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override {}

    /// Shows the count as "known/listed".
    void ShowCount(int have, int listed);
    void RestartFade(const Ref<TweenAlpha>& tween);

    eAnswer m_Answor = eAnswer::eNone;
    State m_eState = State::eMain;
    float m_fBlinkTimer = 0;
    float m_fScaleTimer = 0;
    Ref<SpecialitySortSelectWindow> m_SortSelectWindow;
    Ref<Label> m_LabelSortType;
    Ref<SpecialityCollectListController> m_List;
    Ref<SpecialityMap> m_SpecialityMap;
    Ref<SpecialityScaleMap> m_ScaleMap;
    SortData m_SortData{SpecialitySortSelectWindow::SortType::eMine, 0, 0};
    Ref<Label> m_LabelCollectNum;
    Ref<Label> m_LabelSpecialityName;
    Ref<Label> m_LabelReturn;
    Ref<Label> m_LabelInfo;
    Ref<SceneObject> m_Return;
    Ref<Button> m_ReturnBtn;
    Ref<Button> m_InfoBtn;
    Ref<TweenAlpha> m_fadeIn;
    Ref<TweenAlpha> m_fadeOut;

private:
    void UpdateBlinkAnim();
    void UpdateWaitMapScale();
    void UpdateMapScale();
};

ENUM_NAMES(SpecialityCollectWindow::State, eMain, eBlinkAnim, eWaitMapScale, eMapScale);
ENUM_NAMES(SpecialityCollectWindow::eAnswer, eNone, eDecide, eClose, eJumpMap, eDetail);

}  // namespace tw
