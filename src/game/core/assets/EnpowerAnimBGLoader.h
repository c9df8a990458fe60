#pragma once

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class Atlas;

/// Holds the background of the enhancement animation, the sprite "EnpowerAnimBG", while that is needed.
class EnpowerAnimBGLoader : public Component {
    COMPONENT(EnpowerAnimBGLoader, Component);

public:
    static inline Ref<EnpowerAnimBGLoader> Instance;

    void Load();
    /// Stays true after Release.
    bool IsEnd() const { return m_LoadingState == eLoadingState::End; }
    /// Null before Load and after Release.
    std::shared_ptr<Atlas> GetAtlas() const;
    void Release();

protected:
    void Start() override { Instance = this; }
    void Update() override;

private:
    enum class eLoadingState { None, Loading, End };

    eLoadingState m_LoadingState = eLoadingState::None;
    AssetTicket m_AtlasHandle = kNoTicket;
};

}  // namespace tw
