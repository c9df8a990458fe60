/*
 * Turns requests for an event character's faces and icons into tickets, and finished tickets into
 * atlases. LoadChara and LoadIcon store tickets, IsEndChara and IsEndIcon poll them, and
 * CreateAtlas then fetches the atlases and dresses the navigator window's sprites. Faces sit in a
 * fixed array indexed by expression, icons in a map keyed by character id. The release methods
 * hand the tickets back and empty the slots, after which the same pictures can be asked for again.
 */
#include "game/castle/navi/CastleEventChara.h"

#include <fmt/format.h>

#include "engine/render/Material.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/master/ABVersionParam.h"
#include "game/title/CharaDispController.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kNormalSlot = static_cast<int>(eEmission::eNormal);
constexpr int kJoySlot = static_cast<int>(eEmission::eJoy);

// An empty ticket counts as done, so a slot never asked for, or a request that got no ticket,
// cannot hold up the polling. A real ticket is not done while the asset maker is absent.
bool IsDone(AssetTicket ticket) {
    return ticket == kNoTicket || (DynamicAssetMaker::Instance && DynamicAssetMaker::Instance->Sync(ticket));
}

std::shared_ptr<Atlas> FirstAtlas(AssetTicket ticket) {
    return DynamicAssetMaker::Instance ? DynamicAssetMaker::Instance->GetAtlas(ticket) : nullptr;
}

void Release(AssetTicket ticket) {
    if (ticket != kNoTicket && DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(ticket);
}

}  // namespace

// Values other than the glad face pass through unchanged and unchecked, so callers that index with
// the result must have checked the range.
int CastleEventChara::SlotOf(eEmission eEmission) {
    const int slot = static_cast<int>(eEmission);
    return slot == kJoySlot ? kNormalSlot : slot;
}

std::string CastleEventChara::FaceFile(eEmission eEmission, int eventCharaId) {
    return fmt::format("{}{:02}{}", EVENT_EMISSION_FILENAME_PREFIX, eventCharaId,
                       EVENT_EMISSION_FILENAME[SlotOf(eEmission)]);
}

// The id is padded to two digits: 7 gives UI_navi_cha_07_icon, while 123 keeps its three digits.
std::string CastleEventChara::IconFile(int eventCharaId) {
    return fmt::format("{}{:02}{}", EVENT_EMISSION_FILENAME_PREFIX, eventCharaId, EVENT_ICON_FILENAME);
}

void CastleEventChara::Initialize() {
    m_EmissionAtlas.fill(nullptr);
    m_EmissionHandle.fill(kNoTicket);
    m_IconDataDictionary.clear();
}

// Keeps no record of the request: the caller must store the ticket, which is what polling,
// fetching and releasing need. Without a version row or an asset maker the result is kNoTicket.
AssetTicket CastleEventChara::Request(const std::string& file, Vector2 size) const {
    const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_EventChara_001);
    if (!row || !DynamicAssetMaker::Instance) return kNoTicket;
    AtlasDynamicMaker::Options options;
    options.loadType = AtlasDynamicMaker::eLoadType::ABundle;
    options.order = clsCommonDefine::CommonTexHeight;
    options.shader = AtlasDynamicMaker::eShader::ZOff;
    options.cacheType = eCacheType::name;
    options.cell = size;
    return DynamicAssetMaker::Instance->CreateAtlas(row->m_FolderName + file, row->m_Version, options);
}

bool CastleEventChara::LoadIcon(const std::vector<int>& iEventCharaIdArray) {
    bool requested = false;
    for (const int id : iEventCharaIdArray) {
        if (m_IconDataDictionary.contains(id)) continue;
        // The entry is made even when Request gives kNoTicket, so that id is not asked again until
        // ReleaseIcon clears the map. It also catches repeats within one list: 5, 5, 8 makes two
        // requests.
        m_IconDataDictionary[id] = ICON_DATA{nullptr, Request(IconFile(id), EVENT_ICON_SIZE)};
        requested = true;
    }
    return requested;
}

// The test looks at the asked slot, which for the glad face never holds a ticket: that face is always asked again.
bool CastleEventChara::LoadChara(eEmission eEmission, int iEventCharaId) {
    const int asked = static_cast<int>(eEmission);
    // This check must come first, because the array access below and the file name lookup in
    // FaceFile have none of their own.
    if (asked < 0 || asked >= kSlotCount) return false;
    if (m_EmissionHandle[asked] != kNoTicket) return false;
    m_EmissionHandle[SlotOf(eEmission)] = Request(FaceFile(eEmission, iEventCharaId), EVENT_EMISSION_SIZE);
    return true;
}

bool CastleEventChara::IsEndIcon() const {
    for (const auto& [id, data] : m_IconDataDictionary) {
        if (!IsDone(data.m_uHandle)) return false;
    }
    return true;
}

bool CastleEventChara::IsEndChara() const {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The glad face's ticket is stored in the plain slot, so polling that slot covers both.
        if (slot != kJoySlot && !IsDone(m_EmissionHandle[slot])) return false;
    }
    return true;
}

void CastleEventChara::CreateAtlas() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Slots that already have an atlas are passed over, so calling this again only fills in
        // what is still lacking.
        if (slot == kJoySlot || m_EmissionHandle[slot] == kNoTicket || m_EmissionAtlas[slot]) continue;
        m_EmissionAtlas[slot] = FirstAtlas(m_EmissionHandle[slot]);
    }
    for (auto& [id, data] : m_IconDataDictionary) {
        if (!data.m_Atlas && data.m_uHandle != kNoTicket) data.m_Atlas = FirstAtlas(data.m_uHandle);
    }
    const Ref<CastleCharaWindowController> window = CastleCharaWindowController::Instance;
    if (!window || !window->GetChara()) return;
    const std::vector<Ref<Sprite>>& sprites = window->GetChara()->EventSprites();
    // Sprites are matched to expressions by position. The glad face's sprite gets the plain atlas
    // through SlotOf, and a sprite whose atlas is null keeps what it had.
    for (int j = 0; j < static_cast<int>(sprites.size()) && j < kSlotCount; ++j) {
        const std::shared_ptr<Atlas>& atlas = m_EmissionAtlas[SlotOf(static_cast<eEmission>(j))];
        if (!atlas || !sprites[j]) continue;
        sprites[j]->SetAtlas(atlas);
        // The sprite name is the material's name followed by 0000, the first index padded to four
        // digits.
        sprites[j]->SetSpriteName(fmt::format("{}{:04}", atlas->GetMaterial()->name, 0));
    }
}

std::shared_ptr<Atlas> CastleEventChara::GetEmission(eEmission eEmission) const {
    const int slot = static_cast<int>(eEmission);
    return slot >= 0 && slot < kSlotCount ? m_EmissionAtlas[slot] : nullptr;
}

std::shared_ptr<Atlas> CastleEventChara::GetIcon(int eventCharaId) const {
    // An id that was never loaded makes at() throw std::out_of_range; a loaded one gives null
    // until CreateAtlas has fetched its atlas.
    return m_IconDataDictionary.at(eventCharaId).m_Atlas;
}

void CastleEventChara::ReleaseChara() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Release(m_EmissionHandle[slot]);
        // Clearing the ticket keeps a second release from destroying the asset twice and lets
        // LoadChara ask for the slot again.
        m_EmissionHandle[slot] = kNoTicket;
        m_EmissionAtlas[slot] = nullptr;
    }
}

void CastleEventChara::ReleaseIcon() {
    for (const auto& [id, data] : m_IconDataDictionary) Release(data.m_uHandle);
    m_IconDataDictionary.clear();
}

void CastleEventChara::ReleaseAll() {
    ReleaseChara();
    ReleaseIcon();
}

}  // namespace tw
