#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class Label;
class Sprite;
class TweenScale;

/// A balloon with an item's name and description that follows an object on screen while the player holds a list item.
class CommonItemDescriptionController : public Component {
    COMPONENT(CommonItemDescriptionController, Component);

public:
    enum class eState { Disp, Hide };

    static inline Ref<CommonItemDescriptionController> Instance;

    /// Shows the balloon at `obj`, mirrored when `rotate` is set. An empty name hides the name tag. Over an object of
    /// another layer than its own (a window of the front layer) the balloon goes into that object's root while it
    /// shows, so that it draws over what it follows; Hide brings it home.
    void Disp(const Ref<SceneObject>& obj, const std::string& itemName, const std::string& description, bool rotate);
    void Hide();
    eState GetState() const { return m_State; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void RestartTweens();
    void MoveInto(const Ref<SceneObject>& parent);

    Ref<SceneObject> m_BalloonObject;
    Ref<SceneObject> m_Rotate;
    Ref<TweenScale> m_SpriteBackTweenScale;
    Ref<Sprite> m_SpriteBack;
    Ref<Label> m_LabelDescription;
    Ref<SceneObject> m_ItemNameObject;
    Ref<Sprite> m_SpriteItemNameBack;
    Ref<Label> m_LabelItemName;
    Ref<SceneObject> m_DestFollowingObject;
    /// Where the balloon lives when it shows over its own layer.
    Ref<SceneObject> m_Home;
    eState m_State = eState::Hide;
};

ENUM_NAMES(CommonItemDescriptionController::eState, Disp, Hide);

}  // namespace tw
