#pragma once

#include <string>

namespace tw {

/// The base of every scene manager and sub-scene adder. The owner calls ManageInit once, ManageUpdate in every frame
/// and ManageDelete when it leaves; scenes are never unloaded, so a manager hides or tears down its screen instead.
///
/// A manager that is not yet constructed starts loading its scene in ManageInit. Until IsInitialized, ManageUpdate
/// repeats the initialisation; after it, it runs the screen and reports the next step through GetStateMoveNum.
class clsManageInheritance {
public:
    /// No step is asked for.
    static constexpr int NOT_STATE = -1;

    virtual ~clsManageInheritance() = default;

    virtual void ManageInit() = 0;
    virtual void ManageUpdate() = 0;
    virtual void ManageDelete() = 0;
    /// Whether the game started in this manager's scene, which the manager may then remember.
    virtual bool CheckSceneName(const std::string& name) = 0;

    // What the game master asks of the castle mode's manager around a return to the title; the other modes have
    // nothing to say.
    virtual bool IsReturnTitleEnable() const { return false; }
    virtual void PreProccessForceReturnTitle() {}
    virtual void DestructForReturnTitle() {}

    /// For a manager whose scene was there from the start.
    void SkipConstruct() { mConstructFlag = true; }
    void SetCallScean(std::string name) { mCallSceneStr = std::move(name); }
    int GetStateMoveNum() const { return mStateMoveNum; }
    bool IsInitialized() const { return mInitializeFlag; }
    bool IsConstructed() const { return mConstructFlag; }

protected:
    /// The scene has been asked for, or was there from the start.
    bool mConstructFlag = false;
    bool mInitializeFlag = false;
    int mStateMoveNum = NOT_STATE;
    /// The scene that the game started in, when it is this manager's; its first initialisation then loads no assets.
    std::string mCallSceneStr;
};

}  // namespace tw
