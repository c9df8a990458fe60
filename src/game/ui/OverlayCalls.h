// The shared dimmer, busy sign and error window as screens call them. Each call does nothing while the common scene is
// not loaded, as in a test of a single screen.
#pragma once

#include "game/core/clsCommonDefine.h"

namespace tw::overlay {

void Dim(clsCommonDefine::eLayer layer);
void Undim();
void ShowBusy(bool shown);

}  // namespace tw::overlay
