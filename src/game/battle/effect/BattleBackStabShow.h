// An ambusher's strike from behind as the attack step shows it: the back stab on each target, which deals that
// target's hits with their numbers, the flash over the field and the two sounds of the blow. The step keeps one while
// it waits and lets it go when the wait is over or skipped.
#pragma once

#include <map>
#include <vector>

#include "engine/Ref.h"

namespace tw {

class AudioSource;
class BattleUnit;

class BattleBackStabShow {
public:
    /// The flash comes this long after the stab starts, the sounds after this long.
    static constexpr float kFlashDelay = 1.25f, kSoundAt = 1.2f;

    BattleBackStabShow() = default;
    BattleBackStabShow(const BattleBackStabShow&) = delete;
    BattleBackStabShow& operator=(const BattleBackStabShow&) = delete;
    ~BattleBackStabShow() { Stop(); }

    /// Starts a back stab on each target, with the hits that `damage` holds for it by its unique id.
    void Start(BattleUnit& attacker, const std::vector<BattleUnit*>& targets,
               const std::map<int, std::vector<int>>& damage);
    /// `seconds` into the wait.
    void Update(float seconds);
    /// Deals at once every hit still due, and takes the stabs off.
    void Skip();
    /// Ends the flash and the sounds, and the stabs that still play.
    void Stop();
    const std::vector<int>& effects() const { return m_effects; }

private:
    std::vector<int> m_effects;
    int m_flash = 0;
    bool m_sounded = false;
    std::vector<Ref<AudioSource>> m_sounds;
};

}  // namespace tw
