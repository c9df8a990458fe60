// The base of every step of the battle screen: a unit walking, an attack, a dialogue, a fade, a command. The controller
// runs a step once a frame from its queue until it reports that it has finished; see StepQueue for the timing.
#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "game/battle/flow/BattleModes.h"

namespace tw {

class BattleMainManager;

class ProcessBase {
public:
    /// Takes the battle controller as its own when no step has one yet.
    ProcessBase();
    virtual ~ProcessBase() = default;
    ProcessBase(const ProcessBase&) = delete;
    ProcessBase& operator=(const ProcessBase&) = delete;

    /// The class's name without its prefix, for diagnostics ("MoveUnit" for PROC_MoveUnit).
    virtual std::string ToString() const;
    /// The command state that the controller is put in while this step is the current main step; None leaves it.
    virtual BattleState state() const { return BattleState::None; }
    /// Not yet started and not finished.
    virtual bool reserved() const { return !m_init && !isFinished(); }
    /// A step that does all its work in Init is finished after its first run.
    virtual bool isFinished() const { return m_init; }

    int turn() const { return m_turn; }
    void turn(int turn) { m_turn = turn; }
    bool aborted() const { return m_aborted; }
    void aborted(bool aborted) { m_aborted = aborted; }
    /// The united-siege history that the step plays; 0 otherwise.
    int historyId() const { return m_historyId; }
    void historyId(int id) { m_historyId = id; }

    /// Init on the first call, then ExecLocal on every call.
    void Exec();
    virtual void Clear() {}
    virtual void Back() {}
    /// Marks the step aborted and takes the command displays off the board. Safe before Init and after the finish.
    virtual void Abort();
    virtual void Settle() {}

    /// Steps reach the controller through this. It reads as empty once the controller is destroyed, and the next step
    /// made takes the new one.
    static inline Ref<BattleMainManager> s_battleMgr;

protected:
    virtual void Init() {}
    virtual void ExecLocal() {}

    bool m_init = false;

private:
    int m_turn = 0;
    bool m_aborted = false;
    int m_historyId = 0;
};

using ProcessPtr = std::shared_ptr<ProcessBase>;

}  // namespace tw
