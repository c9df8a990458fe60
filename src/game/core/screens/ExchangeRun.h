// The battle-point exchange as the screens below the exchanges see it.
#pragma once

#include <functional>
#include <memory>

#include "engine/Ref.h"

namespace tw {

class Label;
class SceneObject;

/// A run of an exchange window over the screen that started it: the cover comes, the screen's object hides, the
/// window opens, and when the player leaves the screen comes back. The gear enhancement and the commander sale, which
/// stand below the exchanges, take a run of the battle-point exchange from PointExchange().
class ExchangeRun {
public:
    enum class eAnswer { eNone, eBack, eClose };

    virtual ~ExchangeRun() = default;

    /// Starts without the first confirmation. `label` shows the battle points and is refreshed on the way back;
    /// `returnBack` runs when the player comes back, before the cover lifts.
    virtual void OpenNoConfirm(Ref<SceneObject> editObject, Ref<Label> label, std::function<void()> returnBack,
                               bool returnBackLoadAnim) = 0;
    /// Once a frame while the caller waits.
    virtual void UpdateMain() = 0;
    virtual bool IsEnd() const = 0;
    /// eClose: the player left for the town. Not cleared by reading.
    virtual eAnswer GetAnswer() const = 0;

    /// A new run of the battle-point exchange; empty while its window is not in the scene.
    static std::unique_ptr<ExchangeRun> PointExchange() { return MakePointExchange ? MakePointExchange() : nullptr; }
    /// Set by the battle-point exchange's window while it lives.
    static inline std::function<std::unique_ptr<ExchangeRun>()> MakePointExchange;
};

}  // namespace tw
