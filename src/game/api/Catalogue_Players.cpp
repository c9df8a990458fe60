// Catalogues the endpoints of the location, mail, mission and player headers.
#define CATALOGUE_PART Players
#include "game/api/CatalogueParts.h"

#include "game/api/LocationApi.h"
#include "game/api/MailApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
