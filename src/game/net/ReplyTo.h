#pragma once

#include "engine/Ref.h"

namespace tw {

/// The handler of a request's reply that reaches `handler` of `owner` only while the owner lives: a reply may come
/// after its screen has closed.
template <class Owner, class Reply>
auto ReplyTo(Owner* owner, void (Owner::*handler)(const Reply&)) {
    return [self = Ref<Owner>(owner), handler](Reply& reply) {
        if (self) (self.Get()->*handler)(reply);
    };
}

}  // namespace tw
