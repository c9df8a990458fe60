#pragma once

#include "engine/Ref.h"
#include "game/castle/hub/SceneLoadRetry.h"
#include "game/core/modes/clsAddSceneManage.h"

namespace tw {

class SubSceneScreen;

/// One slot of the castle: it loads the additive scene of one feature screen on the first visit, brings the icon
/// atlases that the screen needs, sets the screen up and runs it, and copies its answer for the hub. Leaving hides
/// the screen and keeps its scene; DestructForReturnTitle destroys the screen, and the next visit loads it again.
///
/// The members of the family differ only in their scene, in how that scene loads, in the icons they bring and, for
/// the profile, in having no icon step at all.
class AddCastleSceneManager : public clsAddSceneManage {
public:
    enum class eState { LoadTexture = 0, InitMain = 1, Main = 2 };
    /// Asynchronous loads show the busy indicator while the scene comes; synchronous ones show nothing.
    enum class eLoad { eAsync, eSync };
    enum class eIcons { eNone, eSmall, eSmallAndGear };

    struct Kind {
        const char* sceneName;
        eLoad load;
        eIcons icons;
        /// The profile's adder has no icon step: every visit starts at its set-up.
        bool bNoIconStep = false;
    };

    explicit AddCastleSceneManager(const Kind& kind) : m_Kind(kind) {}

    void ManageInit() override { Initialize(); }
    void ManageUpdate() override { UpdateManage(); }
    void ManageDelete() override { Deleted(); }
    /// The castle's manager matches scene names for its slots itself.
    bool CheckSceneName(const std::string&) override { return false; }

    /// Only while the screen runs, and as the screen says.
    bool IsReturnTitleEnable() const override;
    void DestructForReturnTitle() override;
    void EndScreen() override { EndOpenScreen(Screen().Get()); }

    const char* SceneName() const { return m_Kind.sceneName; }
    eState GetState() const { return mState; }
    /// The screen that this slot runs; empty before its scene is there.
    Ref<SubSceneScreen> Screen() const;

private:
    void Initialize();
    void UpdateManage();
    void Deleted();
    void UpdateLoadTexture();
    /// Asks for the icon atlases the screen needs; true when one of the requests started a load.
    bool RequestIcons();
    bool IsIconsLoaded() const;

    Kind m_Kind;
    eState mState = eState::LoadTexture;
    SceneLoadRetry mLoadOperation;
};

}  // namespace tw
