// A fallen unit's treasure: the box that appears where it fell, opens and shines, and the announcement over the whole
// screen of what was in it. The drop step makes both, starts the announcement once the box has opened and its pictures
// have come, and credits the counters itself.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class Label;
class MeshRenderer;
class Panel;
class Sprite;
class Template;
class Texture;

class BattleTreasureEffect : public AnimEffectBase {
    COMPONENT(BattleTreasureEffect, AnimEffectBase);

public:
    enum class eType { Normal = 0, US_UnOpen = 1, US_Open = 2 };
    static constexpr int kLidGroup = 1;

    /// Places the box at the world point `pos`; a united siege's box wears `tex`, and from `index` 3 it also flashes.
    void SetPos(Vector3 pos, float zoom_scale, eType type, const std::shared_ptr<Texture>& tex, int index);
    void Activate() override;
    void Deactivate() override;

    float count() const { return m_StateCnt; }
    /// The frame at which a box of this kind asks to be removed.
    static float EndCount(eType type);

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateNormal();
    bool UpdateSiege();
    void SetLightColor(float alpha);
    /// Plays the sound once, the first time it is due.
    bool PlayOnce(int index, float at, int se);

    std::array<Ref<SceneObject>, 2> m_Box;
    Ref<SceneObject> m_lid;
    /// The shafts of light of the plain box, which fade in and drift once it has opened.
    std::vector<Ref<MeshRenderer>> m_BoxMeshRenderer;
    std::vector<Ref<MeshRenderer>> m_BoxUSMeshRenderer;
    std::vector<Ref<Sprite>> m_kageMeshRenderer;
    Ref<Sprite> m_circleSprite;
    Ref<Sprite> m_SaturatedSprite;
    float m_scale = 1;
    float m_StateCnt = 0;
    std::array<bool, 3> m_eventFlag{};
    eType m_type = eType::Normal;
    AssetTicket m_circleHandle = kNoTicket;
    AssetTicket m_saturatedHandle = kNoTicket;
    bool m_loadCircle = false;
    bool m_loadSaturated = false;
};

class BattleGetTreasureEffect : public AnimEffectBase {
    COMPONENT(BattleGetTreasureEffect, AnimEffectBase);

public:
    enum class eState { Init = 0, Show = 1 };
    enum class eTreasureType { Zeni = 0, Kome = 1, Card = 2, Gear = 3 };
    static constexpr Vector2 MESSAGE_POS{0, 144};
    static constexpr Vector2 MESSAGE_SCALE{32, 32};
    static constexpr Vector2 INCREASE_POS{0, -136};
    static constexpr Vector2 INCREASE_SCALE{36, 36};
    static constexpr Color MESSAGE_COLOR{1, 0.96862745f, 0.29411766f, 1};
    static constexpr Color MESSAGE_SHADOWCOLOR{1, 1, 0.047058824f, 0.3254902f};
    static constexpr Color INCREASE_COLOR{0.1764706f, 1, 0.16078432f, 1};

    /// The kind of treasure and its amount.
    void SetParams(eTreasureType type, long long value);
    bool startAct() const { return m_startAct; }
    void startAct(bool start) { m_startAct = start; }
    /// Whether every picture has come, so that the show can begin.
    bool isStartProc() const { return !m_loadLight; }
    void Deactivate() override;

    eState state() const { return m_State; }
    const Ref<Label>& messageLabel() const { return m_MessageLabel; }
    const Ref<Label>& increaseLabel() const { return m_IncreaseLabel; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateLoad();
    void UpdateShow();
    Ref<Label> MakeLabel(Vector2 pos, Vector2 scale, Color color);
    void Release();

    eState m_State = eState::Init;
    Ref<Sprite> m_circleSprite;
    Ref<Sprite> m_lightSprite;
    Ref<Sprite> m_SaturatedSprite;
    Ref<Sprite> m_TreasureSprite;
    Ref<SceneObject> m_root;
    std::shared_ptr<Template> m_labelTemplate;
    Ref<Panel> m_RootPanel;
    Ref<Label> m_MessageLabel;
    Ref<Label> m_IncreaseLabel;
    float m_StateCnt = 0;
    std::string m_itemName;
    AssetTicket m_circleHandle = kNoTicket;
    AssetTicket m_itemHandle = kNoTicket;
    AssetTicket m_lightHandle = kNoTicket;
    AssetTicket m_saturatedHandle = kNoTicket;
    bool m_loadCircle = false;
    bool m_loadItem = false;
    bool m_loadLight = false;
    bool m_loadSaturated = false;
    std::array<bool, 3> m_eventFlag{};
    float m_magni = 1;
    bool m_startAct = false;
    /// The kind was one of the four; another shows nothing.
    bool m_known = false;
};

}  // namespace tw
