#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/core/assets/AssetTicket.h"
#include "game/core/clsCommonDefine.h"
#include "game/effects/runtime/EffectBase.h"

namespace tw {

class Template;

/// Makes effects by name from their bundles, "Effect/<name>". The caller gets a ticket at once, and the effect appears
/// when its template has been downloaded. A ticket that is not registered is harmless everywhere.
class EffectManagerEx : public Component {
    COMPONENT(EffectManagerEx, Component);

public:
    /// `Particles` lets the template go with its last instance; `Undead` keeps it.
    enum class eType { Particles, Undead };
    enum class eLoadState { Wait, End };

    /// A bundle that failed is asked for again after this long, while other effects pass it.
    static constexpr float kRetrySeconds = 2;

    static inline Ref<EffectManagerEx> Instance;

    /// If the template is loaded, the effect exists when this returns. Outside a battle, a scene object as the first
    /// parameter becomes its parent, and `pos` is then ignored. `autoKill` deletes an auto-played effect at its end.
    AssetTicket Create(const std::string& effectName, int version, clsCommonDefine::eLayer layer, eType type,
                       Vector3 pos, bool autoPlay, bool autoKill, EffectParams objs = {});
    AssetTicket Create(const std::string& effectName, int version, clsCommonDefine::eLayer layer, eType type,
                       Vector3 pos, EffectParams objs = {});

    /// Whether the effect has been instantiated.
    bool Sync(AssetTicket ticket) const;
    Ref<SceneObject> GetEffect(AssetTicket ticket) const;
    /// A ticket whose effect does not exist yet goes in the next update, and its effect never appears.
    void Delete(AssetTicket ticket);
    void Activate(AssetTicket ticket);
    void Deactivate(AssetTicket ticket);

    /// True while it loads, and afterwards for as long as it has an effect component.
    bool IsContain(AssetTicket ticket) const;
    /// False while it loads.
    bool IsEffEnd(AssetTicket ticket) const;
    float GetRatio(AssetTicket ticket) const;

    size_t TicketCount() const { return mDicEffectData.size(); }
    bool IsTemplateLoaded(const std::string& effectName) const { return mDicRefLoadData.contains(effectName); }

    /// While this component lives, a battle is running, and parameters never name a parent.
    void SetBattle(const Ref<Component>& battle) { m_battle = battle; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct clsEffectData {
        std::string mName;
        int mAssetVersion = 0;
        Vector3 mPosition;
        eType mType = eType::Particles;
        int mLayer = 0;
        bool m_autoPlay = false;
        bool m_autoKill = false;
        EffectParams m_params;

        eLoadState mState = eLoadState::Wait;
        bool m_forceKill = false;
        Ref<SceneObject> mObj;
        Ref<EffectBase> mEff;
    };

    struct clsRefEffect {
        int mRefNum = 0;
        std::shared_ptr<Template> mObj;
    };

    struct Download {
        std::string name;
        AssetTicket mAssetHandle;
    };

    Ref<EffectBase> EffectOf(AssetTicket ticket) const;
    void SetEffect(AssetTicket ticket);
    void Place(const clsEffectData& data) const;
    void WatchDownload();
    void Arrive(const std::string& name, const std::shared_ptr<Template>& source);
    void StartNextDownload();
    static bool IsDue(const clsEffectData& data);
    void Remove(AssetTicket ticket);

    AssetTicket mTicketNum = 0;
    std::map<AssetTicket, clsEffectData> mDicEffectData;
    std::map<std::string, clsRefEffect> mDicRefLoadData;
    /// The tickets that wait for their template, oldest first.
    std::deque<AssetTicket> mLoadTicket;
    std::optional<Download> m_download;
    std::map<std::string, float> m_retryTimes;
    Ref<Component> m_battle;
};

}  // namespace tw
