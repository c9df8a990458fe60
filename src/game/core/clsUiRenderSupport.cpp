/*
 * Shows a layout by moving its whole tree from the edit layers to the game layers, and hides it by
 * moving the root and its panels' objects back, with a separate layer mapping for each direction.
 */
#include "game/core/clsUiRenderSupport.h"

#include "engine/SceneObject.h"
#include "game/core/clsCommonDefine.h"
#include "widgets/Panel.h"

namespace tw::clsUiRenderSupport {
namespace {

int GameLayerOf(int layer) {
    switch (layer) {
        case clsCommonDefine::UiLowestEdit: return clsCommonDefine::UiLowestGame;
        case clsCommonDefine::UiLowEdit: return clsCommonDefine::UiLowGame;
        case clsCommonDefine::UiHeightEdit: return clsCommonDefine::UiHeightGame;
        case clsCommonDefine::UiFrontEdit: return clsCommonDefine::UiFrontGame;
        case clsCommonDefine::UiMiddleEdit: return clsCommonDefine::UiMiddleGame;
        default: return layer;
    }
}

// Every layer other than UiLowGame becomes UiHeightEdit, so detail is lost on the way back: an
// object in UiFrontGame goes to UiHeightEdit, and a later DispOn puts it in UiHeightGame.
int EditLayerOf(int layer) {
    return layer == clsCommonDefine::UiLowGame ? clsCommonDefine::UiLowEdit : clsCommonDefine::UiHeightEdit;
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
    // Inactive panels are included, so one that is activated later is not left behind in a game
    // layer.
    for (const Ref<Panel>& panel : object->GetComponentsInChildren<Panel>(Search::IncludeInactive)) {
        panel->Object()->SetLayer(EditLayerOf(panel->Object()->Layer()));
    }
}

}  // namespace tw::clsUiRenderSupport
