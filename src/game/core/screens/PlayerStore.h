#pragma once

namespace tw {

/// What the frame, the sound and the game master need of the player's data and its save, which live above the core.
/// The data layer registers the one implementation in Instance as the program starts.
class PlayerStore {
public:
    static inline PlayerStore* Instance = nullptr;

    virtual ~PlayerStore() = default;

    /// Creates the data managers, loads the local save and the battle entry that it holds.
    virtual void Create() = 0;
    /// Writes the local save.
    virtual void Save() = 0;

    /// Takes back the local notifications set for the time the game is away.
    virtual void ClearNotifications() = 0;
    /// Sets them anew from the player's data, as the game goes away.
    virtual void ScheduleNotifications() = 0;

    virtual int TutorialStep() const = 0;
    /// On a return to the title: the raid table is not to be reopened.
    virtual void ForgetRaidJump() = 0;
    /// On a return to the title after the tutorial's first battle: forgets the battle in progress and saves.
    virtual void ForgetBattleEntry() = 0;

    virtual bool IsBgmOn() const = 0;
    virtual bool IsSeOn() const = 0;
    /// The downloaded assets are kept within the disk's limit from now on.
    virtual void LimitCache() = 0;
};

}  // namespace tw
