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
    /// `Wait` is queued, `Load` waits for its bundle, `End` is instantiated, or failed to be and shows nothing.
    enum class eLoadState { Invalid = -1, Wait, Load, End };

    /// A bundle that failed is asked for again after this long, in real seconds, while other effects pass it.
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
    /// At once, whether the effect exists, failed, or is still loading; a loading one then never appears.
    void Delete(AssetTicket ticket);
    void Activate(AssetTicket ticket);
    void Deactivate(AssetTicket ticket);

    /// True while it loads, and afterwards for as long as it has an effect component.
    bool IsContain(AssetTicket ticket) const;
    /// False while it loads; true once it failed to appear.
    bool IsEffEnd(AssetTicket ticket) const;
    float GetRatio(AssetTicket ticket) const;

    size_t TicketCount() const { return mDicEffectData.size(); }
    size_t QueuedCount() const { return mLoadTicket.size(); }
    bool IsTemplateLoaded(const std::string& effectName) const { return mDicRefLoadData.contains(effectName); }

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

        std::string mAssetPath;
        eLoadState mState = eLoadState::Wait;
        Ref<SceneObject> mObj;
        Ref<EffectBase> mEff;
    };

    /// A template that failed its check is kept as null, so that it is not fetched again, and shows nothing.
    struct clsRefEffect {
        int mRefNum = 0;
        std::shared_ptr<Template> mObj;
    };

    /// The bundle of one name. After an error it is asked for again once `retryAt` has passed.
    struct Download {
        AssetTicket mAssetHandle = kNoTicket;
        float retryAt = 0;
    };

    void SetEffect(clsEffectData& data);
    void Place(const clsEffectData& data) const;
    /// Whether the ticket is done with the queue.
    bool WorkQueued(clsEffectData& data);
    void Request(const clsEffectData& data, Download& download);
    void DropUnwanted();
    void Arrive(const std::string& name, Download& download);
    static std::shared_ptr<Template> Checked(const std::string& name, std::shared_ptr<Template> source);
    void Release(const std::string& name, eType type);
    bool IsDue(const clsEffectData& data) const;

    AssetTicket mTicketNum = 0;
    std::map<AssetTicket, clsEffectData> mDicEffectData;
    std::map<std::string, clsRefEffect> mDicRefLoadData;
    /// The tickets that wait for their template, oldest first.
    std::deque<AssetTicket> mLoadTicket;
    std::map<std::string, Download> mDicLoadReq;
    Ref<Component> m_battle;
};

}  // namespace tw
