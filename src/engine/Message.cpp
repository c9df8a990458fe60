/*
 * Fits a sent object or component to the Ref a handler's parameter asks for, and sends a Handler's
 * message to its receiver.
 */
#include "engine/Message.h"

#include "engine/Component.h"

namespace tw {

bool MessageArgument::AimRef(RefBase& ref, const LinkInfo& link) const {
    const auto* sent = std::any_cast<Ref<Entity>>(&m_value);
    if (!sent) return false;
    // An empty or dead reference suits every Ref parameter, which then stays empty.
    if (!*sent) return true;

    const Entity* target = sent->Get();
    if (!link.accepts(*target)) {
        const Ref<Component> component = sent->As<Component>();
        target = (component ? component->Object() : sent->As<SceneObject>().Get())->FindComponent(link);
    }
    ref.Aim(target);
    return target;
}

void Handler::operator()(const MessageArgument& argument) const {
    // A handler may rewire the very field that calls it.
    if (*this) receiver->SendMessage(std::string(name), argument);
}

}  // namespace tw
