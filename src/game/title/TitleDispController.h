#pragma once

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class Label;
class Sprite;

/// The title screen: the title picture, the first-select buttons, the tap prompt and the version. Its answer is read
/// once by GetAnswer.
class TitleDispController : public Component {
    COMPONENT(TitleDispController, Component);

public:
    enum class eLoadState { eNone, eLoading, eDone };
    enum class eDispState { eIdle, eFirstSelect, eFirstSelectForApplying, eLoading, eTap };
    enum class eAnswer { eNone, eNew, eTransfer, eTapped, eEnd };

    /// The title picture's size in units.
    static constexpr Vector2 SPRITE_SIZE_BG{1024, 576};
    static constexpr const char* TITLE_BUNDLE = "Title/title_000";
    static constexpr const char* TITLE_SPRITE = "title_000";

    /// Idle, with the buttons, labels and touch area hidden.
    void Setup();
    /// Asks for the title picture of this bundle version.
    void LoadTitle(int abversion);
    /// Shows the picture once it has arrived.
    void LoadingUpdate();
    bool IsTitleLoaded() const { return m_LoadState == eLoadState::eDone; }
    void ReleaseTexture();
    void SetDispState(eDispState state);
    eDispState GetDispState() const { return m_DispState; }
    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void UpdateVersionText();

    void OnClickDisplay();
    /// "ButtonNew" and "ButtonTransfer"; other names change nothing.
    void OnButtonNew();
    void OnButtonTransfer();

private:
    eLoadState m_LoadState = eLoadState::eNone;
    eDispState m_DispState = eDispState::eIdle;
    eAnswer m_Answer = eAnswer::eNone;
    Ref<Sprite> m_SpriteTitle;
    Ref<Label> m_LabelTap;
    Ref<Label> m_LabelVersion;
    Ref<SceneObject> m_TouchSencer;
    Ref<SceneObject> m_FirstSelectButton;
    Ref<SceneObject> m_TransferButton;
    AssetTicket m_TitleAtlasHandle = kNoTicket;
};

ENUM_NAMES(TitleDispController::eDispState, eIdle, eFirstSelect, eFirstSelectForApplying, eLoading, eTap);

}  // namespace tw
