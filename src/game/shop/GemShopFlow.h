#pragma once

#include <functional>

#include "engine/Ref.h"

namespace tw {

class Label;
class SceneObject;

/// Takes the player from a screen to the gem menu and back: the question whether to go (only after a shortage), the
/// age question until it has been answered, the loading cover, the packs, the menu, and the way back with the
/// screen's gem count refreshed. The owner keeps one, starts it for every shortage, runs UpdateMain each frame and
/// carries on once IsEnd.
class GemShopFlow {
public:
    enum class eState {
        eNone,
        eShortRyo,
        eConfirmAdult,
        eWaitLoadAnimForRyoShop,
        eWaitShopGetList,
        eRyoShop,
        eWaitLoadAnimCloseForRyoShopReturn,
        eWaitLoadAnimOpenForRyoShopReturn,
        eEnd
    };

    /// After a shortage: asks whether to go to the shop. `cbb` keeps the owner's dimmer up while the cover comes.
    /// `returnBack` runs on the way back from the shop, under the cover; not after a no.
    void Open(Ref<SceneObject> editObject, Ref<Label> label, bool cbb, std::function<void()> returnBack = {});
    /// From a gem button: straight to the age question or the shop. `returnBack` runs on the way back.
    void OpenNoConfirm(Ref<SceneObject> editObject, Ref<Label> label, std::function<void()> returnBack, bool cbb);
    void UpdateMain();
    /// The owner's screen is taken by another mode: the flow's questions and the gem menu close at once, the owner's
    /// screen comes back from behind the menu, and the flow stands where it began. The cover is the next mode's.
    void EndAtOnce();
    bool IsEnd() const { return m_State == eState::eEnd; }
    eState GetState() const { return m_State; }

private:
    void GoToShop();
    void AskAge();
    void UpdateShortRyo();
    void UpdateConfirmAdult();
    void UpdateWaitShopGetList();
    void UpdateComeBack();
    void ShowGems();

    eState m_State = eState::eNone;
    Ref<SceneObject> m_EditObject;
    Ref<Label> m_Label;
    bool m_bNeedlessCBBC = false;
    std::function<void()> m_returnBackCallback;
};

}  // namespace tw
