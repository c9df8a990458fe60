#include "game/ui/CommonItemDescriptionController.h"

#include <algorithm>

#include "base/Text.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

/// The plate grows by a character's width for each character of the description, and by a line's height for each line.
constexpr float kCharacterWidth = 24;
constexpr float kLineHeight = 80;
constexpr float kPlateMargin = 40;
constexpr float kNameSize = 16;
constexpr float kNameHeight = 29;
/// Where the text starts across: 20 inside the plate, which starts at -40, or ends at 40 when mirrored.
constexpr float kTextStart = -20;
constexpr float kMirroredTextStart = 60;

}  // namespace

DEFINE_COMPONENT(CommonItemDescriptionController) {
    BINDS(m_BalloonObject, m_Rotate, m_SpriteBack, m_LabelDescription, m_ItemNameObject, m_SpriteItemNameBack,
          m_LabelItemName);
}

void CommonItemDescriptionController::Awake() {
    Instance = this;
    m_Home = Object()->Parent();
}

void CommonItemDescriptionController::MoveInto(const Ref<SceneObject>& parent) {
    if (!parent || Object()->Parent() == parent) return;
    Object()->SetParentKeepingPlace(parent);
    Object()->SetLayerRecursively(parent->Layer());
}

void CommonItemDescriptionController::OnEnable() {
    RestartTweens();
}

void CommonItemDescriptionController::RestartTweens() {
    for (const Ref<UITweener>& tweener : Object()->GetComponentsInChildren<UITweener>(Search::IncludeInactive)) {
        tweener->Reset(0);
        tweener->Play(true);
    }
}

void CommonItemDescriptionController::Disp(const Ref<SceneObject>& obj, const std::string& itemName,
                                           const std::string& description, bool rotate) {
    m_DestFollowingObject = obj;
    if (obj && m_Home && obj->Layer() != m_Home->Layer()) {
        const Ref<UIRoot> root = obj->GetComponentInParent<UIRoot>();
        MoveInto(ObjectOf(root));
    }
    m_BalloonObject->SetActive(true);
    m_Rotate->SetLocalEulerAngles({0, rotate ? 180.0f : 0.0f, 0});
    m_LabelDescription->SetText(description);
    RestartTweens();
    m_State = eState::Disp;
    // A mirrored balloon opens to the left, and its text starts where its plate does.
    const float width = kCharacterWidth * static_cast<float>(Text::Length(description)) + kPlateMargin;
    Vector3 textAt = m_LabelDescription->Object()->LocalPosition();
    textAt.x = rotate ? kMirroredTextStart - width : kTextStart;
    m_LabelDescription->Object()->SetLocalPosition(textAt);
    if (itemName.empty()) {
        m_ItemNameObject->SetActive(false);
        return;
    }
    m_ItemNameObject->SetActive(true);
    const auto lines = static_cast<float>(std::ranges::count(description, '\n') + 1);
    // The plate's first scale tweener pops it up; the second stretches it to the text.
    const auto plateTweens = m_SpriteBack->Object()->GetComponents<TweenScale>();
    if (plateTweens.size() >= 2) m_SpriteBackTweenScale = plateTweens[1];
    if (m_SpriteBackTweenScale) m_SpriteBackTweenScale->to = {width, kLineHeight * lines, 0};
    m_ItemNameObject->SetLocalPosition({rotate ? 35 - width : -29, m_SpriteBack->Object()->LocalScale().y - 9, 0});
    m_LabelItemName->SetText(itemName);
    m_SpriteItemNameBack->Object()->SetLocalScale(
        {kNameSize * m_LabelItemName->RelativeSize().x + kPlateMargin, kNameHeight, 0});
}

void CommonItemDescriptionController::Hide() {
    m_BalloonObject->SetActive(false);
    m_State = eState::Hide;
    MoveInto(m_Home);
}

void CommonItemDescriptionController::Update() {
    if (m_State != eState::Disp || !m_DestFollowingObject) return;
    Object()->SetPosition(m_DestFollowingObject->Position());
    if (!GetComponent<Panel>()) Object()->AddComponent<Panel>();
}

}  // namespace tw
