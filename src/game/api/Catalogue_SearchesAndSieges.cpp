// Included by the headers below; another part lists their endpoints.
#include "game/api/BattleApi.h"

#define CATALOGUE_PART SearchesAndSieges
#include "game/api/CatalogueParts.h"

#include "game/api/PsbApi.h"
#include "game/api/SearchApi.h"
#include "game/api/WtbApi.h"
