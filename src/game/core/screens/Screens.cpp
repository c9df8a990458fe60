/*
 * Works out where the tutorial lesson's unit should move, defines the screen components, whose
 * bodies here are empty, and keeps a table from scene names to sub-scene screens. Register fills
 * that table and Find reads it, both through the one accessor that owns it, so a screen must be
 * registered before a lookup by its scene name can give it.
 */
#include <map>
#include <string>

#include "game/core/screens/BattleController.h"
#include "game/core/screens/CommanderDetailView.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/NavigatorWindow.h"
#include "game/core/screens/TitleFlow.h"
#include "game/core/screens/TownScreen.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/rules/turn/TutorialBattleScript.h"

namespace tw {

GridCell TutorialFlow::LessonMoveDestination(GridCell from, int turn, bool west) {
    // The second turn's move keeps the unit where it stands, as do the turns after the lesson's.
    if (turn != 1) return from;
    const float sign = west ? -1.0f : 1.0f;
    // Only the Y offset takes the side's sign: with an offset of 2, a unit at Y 10 goes to 8 for
    // the West and to 12 for the other side.
    return from + GridCell(TutorialBattleScript::STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_X_01,
                           sign * TutorialBattleScript::STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_Y_01);
}

DEFINE_COMPONENT(BattleController) {}
DEFINE_COMPONENT(TitleFlow) {}
DEFINE_COMPONENT(TownScreen) {}
DEFINE_COMPONENT(TutorialFlow) {}
DEFINE_COMPONENT(SubSceneScreen) {}
DEFINE_COMPONENT(TownSelectScreen) {}
DEFINE_COMPONENT(DeckEditor) {}
DEFINE_COMPONENT(SearchScreen) {}
DEFINE_COMPONENT(SortieSelection) {}
DEFINE_COMPONENT(BattleTableScreen) {}
DEFINE_COMPONENT(RaidTableScreen) {}
DEFINE_COMPONENT(RaidMultiTableScreen) {}
DEFINE_COMPONENT(SettingsScreen) {}
DEFINE_COMPONENT(SpecialityScreen) {}
DEFINE_COMPONENT(NavigatorWindow) {}
DEFINE_COMPONENT(CommanderDetailView) {}

namespace {

std::map<std::string, Ref<SubSceneScreen>, std::less<>>& ScreensByScene() {
    // Built on the first call, so it exists whichever of Register and Find runs first. The
    // transparent comparison lets Find search by string_view without making a string.
    static std::map<std::string, Ref<SubSceneScreen>, std::less<>> screens;
    return screens;
}

}  // namespace

Ref<SubSceneScreen> SubSceneScreen::Find(std::string_view sceneName) {
    const auto& screens = ScreensByScene();
    const auto found = screens.find(sceneName);
    return found == screens.end() ? Ref<SubSceneScreen>() : found->second;
}

void SubSceneScreen::Register(std::string_view sceneName, const Ref<SubSceneScreen>& screen) {
    // A scene name registered twice keeps the later screen.
    ScreensByScene().insert_or_assign(std::string(sceneName), screen);
}

}  // namespace tw
