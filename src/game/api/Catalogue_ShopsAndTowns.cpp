// Catalogues the endpoints of the present, ranking, shop and town headers.
#define CATALOGUE_PART ShopsAndTowns
#include "game/api/CatalogueParts.h"

#include "game/api/PresentApi.h"
#include "game/api/RankingApi.h"
#include "game/api/ShopApi.h"
#include "game/api/TownApi.h"
