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

namespace tw {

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
    ScreensByScene().insert_or_assign(std::string(sceneName), screen);
}

}  // namespace tw
