// The cut-in of a skill over the field: a dark band fades in, the commander's plate slides in and, for a full
// presentation, a gold emblem and a light turn behind it while the skill's name is shown. It counts frames: 60 from
// Play. The battle keeps one; the skill step ends it with Settle when the skill is over or cut short.
#pragma once

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class Sprite;
class TweenAlpha;
struct ABVersionRow;

class BattleSkillEffectController : public Component {
    COMPONENT(BattleSkillEffectController, Component);

public:
    enum class eState { Init = 0, Run = 1 };
    static constexpr int kLayerGroup = 107;
    static constexpr int kImageGroup = 108;
    static constexpr const char* EMBLEM_ATLAS = "Texture/Battle/battle_skill_01";
    static constexpr const char* LIGHT_ATLAS = "Texture/Battle/battle_skill_02";

    static inline Ref<BattleSkillEffectController> Instance;

    /// Starts a cut-in; `dispEffect` adds the emblem, the light and the skill's name. Pictures still held from an
    /// earlier cut-in are used again.
    void Play(bool dispEffect);
    /// Ends the cut-in at once, whatever it is doing, and frees its pictures.
    void Settle();
    /// Puts the user's own picture, the first of the bundle of `record`, on the cut-in's plate once it has come
    /// (higher when the cut-in names no skill). Without a record, or while the picture has not come, the cut-in
    /// plays without it: nothing waits for it.
    void SetLargeImage(const ABVersionRow* record, bool dispEffect);
    bool HasLargeImage() const;

    eState state() const { return m_State; }
    int count() const { return m_Cnt; }
    bool updating() const { return m_bUpdate; }
    bool loading() const { return m_loadEmblem || m_loadLight; }
    AssetTicket emblemTicket() const { return m_emblemHandle; }
    AssetTicket lightTicket() const { return m_lightHandle; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateLoad();
    void UpdateTimeline();
    void HideSkillString();
    void SetLightTween(bool on);
    void ReleasePictures();
    void ReleaseLargeImage();

    eState m_State = eState::Init;
    Ref<SceneObject> m_BG;
    Ref<SceneObject> m_LargeImage;
    Ref<SceneObject> m_BGEmblem;
    Ref<SceneObject> m_BGLight;
    Ref<Sprite> m_EmblemSprite;
    Ref<Sprite> m_LightSprite;
    /// The user's picture, its ticket and its name in its atlas.
    Ref<Sprite> m_LargeIcon;
    AssetTicket m_largeHandle = kNoTicket;
    std::string m_largeName;
    bool m_bUpdate = false;
    int m_Cnt = 0;
    AssetTicket m_emblemHandle = kNoTicket;
    AssetTicket m_lightHandle = kNoTicket;
    bool m_loadEmblem = false;
    bool m_loadLight = false;
    bool m_dispEffect = false;
};

}  // namespace tw
