// Included by the headers below; another part lists their endpoints.
#include "game/api/GearApi.h"
#include "game/api/PsbApi.h"
#include "game/api/SearchApi.h"
#include "game/api/WtbApi.h"

#define CATALOGUE_PART DebugAndFriends
#include "game/api/CatalogueParts.h"

#include "game/api/DebugApi.h"
#include "game/api/FriendApi.h"
#include "game/api/GachaApi.h"
#include "game/api/LocalBattleApi.h"
