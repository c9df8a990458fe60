#include "game/core/screens/BattleController.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/TitleFlow.h"
#include "game/core/screens/TownScreen.h"
#include "game/core/screens/TutorialFlow.h"

namespace tw {

DEFINE_COMPONENT(BattleController) {}
DEFINE_COMPONENT(TitleFlow) {}
DEFINE_COMPONENT(TownScreen) {}
DEFINE_COMPONENT(TutorialFlow) {}
DEFINE_COMPONENT(DeckEditor) {}
DEFINE_COMPONENT(SortieSelection) {}
DEFINE_COMPONENT(SettingsScreen) {}

}  // namespace tw
