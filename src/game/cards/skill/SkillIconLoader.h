#pragma once

#include <memory>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class Atlas;

/// Loads the skill icon atlas for a screen outside battle. The load starts on the first update and goes on by itself;
/// callers poll IsLoadComplete each frame. Without the atlas's bundle row it asks again every frame and never
/// completes, so a screen that leaves should wait only while IsLoadPending.
class SkillIconLoader : public Component {
    COMPONENT(SkillIconLoader, Component);

public:
    enum class State { LoadStart, LoadSync, LoadComplete };

    static constexpr const char* kAtlasFile = "SkillIcon/SkillIcon";
    static constexpr float kAtlasSize = 512;

    /// Asks the asset maker for the atlas of the bundle row; no ticket when the table lacks the row.
    static AssetTicket Request();

    /// Asks for the atlas again at the next update.
    void LoadStart() { m_eState = State::LoadStart; }
    bool IsLoadComplete() const { return m_eState == State::LoadComplete; }
    /// A request is on its way.
    bool IsLoadPending() const { return m_eState == State::LoadSync; }
    State GetState() const { return m_eState; }
    const std::shared_ptr<Atlas>& GetAtlas() const { return m_AtlasSkillIcon; }
    /// Releases a held atlas; nothing without one, even while a load is on its way. The state stays.
    void Destroy();

protected:
    void Update() override;

private:
    State m_eState = State::LoadStart;
    AssetTicket m_SkillIconHandle = kNoTicket;
    std::shared_ptr<Atlas> m_AtlasSkillIcon;
};

ENUM_NAMES(SkillIconLoader::State, LoadStart, LoadSync, LoadComplete);

}  // namespace tw
