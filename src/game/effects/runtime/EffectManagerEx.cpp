/*
 * Turns effect names into objects in the scene and keeps one template per name for as long as
 * tickets use it. Create registers a record under a ticket and either instantiates at once from a
 * loaded template or queues the ticket. Update works the queue: it asks for bundles, polls them,
 * stores what arrives and lets SetEffect build the instance, then drops unwanted downloads and
 * deletes auto-killed effects that have ended. Records are keyed by ticket, while templates and
 * downloads are keyed by name, so tickets of one name share both. SetEffect takes a reference on
 * the template and Delete gives it back through Release.
 */
#include "game/effects/runtime/EffectManagerEx.h"

#include "base/Log.h"
#include "engine/Scenes.h"
#include "engine/assets/AssetBundle.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"

namespace tw {
namespace {

using eDownLoadState = CommonAssetBundle::eDownLoadState;

/// What the content check says of each component of a downloaded tree.
void CheckTree(const SceneObject& object, std::vector<std::string>& problems) {
    for (const auto& component : object.LiveComponents()) component->Validate(problems);
    // Depth first, so an object's own problems come before those of its children; Checked logs
    // just the first of the list.
    for (const auto& child : object.LiveChildren()) CheckTree(*child, problems);
}

}  // namespace

DEFINE_COMPONENT(EffectManagerEx) {}

void EffectManagerEx::Awake() {
    if (!Instance) Instance = this;
}

AssetTicket EffectManagerEx::Create(const std::string& effectName, int version, clsCommonDefine::eLayer layer,
                                    eType type, Vector3 pos, EffectParams objs) {
    // Neither played nor killed automatically: the caller has to call Activate, and later Delete.
    return Create(effectName, version, layer, type, pos, false, false, std::move(objs));
}

AssetTicket EffectManagerEx::Create(const std::string& effectName, int version, clsCommonDefine::eLayer layer,
                                    eType type, Vector3 pos, bool autoPlay, bool autoKill, EffectParams objs) {
    const AssetTicket ticket = NextTicket(mTicketNum, mDicEffectData);
    clsEffectData& data = mDicEffectData[ticket];
    data.mName = effectName;
    data.mPosition = pos;
    data.m_autoKill = autoKill;
    data.mType = type;
    data.mLayer = layer;
    data.mAssetVersion = version;
    data.m_params = std::move(objs);
    data.m_autoPlay = autoPlay;
    // The key alone counts, not the template behind it. A name whose template was rejected has a
    // null entry and goes to SetEffect too, which ends it without an object instead of downloading
    // again.
    if (mDicRefLoadData.contains(effectName)) {
        SetEffect(data);
    } else {
        data.mAssetPath = ABInfo::AddressOf(ABInfo::FLODER_EFFECT + effectName);
        mLoadTicket.push_back(ticket);
    }
    return ticket;
}

// Needs an entry for the name in mDicRefLoadData, which Create and WorkQueued check or Arrive
// makes. The reference is counted before anything can fail, because Delete releases one for each
// record in the End state.
void EffectManagerEx::SetEffect(clsEffectData& data) {
    clsRefEffect& loaded = mDicRefLoadData[data.mName];
    ++loaded.mRefNum;
    // A failed instance ends at once and shows nothing; Delete still gives its reference back.
    data.mState = eLoadState::End;
    data.mObj = loaded.mObj ? loaded.mObj->Instantiate(Object()) : nullptr;
    if (!data.mObj) return Log::Info("EffectManagerEx data.m_Obj = null");
    data.mObj->SetPosition(data.mPosition);
    data.mObj->SetRotation({});
    // Comes after SetPosition, since a parent found here replaces that position with its own
    // origin.
    Place(data);
    data.mEff = data.mObj->GetComponent<EffectBase>();
    if (!data.mEff) Log::Info("EffectManagerEx data.mEff = null");
    if (data.mEff && !data.m_params.empty()) data.mEff->SetParams(data.m_params);
    // Layers up to Edit leave the template's own layers as they are. Above it, inactive nodes
    // below the root still keep theirs.
    if (data.mLayer > clsCommonDefine::Edit) {
        data.mObj->SetLayer(data.mLayer);
        for (const Ref<SceneObject>& node : data.mObj->GetChildrenRecursive()) {
            if (node->IsActiveInTree()) node->SetLayer(data.mLayer);
        }
    }
    // Last, so that the effect starts with its parent, parameters and layer already in place.
    if (data.m_autoPlay && data.mEff) data.mEff->Activate();
}

void EffectManagerEx::Place(const clsEffectData& data) const {
    const auto parent =
        !m_battle && !data.m_params.empty() ? data.m_params.front().As<Ref<SceneObject>>() : std::nullopt;
    // Covers both a first parameter that yields no scene object and one that holds an empty
    // reference.
    if (!parent || !*parent) return;
    data.mObj->SetParent(*parent);
    data.mObj->SetLocalScale(Vector3(1));
    data.mObj->SetLocalPosition(Vector3(0));
}

void EffectManagerEx::Update() {
    // Each queued ticket is worked in turn, so that a bundle that keeps failing holds up no other name.
    for (size_t i = 0; i < mLoadTicket.size();) {
        clsEffectData* data = RecordOf(mDicEffectData, mLoadTicket[i]);
        if (!data || WorkQueued(*data)) {
            // The next ticket moves into this place, so i stays. With 4, 5, 6 queued and 5 done at
            // i = 1, the queue becomes 4, 6 and i = 1 is now 6.
            mLoadTicket.erase(mLoadTicket.begin() + static_cast<ptrdiff_t>(i));
        } else {
            ++i;
        }
    }

    DropUnwanted();

    // Collected first, because Delete erases from the map that this loop walks.
    std::vector<AssetTicket> due;
    for (const auto& [ticket, data] : mDicEffectData) {
        if (IsDue(data)) due.push_back(ticket);
    }
    for (const AssetTicket ticket : due) Delete(ticket);
}

// Both flags are needed: an autoKill effect created without autoPlay is never collected here, and
// neither is a record without an effect component. Their owner has to call Delete.
bool EffectManagerEx::IsDue(const clsEffectData& data) const {
    return data.mState == eLoadState::End && data.mEff && data.m_autoKill && data.m_autoPlay &&
           !data.mEff->IsActive() && !data.mEff->IsAlive();
}

bool EffectManagerEx::WorkQueued(clsEffectData& data) {
    // Another ticket of this name may have brought the template in, even earlier in the same
    // update.
    if (mDicRefLoadData.contains(data.mName)) {
        SetEffect(data);
        return true;
    }
    data.mState = eLoadState::Load;
    // Shared by all queued tickets of the name, so the path and version of the ticket that asks
    // first serve the others as well. A new entry has no handle and a retryAt of 0, so it is
    // requested on its first turn.
    Download& download = mDicLoadReq[data.mName];
    const CommonAssetBundle& bundles = *CommonAssetBundle::Instance;
    if (download.mAssetHandle == kNoTicket) {
        if (Time::UnscaledNow() >= download.retryAt) Request(data, download);
        return false;
    }
    switch (bundles.mGetDownLoadState(download.mAssetHandle)) {
        case eDownLoadState::end:
            // Arrive reads the handle through a reference into mDicLoadReq, so the entry can go
            // only afterwards, and SetEffect needs the template entry that Arrive stores.
            Arrive(data.mName, download);
            mDicLoadReq.erase(data.mName);
            SetEffect(data);
            return true;
        case eDownLoadState::error:
            Log::Warning("AssetBundle Error {}", data.mAssetPath);
            // Clearing the handle leads the next turns back to the request branch. After an error
            // at 10.0 seconds, turns before 12.0 just return false.
            download = {kNoTicket, Time::UnscaledNow() + kRetrySeconds};
            return false;
        default: return false;
    }
}

/// The downloads of names whose every ticket was deleted while loading.
void EffectManagerEx::DropUnwanted() {
    for (auto entry = mDicLoadReq.begin(); entry != mDicLoadReq.end();) {
        const bool wanted = std::ranges::any_of(mLoadTicket, [&](AssetTicket ticket) {
            const clsEffectData* data = RecordOf(mDicEffectData, ticket);
            return data && data->mName == entry->first;
        });
        if (wanted) {
            ++entry;
            continue;
        }
        // A download that is waiting for its retry has no handle, so there is nothing to end.
        if (entry->second.mAssetHandle != kNoTicket) CommonAssetBundle::Instance->mLoadEnd(entry->second.mAssetHandle);
        entry = mDicLoadReq.erase(entry);
    }
}

void EffectManagerEx::Request(const clsEffectData& data, Download& download) {
    download.mAssetHandle =
        CommonAssetBundle::Instance->mDownLoad(data.mAssetPath, data.mAssetVersion, eCacheType::name);
}

// Leaves an entry for the name whatever happens, with a null template if the bundle, the reading
// or the check failed. Tickets then end without an object rather than staying in the queue.
void EffectManagerEx::Arrive(const std::string& name, Download& download) {
    CommonAssetBundle& bundles = *CommonAssetBundle::Instance;
    const auto bundle = bundles.mGetAssetBundle(download.mAssetHandle);
    std::shared_ptr<Template> source;
    // An exception that left here would break off Update and skip mLoadEnd; caught, it counts as a
    // null template.
    try {
        source = bundle ? bundle->LoadTemplate(name) : nullptr;
    } catch (const std::exception& error) {
        Log::Warning("The effect {} cannot be read: {}", name, error.what());
    }
    mDicRefLoadData[name].mObj = Checked(name, std::move(source));
    bundles.mLoadEnd(download.mAssetHandle);
}

/// A downloaded template whose values the effects cannot use is dropped here rather than failing while it plays.
std::shared_ptr<Template> EffectManagerEx::Checked(const std::string& name, std::shared_ptr<Template> source) {
    if (!source) return nullptr;
    std::vector<std::string> problems;
    // Checks the prototype itself, so a rejected template never gets an instance.
    CheckTree(source->Prototype(), problems);
    if (problems.empty()) return source;
    Log::Warning("The effect {} is left out: {}", name, problems.front());
    return nullptr;
}

void EffectManagerEx::Delete(AssetTicket ticket) {
    const clsEffectData* data = RecordOf(mDicEffectData, ticket);
    if (!data) return Log::Info("Effect Delete Not Ticket:{}", ticket);
    // Only a record in the End state has taken a reference; releasing for a loading one would take
    // away another ticket's.
    if (data->mState == eLoadState::End) {
        if (data->mObj) data->mObj->Destroy();
        Release(data->mName, data->mType);
    }
    // A loading ticket leaves the queue in the next update; its bundle still arrives for any other ticket.
    mDicEffectData.erase(ticket);
}

// The type of the ticket given back last decides. With one Undead and one Particles ticket on a
// name, deleting the Particles one last brings the count to 0 and erases the template; deleting
// the Undead one last keeps it with a count of 0. An erased name, rejected or not, is downloaded
// again by the next Create.
void EffectManagerEx::Release(const std::string& name, eType type) {
    const auto found = mDicRefLoadData.find(name);
    if (found == mDicRefLoadData.end()) return;
    --found->second.mRefNum;
    if (type != eType::Undead && found->second.mRefNum < 1) mDicRefLoadData.erase(found);
}

bool EffectManagerEx::Sync(AssetTicket ticket) const {
    const clsEffectData* data = RecordOf(mDicEffectData, ticket);
    if (!data) Log::Info("Effect Sync Not Ticket");
    // Also true for an effect that failed, so a caller that needs the object must still check
    // GetEffect for an empty result.
    return data && data->mState == eLoadState::End;
}

Ref<SceneObject> EffectManagerEx::GetEffect(AssetTicket ticket) const {
    const clsEffectData* data = RecordOf(mDicEffectData, ticket);
    if (!data) Log::Info("Effect GetEffect Not Ticket");
    return data ? data->mObj : nullptr;
}

void EffectManagerEx::Activate(AssetTicket ticket) {
    const clsEffectData* data = RecordOf(mDicEffectData, ticket);
    if (!data) return Log::Info("Effect Delete Not Ticket");
    // Also the case while the bundle loads: the call is then dropped, not remembered for when the
    // effect appears.
    if (!data->mEff) return Log::Info("Effect Not Exist");
    data->mEff->Activate();
}

void EffectManagerEx::Deactivate(AssetTicket ticket) {
    const clsEffectData* data = RecordOf(mDicEffectData, ticket);
    if (!data) return Log::Info("Effect Delete Not Ticket");
    if (!data->mEff) return Log::Info("Effect Not Exist");
    data->mEff->Deactivate();
}

bool EffectManagerEx::IsContain(AssetTicket ticket) const {
    const clsEffectData* data = RecordOf(mDicEffectData, ticket);
    return data && !(data->mState == eLoadState::End && !data->mEff);
}

bool EffectManagerEx::IsEffEnd(AssetTicket ticket) const {
    const clsEffectData* data = RecordOf(mDicEffectData, ticket);
    // An unknown ticket counts as ended, so waiting on one that was auto-killed finishes.
    if (!data) return true;
    if (data->mState == eLoadState::End && !data->mObj) return true;
    return data->mEff && !data->mEff->IsAlive();
}

float EffectManagerEx::GetRatio(AssetTicket ticket) const {
    const clsEffectData* data = RecordOf(mDicEffectData, ticket);
    return data && data->mObj && data->mEff ? data->mEff->GetRatio() : 0;
}

}  // namespace tw
