// Whether a lord may send a deck on a search: the devices' rule of which searches are on offer, asked with what the
// server keeps of him (the searches he has cleared, the missions whose clear he has claimed and the areas where he
// has checked in) and the server's clock; for a search on offer for a time only, when that time began for him, at
// the login at which it stood on offer or at his first start of it; and for a search whose clears a limited mission
// counts, the mission's tries left today.
#pragma once

namespace tw {
struct SearchRow;
}  // namespace tw

namespace tw::Server {

struct Call;

/// At a login past the tutorial, begins the time of each search on offer for a time only that stands on offer to the
/// lord now and whose time has not yet begun, as his town lists it when it opens after the login.
void NoteSearchesOffered(Call& call);

/// Refuses a start of a search that the lord's device would not offer him now (SEARCH_AREA_NOT_EXIST): one not shown
/// at all, outside its period, daily window or days, one whose searches, missions or areas are not yet behind him,
/// or one whose time on offer has run out. The first start of a search on offer for a time only begins that time,
/// when no login has. Refuses one whose clears a limited mission counts, when the mission has no tries left today
/// (CHALLENG_NUM_SHORTAGE).
void RefuseClosedSearch(Call& call, const SearchRow& row);

/// The limited mission whose tries limit the lord's clears of the search, the one with the most tries when several
/// do, as the device chooses it among those it has started; 0 for none.
int LimitingMissionOf(Call& call, int searchId);

}  // namespace tw::Server
