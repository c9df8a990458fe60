/*
 * Keeps one shared list of the card screens that exist and finds them by kind. The list holds
 * plain pointers and owns nothing, so the destructor takes each screen out before its pointer goes
 * stale. Registering twice or passing null changes nothing.
 */
#include "game/cards/UnitEditListHost.h"

#include <algorithm>

namespace tw {

UnitEditListHost::~UnitEditListHost() {
    Unregister(this);
}

std::vector<UnitEditListHost*>& UnitEditListHost::Hosts() {
    // Created at first use, so it is ready however early a screen registers.
    static std::vector<UnitEditListHost*> hosts;
    return hosts;
}

void UnitEditListHost::Register(UnitEditListHost* host) {
    if (host && std::ranges::find(Hosts(), host) == Hosts().end()) Hosts().push_back(host);
}

void UnitEditListHost::Unregister(UnitEditListHost* host) {
    std::erase(Hosts(), host);
}

UnitEditListHost* UnitEditListHost::Find(eScreen screen) {
    // With two screens of one kind, the one registered first is found.
    const auto found =
        std::ranges::find_if(Hosts(), [&](const UnitEditListHost* host) { return host->Screen() == screen; });
    return found == Hosts().end() ? nullptr : *found;
}

UnitEditListHost* UnitEditListHost::FindActive(eScreen screen) {
    UnitEditListHost* host = Find(screen);
    return host && host->IsScreenActive() ? host : nullptr;
}

UnitEditListHost::eEnpowerPage UnitEditListHost::EnpowerPage() {
    const UnitEditListHost* host = Find(eScreen::eCardEnpower);
    return host ? host->GetEnpowerPage() : eEnpowerPage::eNone;
}

}  // namespace tw
