#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class Sprite;

/// One missile over the battle board: an arrow or a knife in its arc, or a shell straight from the muzzle. It
/// waits out its delay unseen, flies nose first from its start to its aim, bursts there and is gone; a step that
/// waits for its landing waits for the shot's object to go.
class BattleShot : public Component {
    COMPONENT(BattleShot, Component);

public:
    struct Flight {
        std::string sprite;
        /// In the board's local space, depth included.
        Vector3 from{0}, to{0};
        /// How high the arc rises over the straight line, in the board's units; 0 flies straight.
        float arc = 0;
        float seconds = 0.5f;
        float delay = 0;
        /// A muzzle's flash at the start, and a burst where the shot lands.
        bool flash = false, burst = true;
    };

    /// Fires a shot under `parent`; its object lasts until the shot has landed.
    static Ref<BattleShot> Fire(const Ref<SceneObject>& parent, const Flight& flight);
    /// A short flash of a picture of the hits' atlas at a place, growing a little as it fades.
    static void Flash(const Ref<SceneObject>& parent, const std::string& sprite, Vector3 at, float size, float seconds,
                      float delay = 0, const char* name = "Flash");
    /// The atlas of the hits' pictures.
    static const char* AtlasName() { return "BattleHits"; }

    /// Where the shot stands at a share of its flight, and its heading there in degrees.
    Vector3 PositionAt(float share) const;
    float HeadingAt(float share) const;

protected:
    void Update() override;

private:
    Flight m_flight;
    Ref<Sprite> m_sprite;
    float m_delay = 0, m_flown = 0;
};

/// A short-lived picture over the board that grows and fades: a burst, a flash, a puff of smoke.
class BattleFlash : public Component {
    COMPONENT(BattleFlash, Component);

public:
    float seconds = 0.3f, delay = 0, grow = 0.4f;
    Vector3 size{1};

protected:
    void Update() override;

private:
    float m_age = 0;
};

}  // namespace tw
