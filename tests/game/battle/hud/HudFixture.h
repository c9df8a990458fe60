// The battle's controller without its scene, over a board without a map, with pieces of the head-up display laid out
// as the battle scene lays them out.
#pragma once

#include <string>
#include <string_view>

#include "engine/Scenes.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BoardFixture.h"

namespace tw {

class HudFixture : public BoardFixture {
protected:
    HudFixture() : manager(SceneObject::Create("BattleMaster")->AddComponent<BattleMainManager>()) {}

    /// Lays out `pieces`, written as the battle scene writes them, under a display root of a scene of their own, and
    /// lets them wake.
    Ref<SceneObject> LayOut(std::string_view scene, std::string_view pieces) {
        const Ref<SceneObject> root =
            Scenes::LoadText(scene, "<UIRoot name=\"Hud\" layer=\"16\">" + std::string(pieces) + "</UIRoot>");
        Frames();
        return root;
    }

    /// The piece that the layout names `name`.
    template <class Piece>
    static Ref<Piece> Find(const Ref<SceneObject>& root, const char* name) {
        return root->FindRecursive(name)->GetComponent<Piece>();
    }

    Ref<BattleMainManager> manager;
};

}  // namespace tw
