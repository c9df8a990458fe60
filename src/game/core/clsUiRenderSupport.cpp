#include "game/core/clsUiRenderSupport.h"

#include "engine/SceneObject.h"
#include "game/core/clsCommonDefine.h"
#include "widgets/Panel.h"

namespace tw::clsUiRenderSupport {
namespace {

using namespace clsCommonDefine;

int GameLayerOf(int layer) {
    switch (layer) {
        case UiLowestEdit: return UiLowestGame;
        case UiLowEdit: return UiLowGame;
        case UiHeightEdit: return UiHeightGame;
        case UiFrontEdit: return UiFrontGame;
        case UiMiddleEdit: return UiMiddleGame;
        default: return layer;
    }
}

int EditLayerOf(int layer) {
    return layer == UiLowGame ? UiLowEdit : UiHeightEdit;
}

void MoveToGame(SceneObject& object) {
    object.SetLayer(GameLayerOf(object.Layer()));
    for (const auto& child : object.LiveChildren()) MoveToGame(*child);
}

}  // namespace

// Anchors place themselves against the whole view, so unlike the layers they need no camera to be given.
void DispOn(const Ref<SceneObject>& object) {
    if (object) MoveToGame(*object);
}

void DispOff(const Ref<SceneObject>& object) {
    if (!object) return;
    object->SetLayer(EditLayerOf(object->Layer()));
    for (const Ref<Panel>& panel : object->GetComponentsInChildren<Panel>(Search::IncludeInactive)) {
        panel->Object()->SetLayer(EditLayerOf(panel->Object()->Layer()));
    }
}

}  // namespace tw::clsUiRenderSupport
