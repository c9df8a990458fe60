#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "game/shop/GemShopFlow.h"

namespace tw {

class ScreenModal;
class SceneObject;
struct RDHPlayerIncrease_Commander_Capacity;

/// Buying room for more commanders with gems, from a card screen: the limit is told when it is reached, the price is
/// asked, and when the gems fall short the gem shop opens and the offer comes again afterwards. The screen starts it
/// from its button in its home state, calls Update every frame until it answers true, and is then back home; `bought`
/// runs after a purchase, for the screen to lay its list out for the new room.
class CommanderRoomPurchase {
public:
    void Start(ScreenModal& modal, Ref<SceneObject> screen, std::function<void()> bought);
    /// One frame of the flow; true once it has ended.
    bool Update();

    /// True when the lord has bought all the room there is to buy.
    static bool IsAtLimit();
    /// The question before a purchase, with today's price and step and the room the lord has now.
    static std::string OfferText();
    /// Takes a purchase's reply into the session: the next terms from any reply the server gave, and the room and the
    /// gems from a success. True after a success.
    static bool TakeReply(const RDHPlayerIncrease_Commander_Capacity& reply);

private:
    enum class eStep { eNone, eLimit, eConfirm, eWait, eShop, eDone };

    void Ask();
    void Kick();

    ScreenModal* m_Modal = nullptr;
    Ref<SceneObject> m_Screen;
    std::function<void()> m_Bought;
    GemShopFlow m_GemShopFlow;
    eStep m_Step = eStep::eNone;
};

}  // namespace tw
