#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

/// A window that only makes itself known.
class LoadingWindow : public CommonWindowController {
    COMPONENT(LoadingWindow, CommonWindowController);

public:
    static inline Ref<LoadingWindow> Instance;

protected:
    void Awake() override { Instance = this; }
};

}  // namespace tw
