// Static initialization adds the endpoints of these four headers to one listing.
#define CATALOGUE_PART BattlesAndCommanders
#include "game/api/CatalogueParts.h"

#include "game/api/AppApi.h"
#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/GearApi.h"
