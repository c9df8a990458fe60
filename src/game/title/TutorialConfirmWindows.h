#pragma once

#include <memory>

#include "engine/Math.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/ABVersionParam.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class CheckBox;
class Sprite;

/// A window that explains a feature once with a large picture from the bundle table: it loads its picture over a few
/// frames, shows it and reports the button pressed. The screens that open it decide when and what an answer does.
class TutorialPictureWindow : public CommonWindowController {
    COMPONENT(TutorialPictureWindow, CommonWindowController);

public:
    enum class eLoadState { eNone, eLoading, eDone };

    /// Asks for the picture, once; a bundle that the table lacks is never asked for.
    void LoadRequest();
    /// Each frame while loading: installs the picture once it has arrived.
    void LoadingUpdate();
    bool IsLoaded() const { return m_LoadState == eLoadState::eDone; }
    bool IsLoading() const { return m_LoadState == eLoadState::eLoading; }

protected:
    /// The picture's row in the bundle table and its size in units.
    virtual ABVersionParam::eID PictureID() const = 0;
    virtual Vector2 PictureSize() const = 0;
    void OnDestroy() override;

    Ref<Sprite> m_Sprite;

private:
    eLoadState m_LoadState = eLoadState::eNone;
    AssetTicket m_AtlasHandle = kNoTicket;
    ABVersionParam::Ptr m_LoadABVersionParam;
};

/// The tip on gold, which the present and treasure boxes show after gold came out of them, with the offer to go where
/// gold is spent and a box to never show it again.
class GoldTutorialConfirmWindow : public TutorialPictureWindow {
    COMPONENT(GoldTutorialConfirmWindow, TutorialPictureWindow);

public:
    enum class eAnswerState { eNone, eYes, eNo, eClose };
    static constexpr Vector2 SPRITE_SIZE_BG{400, 300};

    static inline Ref<GoldTutorialConfirmWindow> Instance;

    /// The button pressed, while the window is open; reading it does not clear it.
    eAnswerState GetAnswerState() const {
        return m_WindowState == eWindowState::eOpen ? m_AnswerState : eAnswerState::eNone;
    }
    bool IsCheckedNeverAskAgain() const;

    void OnButtonYes() { Answer(eAnswerState::eYes); }
    void OnButtonNo() { Answer(eAnswerState::eNo); }
    void OnButtonBack() { Answer(eAnswerState::eClose); }

protected:
    void Awake() override;
    ABVersionParam::eID PictureID() const override { return ABVersionParam::eABVersion_Tips_000; }
    Vector2 PictureSize() const override { return SPRITE_SIZE_BG; }
    void BeforeOpen() override;
    void BeforeClose() override { m_AnswerState = eAnswerState::eNone; }
    void JustClose() override;

private:
    void Answer(eAnswerState answer);

    eAnswerState m_AnswerState = eAnswerState::eNone;
    Ref<CheckBox> m_CheckBox;
    Ref<SceneObject> m_TouchBlocker;
};

/// The gacha's tip, which the town shows once after the second castle level's mission; it has a single button.
class TutorialClearConfirmWindow : public TutorialPictureWindow {
    COMPONENT(TutorialClearConfirmWindow, TutorialPictureWindow);

public:
    enum class eAnswerState { eNone, eYes, eClose };
    static constexpr Vector2 SPRITE_SIZE_BG{740, 420};

    /// The button pressed, in any state; reading it does not clear it.
    eAnswerState GetAnswerState() const { return m_AnswerState; }

    void OnButtonYes();

protected:
    ABVersionParam::eID PictureID() const override { return ABVersionParam::eABVersion_Info_000; }
    Vector2 PictureSize() const override { return SPRITE_SIZE_BG; }
    void BeforeOpen() override { m_AnswerState = eAnswerState::eNone; }
    void BeforeClose() override { m_AnswerState = eAnswerState::eNone; }

private:
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

}  // namespace tw
