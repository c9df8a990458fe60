/*
 * Fills the gear window at once with texts, marks and abilities, while the picture arrives later
 * through DynamicAssetMaker. RequestPicture takes a ticket and raises m_bLoadCharaTexture; Disp,
 * called each frame, polls that ticket and lowers the flag once the picture is up. The window
 * holds one ticket at a time and gives it back through ReleasePicture, before a new request,
 * before a copied atlas and after closing.
 */
#include "game/gear/GearWindow.h"

#include "engine/render/Material.h"
#include "game/api/WtbApi.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/gear/GearExtraAbilityDispController.h"
#include "game/gear/GearUtil.h"
#include "game/net/GameServer.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr const char* kValueSuffix = "倍";
constexpr const char* kPictureSuffix = "0000";

}  // namespace

DEFINE_COMPONENT(GearWindow) {
    BINDS(m_SpriteFrame, m_SpriteChara, m_LabelName, m_LabelFlavorText, m_LabelEffectText, m_LabelGearSoldierText,
          m_LabelGearAttackText, m_LabelGearDefenceText, m_LabelGearInteligenceText, m_LabelGearLevelText,
          m_LabelGearAgilityText, m_SpriteGearTargetJobArray, m_GearExtraAbilityDispController, m_Blocker);
    HANDLERS(OnClickButton, OnLongTouchIcon);
}

void GearWindow::Awake() {
    Instance = Ref<GearWindow>(this);
}

void GearWindow::OnDestroy() {
    // Another window may have registered itself since, and its registration must survive this
    // one's end.
    if (Instance.Get() == this) Instance = {};
}

void GearWindow::OpenCarried(int gearId, int level, const ExtraAbilities& abilities) {
    auto gear = std::make_shared<GearData>();
    gear->gearId = gearId;
    gear->level = level;
    gear->extraAbilities = abilities;
    UpdateData(gear);
    Open();
}

void GearWindow::UpdateData(const GearPtr& data) {
    const GearParam::Ptr row = GearParam::Get(data);
    // A missing row or a rank outside C to S leaves the frame sprite as it was.
    if (row && row->m_Rank >= GearParam::RankC && row->m_Rank <= GearParam::RankS) {
        m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
    }
    // SetTexts takes a reference, so a null gear is replaced by a default one; its level is not
    // shown, because there is no row either.
    SetTexts(row, data ? *data : GearData());
    for (int job = 0; job < std::ssize(m_SpriteGearTargetJobArray); ++job) {
        // m_Job is a bit mask with one bit per job, the lowest for the first mark. A value of 5,
        // binary 101, lights marks 0 and 2.
        const bool allowed = row && (row->m_Job >> job & 1) != 0;
        m_SpriteGearTargetJobArray[job]->SetColor(allowed ? SPRITE_COLOR_ENABLED : SPRITE_COLOR_DISABLED);
    }
    RequestPicture(row);
    m_GearExtraAbilityDispController->UpdateDisp(data, false);
}

void GearWindow::SetTexts(const GearParam::Ptr& row, const GearData& data) {
    using Stat = GearParam::eStat;
    m_LabelName->SetPlainText(row ? row->m_Name : "");
    m_LabelFlavorText->SetPlainText(row ? row->m_Desc : "");
    m_LabelEffectText->SetPlainText(row ? row->m_Desc_effect : "");
    const std::array<std::pair<Ref<Label>, Stat>, 4> bonuses{{{m_LabelGearSoldierText, Stat::Strength},
                                                              {m_LabelGearAttackText, Stat::Attack},
                                                              {m_LabelGearDefenceText, Stat::Defence},
                                                              {m_LabelGearInteligenceText, Stat::Intelligence}}};
    for (const auto& [label, stat] : bonuses) {
        label->SetPlainText(row ? GearParam::GetAddValueText(row, stat, kValueSuffix) : "");
        // Without a row the trend is 0, so the label goes back to white and keeps no colour from
        // the gear before.
        label->SetColor(GearUtil::GetAddValueColor(row, stat));
    }
    m_LabelGearLevelText->SetPlainText(row ? std::to_string(data.level) : "");
    m_LabelGearLevelText->SetColor(Color::White());
    m_LabelGearAgilityText->SetPlainText(row ? std::to_string(row->m_Agility_fix) : "");
    m_LabelGearAgilityText->SetColor(GearUtil::GetAmountColor(row ? row->m_Agility_fix : 0));
}

void GearWindow::RequestPicture(const GearParam::Ptr& row) {
    // A picture asked for earlier and not yet shown gives way to this one.
    ReleasePicture();
    // Takes the previous gear's picture off while the new one loads, and for good when there is no
    // record.
    m_SpriteChara->SetAtlas(nullptr);
    const auto record = row ? ABVersionParam::Get(row->m_CardTextureID) : nullptr;
    // A copy is kept because GetFileName needs the file name when the atlas arrives, after this
    // call has ended.
    m_CharaTextureData = record ? std::optional(*record) : std::nullopt;
    if (!record || !DynamicAssetMaker::Instance) return;
    m_CharaAtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(
        record->Path(), record->m_Version,
        {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = kGeneralIconLow, .cell = SPRITE_SIZE});
    m_bLoadCharaTexture = true;
}

// Clears the ticket and the flag even when there is nothing to destroy, so repeated calls do no
// harm and Disp stops polling.
void GearWindow::ReleasePicture() {
    if (m_CharaAtlasHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_CharaAtlasHandle);
    }
    m_CharaAtlasHandle = kNoTicket;
    m_bLoadCharaTexture = false;
}

void GearWindow::Disp() {
    // The flag is tested first: it is raised only with a ticket in hand, so Sync is not asked
    // about kNoTicket.
    if (!m_bLoadCharaTexture || !DynamicAssetMaker::Instance->Sync(m_CharaAtlasHandle)) return;
    const auto atlases = DynamicAssetMaker::Instance->GetAtlasArray(m_CharaAtlasHandle);
    const std::shared_ptr<Atlas> atlas = atlases.empty() ? nullptr : atlases.front();
    m_SpriteChara->SetAtlas(atlas);
    // The name follows the atlas, since the sprite looks it up in the atlas it has at that moment.
    m_SpriteChara->SetSpriteName(GetFileName());
    if (atlas && atlas->GetMaterial()) atlas->GetMaterial()->queue = kGeneralIconLow;
    m_bLoadCharaTexture = false;
}

void GearWindow::DispWithAtlasCopy(AssetTicket handle) {
    // Also lowers the flag, so that a load still under way cannot replace the copy later. The
    // copy's ticket then belongs to the window and is destroyed like a loaded one.
    ReleasePicture();
    m_CharaAtlasHandle = DynamicAssetMaker::Instance->AtlasCopy(handle, kGeneralIconLow);
    m_SpriteChara->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(m_CharaAtlasHandle));
    m_SpriteChara->SetSpriteName(GetFileName());
}

std::string GearWindow::GetFileName() const {
    return m_CharaTextureData ? m_CharaTextureData->m_FileName + kPictureSuffix : std::string();
}

void GearWindow::OnClickButton(Ref<SceneObject> button) {
    // The siege's next turn goes on in the background of the battle, and must not hold the window open.
    if (GameServer::IsCalcRequest() && !GameServer::IsCalcRequest(GameServer::Wtb::Next.id)) return;
    if (!button) return;
    if (button->Name() == "ButtonOK" || button->Name() == "ButtonBack") m_Answer = eAnswer::eBack;
}

void GearWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    // The blocker stays on while the window closes, as only JustClose turns it off.
    m_Blocker->SetActive(true);
}

void GearWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
}

void GearWindow::JustClose() {
    m_Blocker->SetActive(false);
    // The picture is given back here and not in BeforeClose, so it lasts until the window has
    // closed.
    ReleasePicture();
}

}  // namespace tw
