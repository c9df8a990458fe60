/*
 * Draws Japan in a small whole-country view and a zoomed view, both built on SpecialityJapanMap.
 * The active flags of its chips are the only record here of which prefectures are lit: SetPref
 * writes them and IsActivePref reads them. A tap on a district is looked up by object name,
 * checked against the lit chips, made to blink and stored as a focus prefecture, and then handed
 * to the collect window. The zoomed view is placed from the values of its two scroll bars, so code
 * that wants to move it sets the bars and lets PlaceContent do the rest.
 */
#include "game/location/speciality/SpecialityMaps.h"

#include <fmt/format.h>
#include <algorithm>
#include <string_view>

#include "base/Lists.h"
#include "engine/input/BoxCollider.h"
#include "game/location/speciality/SpecialityCollectWindow.h"
#include "game/master/AreaParam.h"
#include "game/master/PrefParam.h"
#include "game/ui/PartShown.h"
#include "widgets/ScrollBar.h"
#include "widgets/Sprite.h"
#include "widgets/TouchArea.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

// Does not fit the pattern of ChipName, so SetMapAtlas has to name this sprite apart from the
// numbered chips.
constexpr const char* kKagoshimaSubSprite = "japanmap_chip_45_2";
constexpr const char* kBaseSprite = "japanmap_base";
constexpr const char* kFrameSprite = "japanmap_frame";

// Ties the name of a tappable scene object to the prefectures it stands for. Kyusyu and Okinawa
// share one district value and are told apart by okinawaAlone alone.
struct DistrictButton {
    std::string_view name;
    eDistrict district;
    bool okinawaAlone;
    // The prefecture stored as the selection when this district is tapped.
    int focusPref;
};
// The names must equal those of the scene objects letter for letter, because a tap whose name is
// not found here is dropped.
constexpr DistrictButton kDistrictButtons[] = {
    {"Hokkaido", eDistrict::e_Hokkaido, false, 0},
    {"Tohoku", eDistrict::e_Tohoku, false, 2},
    {"KantoKoushin", eDistrict::e_KantoKoshinnetsu, false, 12},
    {"Hokuriku", eDistrict::e_Hokuriku, false, 21},
    {"Tokai", eDistrict::e_Tokai, false, 18},
    {"Kansai", eDistrict::e_Kansai, false, 27},
    {"Chugoku", eDistrict::e_Chugoku, false, 32},
    {"Shikoku", eDistrict::e_Shikoku, false, 36},
    {"Kyusyu", eDistrict::e_KyusyuOkinawa, false, 43},
    {"Okinawa", eDistrict::e_KyusyuOkinawa, true, 46},
};

// Looks only for the tween of the blink group. An empty result, for a missing chip or one without
// such a tween, makes the callers pass over the chip.
Ref<TweenAlpha> BlinkTween(const Ref<Sprite>& chip) {
    return chip ? FindTween<TweenAlpha>(Ref<SceneObject>(chip->Object()), SpecialityJapanMap::kBlinkGroup)
                : Ref<TweenAlpha>();
}

}  // namespace

Ref<TweenAlpha> TweenAlphaAll(const Ref<SceneObject>& object, float seconds, float alpha) {
    Ref<TweenAlpha> last;
    // An object that is inactive in the tree starts nothing, so callers get an empty tween here as
    // well as for an object without sprites.
    if (!object || !object->IsActiveInTree()) return last;
    for (const Ref<Sprite>& sprite : object->GetComponentsInChildren<Sprite>())
        last = TweenAlpha::Begin(Ref<SceneObject>(sprite->Object()), seconds, alpha);
    // The tweens all start together with the same length, so the last one can stand for the whole
    // fade.
    return last;
}

// ---- One drawing of Japan

DEFINE_COMPONENT(SpecialityJapanMap) {
    BINDS(m_Base, m_Frame, m_PrefList, m_KagoshimaSub);
}

// Prefecture 5 gives "japanmap_chip_05" and 45 gives "japanmap_chip_45".
std::string SpecialityJapanMap::ChipName(int prefID) {
    return fmt::format("japanmap_chip_{:02}", prefID);
}

// A number outside the list, such as -1 for no selection, gives no chips, so blinking it does
// nothing.
std::vector<Ref<Sprite>> SpecialityJapanMap::ChipsOf(int prefID) const {
    std::vector<Ref<Sprite>> chips;
    if (prefID >= 0 && prefID < static_cast<int>(m_PrefList.size())) chips.push_back(m_PrefList[prefID]);
    // The second chip is left out when it is not bound, because IsActivePref dereferences whatever
    // it gets from here.
    if (prefID == kKagoshima && m_KagoshimaSub) chips.push_back(m_KagoshimaSub);
    return chips;
}

void SpecialityJapanMap::SetMapAtlas(const std::shared_ptr<Atlas>& atlas) {
    for (const Ref<Sprite>& sprite : {m_Base, m_Frame, m_KagoshimaSub}) {
        if (sprite) sprite->SetAtlas(atlas);
    }
    if (m_Base) m_Base->SetSpriteName(kBaseSprite);
    if (m_Frame) m_Frame->SetSpriteName(kFrameSprite);
    if (m_KagoshimaSub) m_KagoshimaSub->SetSpriteName(kKagoshimaSubSprite);
    // The position in m_PrefList is the prefecture number and picks the picture, so the list has
    // to be bound in table order.
    for (size_t p = 0; p < m_PrefList.size(); ++p) {
        m_PrefList[p]->SetAtlas(atlas);
        m_PrefList[p]->SetSpriteName(ChipName(static_cast<int>(p)));
    }
}

// Walks the chips and not the given list, so a prefecture that is not listed is put out.
// Duplicates and numbers without a chip have no effect.
void SpecialityJapanMap::SetPref(const std::vector<int>& prefList) {
    for (size_t p = 0; p < m_PrefList.size(); ++p)
        PartShown::Show(m_PrefList[p], Contains(prefList, static_cast<int>(p)));
    PartShown::Show(m_KagoshimaSub, Contains(prefList, kKagoshima));
}

void SpecialityJapanMap::Reset() {
    SetPref({});
}

// Asks the chips themselves, so the answer follows the latest SetPref or Reset. An empty list
// gives false.
bool SpecialityJapanMap::IsActivePref(const std::vector<int>& prefList) const {
    return std::ranges::any_of(prefList, [this](int pref) {
        return std::ranges::any_of(ChipsOf(pref), [](const Ref<Sprite>& chip) { return chip->Object()->IsActive(); });
    });
}

void SpecialityJapanMap::PlayBlink(int prefID) {
    for (const Ref<Sprite>& chip : ChipsOf(prefID)) {
        const Ref<TweenAlpha> tween = BlinkTween(chip);
        if (!tween) continue;
        // With ping-pong the chip fades from 1 to 0 in 0.1 seconds and back in another 0.1, so a
        // full blink lasts 0.2 seconds and repeats until it is ended.
        tween->style = UITweener::Style::PingPong;
        tween->duration = kBlinkSeconds;
        tween->from = 1;
        tween->to = 0;
        tween->ForceReset(true);
        tween->Play(true, kBlinkGroup);
    }
}

void SpecialityJapanMap::EndBlink(int prefID) {
    for (const Ref<Sprite>& chip : ChipsOf(prefID)) {
        const Ref<TweenAlpha> tween = BlinkTween(chip);
        if (!tween) continue;
        // Both ends are set to 1 first, so whichever end ForceEnd settles on, the chip is not left
        // half faded.
        tween->from = 1;
        tween->to = 1;
        tween->ForceEnd(kBlinkGroup);
        chip->SetAlpha(1);
    }
}

// ---- The scale of the whole country

DEFINE_COMPONENT(SpecialityMapScalar) {}

void SpecialityMapScalar::Reset() {
    Object()->SetLocalPosition({0, 0, 0});
    Object()->SetLocalScale({kScale, kScale, 1});
}

// ---- The whole country

DEFINE_COMPONENT(SpecialityMap) {
    BINDS(m_JapanMap, m_Scalar, m_Collider);
    HANDLERS(OnClickDistrict);
}

void SpecialityMap::Awake() {
    // Stays empty when no collect window stands above this object; OnClickDistrict tests for that.
    m_CollectWindow = Object()->GetComponentInParent<SpecialityCollectWindow>();
}

void SpecialityMap::SetPref(const std::vector<int>& prefList) {
    m_JapanMap->SetPref(prefList);
    std::vector<int> districts;
    for (const int pref : prefList) {
        const auto row = PrefParam::Get(pref);
        // Okinawa belongs to the Kyushu district but has its own button. With {46} alone no
        // district is collected, so only the last button becomes touchable. Prefectures without a
        // table row are passed over.
        if (pref != PrefParam::ePref_Okinawa && row) districts.push_back(static_cast<int>(row->m_District));
    }
    // The index of a touch area is compared with the district number, so the areas must be bound
    // in district order with Okinawa at the end.
    for (size_t c = 0; c < m_Collider.size(); ++c) {
        const bool last = c + 1 == m_Collider.size();
        m_Collider[c]->SetTouchable(last ? Contains(prefList, PrefParam::ePref_Okinawa)
                                         : Contains(districts, static_cast<int>(c)));
    }
}

void SpecialityMap::Reset() {
    m_JapanMap->Reset();
}

void SpecialityMap::SetMapAtlas(const std::shared_ptr<Atlas>& atlas) {
    m_JapanMap->SetMapAtlas(atlas);
}

void SpecialityMap::EndBlink() {
    // Before the first tap the selection is -1, which has no chips, so nothing happens.
    m_JapanMap->EndBlink(m_SelectPrefID);
}

void SpecialityMap::OnClickDistrict(Ref<SceneObject> go) {
    if (!go) return;
    const auto button = std::ranges::find(kDistrictButtons, std::string_view(go->Name()), &DistrictButton::name);
    if (button == std::end(kDistrictButtons)) return;
    const std::vector<int> prefs = PrefParam::GetDistrictPref(button->district, button->okinawaAlone);
    // Only the whole-country view takes district taps; the zoomed view lies over it.
    if (m_CollectWindow && m_CollectWindow->GetState() != SpecialityCollectWindow::State::eMain) return;
    // Reset puts the chips out but leaves the buttons touchable, so this test is what drops a tap
    // on a district with nothing lit.
    if (!m_JapanMap->IsActivePref(prefs)) return;
    for (const int pref : prefs) m_JapanMap->PlayBlink(pref);
    // Stored before the window is called, so that the window can already read it through
    // GetSelectPrefID.
    m_SelectPrefID = button->focusPref;
    if (!m_CollectWindow) return;
    m_CollectWindow->SetBlink();
    m_CollectWindow->SetScaleScroll();
}

// ---- The points of the zoomed view

DEFINE_COMPONENT(SpecialityPoint) {
    BINDS(m_PointArray);
}

// Turns a place counted from the top left corner with y downwards into one counted from the centre
// with y upwards. For a side of 1000, (600, 300) becomes (100, 200) and (0, 0) becomes (-500,
// 500).
Vector2 SpecialityPoint::PointPosition(Vector2 mapPos) {
    const float half = SpecialityScaleMap::kMapSide / 2;
    return {mapPos.x - half, half - mapPos.y};
}

void SpecialityPoint::SetMapAtlas(const std::shared_ptr<Atlas>& atlas) {
    for (const Ref<Sprite>& point : m_PointArray) point->SetAtlas(atlas);
}

void SpecialityPoint::SetPoint(const std::vector<int>& areaList) {
    for (size_t i = 0; i < m_PointArray.size(); ++i) {
        Sprite& point = *m_PointArray[i];
        // A point past the end of the list and an area ID without a table row both give null and
        // are treated as unused. An unknown ID still takes up its point.
        const auto area = i < areaList.size() ? AreaParam::Get(areaList[i]) : nullptr;
        if (!area) {
            // The picture is swapped and the object left as it is, since SetActivePoint controls
            // whether the points are active.
            point.SetSpriteName(kUnusedSprite);
            continue;
        }
        const Vector2 at = PointPosition(area->m_MapPos);
        point.Object()->SetLocalPosition({at.x, at.y, point.Object()->LocalPosition().z});
        point.SetSpriteName(kPointSprite);
    }
}

void SpecialityPoint::SetActivePoint(bool active) {
    for (const Ref<Sprite>& point : m_PointArray) point->Object()->SetActive(active);
}

// ---- The zoomed view

DEFINE_COMPONENT(SpecialityScaleMap) {
    BINDS(m_ScrollBarH, m_ScrollBarV, m_ScalePoint, m_ScaleJapanMap, m_Content);
    SETTINGS(m_ViewSize, m_MapSetCollider);
    HANDLERS(OnClickScalePref);
}

void SpecialityScaleMap::Start() {
    // The player may move the zoomed drawing with its bars.
    for (const Ref<ScrollBar>& bar : {m_ScrollBarH, m_ScrollBarV}) {
        // The reported value is ignored because PlaceContent reads both bars afresh. The handler
        // tests its reference first, so a scroll after the view has gone does nothing.
        if (bar)
            bar->onScroll = [self = Ref<SpecialityScaleMap>(this)](float) {
                if (self) self->PlaceContent();
            };
    }
}

void SpecialityScaleMap::ShowBars(bool shown) {
    for (const Ref<ScrollBar>& bar : {m_ScrollBarH, m_ScrollBarV}) {
        if (bar) bar->Object()->SetActive(shown);
    }
}

void SpecialityScaleMap::Init() {
    // Has to come before the bars, points and chips are switched off, because the tween reaches
    // only active sprites.
    TweenAlphaAll(Ref<SceneObject>(Object()), 0, 0);
    ShowBars(false);
    if (m_MapSetCollider) m_MapSetCollider->SetTouchable(false);
    m_PrefObj = {};
    SetActivePoint(false, nullptr);
}

void SpecialityScaleMap::FadeIn(int prefID) {
    // The bars are switched on first so that their sprites take part in the fade, and the drawing
    // is scrolled into place before it begins to appear. Chips or points switched on after this
    // call get no tween from it.
    ShowBars(true);
    SetScroll(prefID);
    TweenAlphaAll(Ref<SceneObject>(Object()), FADE_TIME_IN, 1);
    if (m_MapSetCollider) m_MapSetCollider->SetTouchable(true);
}

// Applies at once, with a time of 0. Unlike Init it keeps the points, the lit chips and the
// selected object.
void SpecialityScaleMap::FadeOut() {
    TweenAlphaAll(Ref<SceneObject>(Object()), 0, 0);
    ShowBars(false);
    if (m_MapSetCollider) m_MapSetCollider->SetTouchable(false);
}

void SpecialityScaleMap::SetScroll(int prefID) {
    // A prefecture's m_MapPos holds bar values, whereas an area's m_MapPos is in units of the
    // drawing. An unknown prefecture leaves the view where it is.
    if (const auto pref = PrefParam::Get(prefID)) SetScroll(pref->m_MapPos);
}

void SpecialityScaleMap::SetScroll(Vector2 pos) {
    if (m_ScrollBarH) m_ScrollBarH->SetValue(pos.x);
    if (m_ScrollBarV) m_ScrollBarV->SetValue(pos.y);
    // Called directly so that the drawing is placed whether or not setting a value makes a bar
    // report a scroll.
    PlaceContent();
}

// With a side of 1000 and a view of 400 by 360, the drawing may move 300 units sideways and 320 up
// or down. A horizontal value of 0.25 gives x = 500 - 250 = 250, while 0.1 gives 400 and is held
// at 300. A missing bar counts as 0.5, which centres that axis.
void SpecialityScaleMap::PlaceContent() {
    if (!m_Content) return;
    const float half = kMapSide / 2;
    const float h = m_ScrollBarH ? m_ScrollBarH->Value() : 0.5f;
    const float v = m_ScrollBarV ? m_ScrollBarV->Value() : 0.5f;
    // The point of the drawing at the bars' shares comes to the middle, as far as the drawing reaches.
    const float roomX = std::max(0.0f, half - m_ViewSize.x / 2);
    // A view larger than the drawing would make the room negative and hand clamp a lower bound
    // above its upper one, so it is kept at 0 and the drawing stays centred.
    const float roomY = std::max(0.0f, half - m_ViewSize.y / 2);
    const float x = std::clamp(half - h * kMapSide, -roomX, roomX);
    const float y = std::clamp(v * kMapSide - half, -roomY, roomY);
    m_Content->SetLocalPosition({x, y, m_Content->LocalPosition().z});
}

void SpecialityScaleMap::SetActivePoint(bool active, const std::vector<int>* prefList) {
    if (m_ScalePoint) m_ScalePoint->SetActivePoint(active);
    if (!active) {
        m_ScaleJapanMap->Reset();
    } else if (prefList) {
        m_ScaleJapanMap->SetPref(*prefList);
    }
}

void SpecialityScaleMap::SetPoint(const std::vector<int>& areaList) {
    if (m_ScalePoint) m_ScalePoint->SetPoint(areaList);
}

void SpecialityScaleMap::SetPref(const std::vector<int>& prefList) {
    m_ScaleJapanMap->SetPref(prefList);
}

void SpecialityScaleMap::EnableCollider() {
    // Works on the colliders' enabled flag, apart from the touchable flag that FadeIn and FadeOut
    // set on m_MapSetCollider.
    for (const Ref<BoxCollider>& collider : Object()->GetComponentsInChildren<BoxCollider>())
        collider->SetEnabled(true);
}

void SpecialityScaleMap::DisableCollider() {
    for (const Ref<BoxCollider>& collider : Object()->GetComponentsInChildren<BoxCollider>())
        collider->SetEnabled(false);
}

void SpecialityScaleMap::SetMapAtlas(const std::shared_ptr<Atlas>& atlas) {
    m_ScaleJapanMap->SetMapAtlas(atlas);
    if (m_ScalePoint) m_ScalePoint->SetMapAtlas(atlas);
}

void SpecialityScaleMap::OnClickScalePref(Ref<SceneObject> go) {
    // Only remembers the tapped object for others to ask about. It stays selected until
    // ForgetSelected, Init or another tap.
    m_PrefObj = go;
}

}  // namespace tw
