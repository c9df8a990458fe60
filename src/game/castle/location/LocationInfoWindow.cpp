/*
 * Fills and switches the check-in window, whose pages share one pending answer. A press on OK or
 * close stores it in m_Answor, and the owner polls GetAnswor, which hands it over and clears it;
 * opening and closing clear it too. The setters pass over parts that are not bound. A small second
 * component restarts the searching animation when its object is enabled after Start.
 */
#include "game/castle/location/LocationInfoWindow.h"

#include "game/data/town/BuildingUtil.h"
#include "game/master/AreaParam.h"
#include "game/title/TutorialMainManager.h"
#include "widgets/Atlas.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

constexpr int kTweenGroupSearching = 20;
/// The name's place and size by its width at size 20.
constexpr Vector2 kNamePlace{0, 75};
// Names up to NORMAL_NAME_WIDTH stand here, 100 units left of kNamePlace; wider ones take
// kNamePlace.
constexpr Vector2 kShortNamePlace{-100, 75};
constexpr float kNameSize = 20;
constexpr float kLongNameSize = 18;
/// A speciality's picture stands in a square of this many units, in a frame of a building of two cells.
constexpr float kItemSide = 128;
constexpr int kSpecialityGrid = 2;

// A tutorial that exists but is inactive in the tree does not count as running.
bool IsTutorialRunning() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial && tutorial->Object()->IsActiveInTree();
}

void SetBoth(const Ref<Label>& label, const Ref<Label>& shadow, const std::string& text) {
    if (label) label->SetPlainText(text);
    if (shadow) shadow->SetPlainText(text);
}

// Amount(0) gives "----" and Amount(15) gives "15"; a negative value keeps its sign.
std::string Amount(int value) {
    return value == 0 ? "----" : std::to_string(value);
}

}  // namespace

DEFINE_COMPONENT(LocationLoadingObject) {
    BINDS(m_Label, m_LabelShadow);
}

void LocationLoadingObject::Start() {
    // Set before the object goes inactive: an enable that comes before Start finds false and
    // leaves the tween alone, while later ones restart it.
    m_bStarted = true;
    Object()->SetActive(false);
}

void LocationLoadingObject::OnEnable() {
    if (m_bStarted) ResetTween(Object(), true, kTweenGroupSearching);
}

DEFINE_COMPONENT(LocationInfoWindow) {
    BINDS(m_ButtonOK, m_ButtonClose, m_SpriteButtonText, m_LabelSubTitle, m_LocationObject, m_MoneyObject,
          m_SPItemObject, m_HelpObject, m_LabelLastLocation, m_LabelLastLocationShadow, m_LabelCurrentLocation,
          m_LabelCurrentLocationShadow, m_LabelDistance, m_LabelTime, m_LoadingObject, m_IconNew, m_LabelMoney,
          m_LabelGachaP, m_LabelName, m_LabelKomeNum, m_LabelZeniNum, m_LabelExplain, m_LabelGet, m_SpriteItem);
    HANDLERS(OnClickOKButton, OnClickCloseButton);
}

// The exchange clears the answer as it returns it: after one press on OK the first call gives eOK
// and the next eNone, so the caller must act on the value it got.
LocationInfoWindow::eAnsworState LocationInfoWindow::GetAnswor() {
    return std::exchange(m_Answor, eAnsworState::eNone);
}

void LocationInfoWindow::BeforeOpen() {
    // A press left unread from an earlier showing must not answer the new one.
    m_Answor = eAnsworState::eNone;
}
void LocationInfoWindow::BeforeClose() {
    m_Answor = eAnsworState::eNone;
}

void LocationInfoWindow::OnClickOKButton() {
    m_Answor = eAnsworState::eOK;
}
void LocationInfoWindow::OnClickCloseButton() {
    m_Answor = eAnsworState::eClose;
}

void LocationInfoWindow::SetDispState(eDispState state) {
    // The state is the index, so the order must match the values of eDispState: eSPItem is 2 and
    // shows m_SPItemObject.
    const Ref<SceneObject> pages[] = {m_LocationObject, m_MoneyObject, m_SPItemObject, m_HelpObject};
    const int shown = static_cast<int>(state);
    // A value outside 0 to 3 leaves the pages and the button as they are.
    if (shown < 0 || shown > 3) return;
    for (int page = 0; page < 4; ++page) {
        if (pages[page]) pages[page]->SetActive(page == shown);
    }
    if (m_ButtonOK) m_ButtonOK->Object()->SetActive(state == eDispState::eLocation || state == eDispState::eSPItem);
}

void LocationInfoWindow::SetButtonOKEnabled(bool enabled) {
    if (m_ButtonOK) m_ButtonOK->SetAvailable(enabled);
}

void LocationInfoWindow::SetButtonCloseEnabled(bool enabled) {
    // Only enabling is refused in the tutorial; disabling still passes.
    if (enabled && IsTutorialRunning()) return;
    if (m_ButtonClose) m_ButtonClose->SetAvailable(enabled);
}

void LocationInfoWindow::SetButtonTextureName(const std::string& sprite) {
    if (m_SpriteButtonText) m_SpriteButtonText->SetSpriteName(sprite);
}

void LocationInfoWindow::SetSubTitle(const std::string& text) {
    if (m_LabelSubTitle) m_LabelSubTitle->SetPlainText(text);
}

void LocationInfoWindow::SetLastLocation(const std::string& text) {
    SetBoth(m_LabelLastLocation, m_LabelLastLocationShadow, text);
}

void LocationInfoWindow::SetCurrentLocation(const std::string& text) {
    SetBoth(m_LabelCurrentLocation, m_LabelCurrentLocationShadow, text);
}

void LocationInfoWindow::SetDistance(const std::string& text) {
    SetBoth(m_LabelDistance, {}, text);
}
void LocationInfoWindow::SetTime(const std::string& text) {
    SetBoth(m_LabelTime, {}, text);
}
void LocationInfoWindow::SetMoneyNum(const std::string& text) {
    SetBoth(m_LabelMoney, {}, text);
}
void LocationInfoWindow::SetGachaP(const std::string& text) {
    SetBoth(m_LabelGachaP, {}, text);
}
void LocationInfoWindow::SetItemExplain(const std::string& text) {
    SetBoth(m_LabelExplain, {}, text);
}
void LocationInfoWindow::SetGetText(const std::string& text) {
    SetBoth(m_LabelGet, {}, text);
}
void LocationInfoWindow::SetKomeNum(int rice) {
    SetBoth(m_LabelKomeNum, {}, Amount(rice));
}
void LocationInfoWindow::SetZeniNum(int coin) {
    SetBoth(m_LabelZeniNum, {}, Amount(coin));
}

void LocationInfoWindow::SetLocationLoadingObjActive(bool active) {
    if (m_LoadingObject) m_LoadingObject->Object()->SetActive(active);
}

void LocationInfoWindow::SetDispNew(bool shown) {
    if (m_IconNew) m_IconNew->SetActive(shown);
}

void LocationInfoWindow::SetItemName(const std::string& name) {
    if (!m_LabelName) return;
    // The width is measured at kNameSize, because an earlier long name may have left the label at
    // kLongNameSize, where the same text prints narrower. The place and the final size are chosen
    // from that width.
    m_LabelName->SetFontSize(kNameSize);
    m_LabelName->SetPlainText(name);
    const float width = m_LabelName->PrintedSize().x;
    const bool isLong = width > SpecialityParam::LONG_NAME_WIDTH;
    const bool isWide = width > SpecialityParam::NORMAL_NAME_WIDTH;
    m_LabelName->Object()->SetLocalPosition({isWide ? kNamePlace : kShortNamePlace, 0});
    m_LabelName->SetFontSize(isLong ? kLongNameSize : kNameSize);
}

void LocationInfoWindow::SetItemTexture(const std::shared_ptr<Atlas>& atlas, const std::string& spriteName) {
    if (!m_SpriteItem) return;
    m_SpriteItem->Object()->SetActive(atlas != nullptr);
    if (!atlas) return;
    m_SpriteItem->SetAtlas(atlas);
    m_SpriteItem->SetSpriteName(spriteName);
    // z and w are used as shares of the width and height: 0.5 and 0.75 give a sprite of 64 by 96
    // units.
    const glm::vec4 clipped = BuildingUtil::CalcClippedGeometry(kSpecialityGrid, atlas->GetSprite(spriteName));
    m_SpriteItem->SetSize(Vector2{clipped.z, clipped.w} * kItemSide);
}

}  // namespace tw
