// The map of Japan of the speciality collection, in its two views: the whole country, where the prefectures of the
// selection light up and their districts can be tapped, and the zoomed view of one district, which marks the check-in
// areas of the selection with points. Prefectures are numbered as the prefecture table (Hokkaido 0 to Okinawa 46).
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Atlas;
class BoxCollider;
class ScrollBar;
class TouchArea;
class Sprite;
class SpecialityCollectWindow;
class TweenAlpha;

/// Tweens every active sprite below `object` from its alpha to `alpha` over `seconds`, replacing a tween that runs
/// there (a blink too); 0 seconds applies at once. Returns the last tween started, empty when there was no sprite.
Ref<TweenAlpha> TweenAlphaAll(const Ref<SceneObject>& object, float seconds, float alpha);

/// One drawing of Japan: the land, its frame and one chip per prefecture, shown while the prefecture is lit.
/// Kagoshima has a second chip for its islands, which follows the first in everything.
class SpecialityJapanMap : public Component {
    COMPONENT(SpecialityJapanMap, Component);

public:
    static constexpr int kKagoshima = 45;
    static constexpr float kBlinkSeconds = 0.1f;
    static constexpr int kBlinkGroup = 1;

    void SetMapAtlas(const std::shared_ptr<Atlas>& atlas);
    /// Lights exactly the listed prefectures.
    void SetPref(const std::vector<int>& prefList);
    void Reset();
    /// Whether any listed prefecture is lit.
    bool IsActivePref(const std::vector<int>& prefList) const;
    void PlayBlink(int prefID);
    /// Stops the blink with the chip fully shown.
    void EndBlink(int prefID);

    /// "japanmap_chip_" and the prefecture in two digits.
    static std::string ChipName(int prefID);

private:
    /// The chip of a prefecture, and Kagoshima's second chip for 45.
    std::vector<Ref<Sprite>> ChipsOf(int prefID) const;

    Ref<Sprite> m_Base;
    Ref<Sprite> m_Frame;
    std::vector<Ref<Sprite>> m_PrefList;
    Ref<Sprite> m_KagoshimaSub;
};

/// Keeps the whole-country drawing at its small scale.
class SpecialityMapScalar : public Component {
    COMPONENT(SpecialityMapScalar, Component);

public:
    static constexpr float kScale = 0.35f;
    void Reset();
};

/// The whole-country view. Its district buttons are enabled for the districts that hold a lit prefecture; Okinawa has
/// a button of its own, the last one.
class SpecialityMap : public Component {
    COMPONENT(SpecialityMap, Component);

public:
    static constexpr float FADE_TIME_IN = 0.75f;
    static constexpr float FADE_TIME_OUT = 0.5f;

    void SetPref(const std::vector<int>& prefList);
    /// Lights nothing; the district buttons keep their state.
    void Reset();
    void SetMapAtlas(const std::shared_ptr<Atlas>& atlas);
    void EndBlink();
    int GetSelectPrefID() const { return m_SelectPrefID; }
    Ref<SpecialityMapScalar> GetScalar() const { return m_Scalar; }
    Ref<SpecialityJapanMap> GetJapanMap() const { return m_JapanMap; }

    /// The district buttons' handler, by the name of the tapped object.
    void OnClickDistrict(Ref<SceneObject> go);

protected:
    void Awake() override;

private:
    Ref<SpecialityJapanMap> m_JapanMap;
    Ref<SpecialityCollectWindow> m_CollectWindow;
    Ref<SpecialityMapScalar> m_Scalar;
    /// The touch areas of the district buttons, districts 0 to 8 and Okinawa last.
    std::vector<Ref<TouchArea>> m_Collider;
    int m_SelectPrefID = -1;
};

/// The points that mark areas on the zoomed view; unused points show a transparent picture.
class SpecialityPoint : public Component {
    COMPONENT(SpecialityPoint, Component);

public:
    static constexpr const char* kPointSprite = "japanmap_icon_00";
    static constexpr const char* kUnusedSprite = "size_test_64";

    void SetMapAtlas(const std::shared_ptr<Atlas>& atlas);
    /// Areas beyond the number of points are not marked.
    void SetPoint(const std::vector<int>& areaList);
    void SetActivePoint(bool active);

    /// Where an area's point stands on the drawing, whose origin is its centre.
    static Vector2 PointPosition(Vector2 mapPos);

private:
    std::vector<Ref<Sprite>> m_PointArray;
};

/// The zoomed view: the drawing at full size inside a clip, placed by two scroll bars whose values (0 to 1) are the
/// share of the drawing's width and height that stands in the middle of the view.
class SpecialityScaleMap : public Component {
    COMPONENT(SpecialityScaleMap, Component);

public:
    static constexpr float FADE_TIME_IN = 0.75f;
    /// The drawing's size in units.
    static constexpr float kMapSide = 1000;

    void Init();
    void FadeIn(int prefID);
    void FadeOut();
    /// To the prefecture's place in the prefecture table.
    void SetScroll(int prefID);
    void SetScroll(Vector2 pos);
    /// Shows or hides the points; hiding also puts out every chip, and showing with a list lights those prefectures.
    void SetActivePoint(bool active, const std::vector<int>* prefList);
    void SetPoint(const std::vector<int>& areaList);
    /// Lights the prefectures of the zoomed drawing.
    void SetPref(const std::vector<int>& prefList);
    void EnableCollider();
    void DisableCollider();
    void SetMapAtlas(const std::shared_ptr<Atlas>& atlas);

    void OnClickScalePref(Ref<SceneObject> go);
    bool IsSelected() const { return static_cast<bool>(m_PrefObj); }
    void ForgetSelected() { m_PrefObj = {}; }
    Ref<SceneObject> GetSelectedPref() const { return m_PrefObj; }

protected:
    void Start() override;

private:
    /// Moves the drawing for the bars' values, keeping the view inside it.
    void PlaceContent();
    void ShowBars(bool shown);

    Ref<ScrollBar> m_ScrollBarH;
    Ref<ScrollBar> m_ScrollBarV;
    Ref<SpecialityPoint> m_ScalePoint;
    Ref<SpecialityJapanMap> m_ScaleJapanMap;
    Ref<TouchArea> m_MapSetCollider;
    /// What the bars move, and the clip that shows it.
    Ref<SceneObject> m_Content;
    Vector2 m_ViewSize{400, 360};
    Ref<SceneObject> m_PrefObj;
};

}  // namespace tw
