/*
 * Runs the panel from opening to closing, in an order that UpdateData must start, since it picks
 * the picture rows that Disp and DispWithAtlasCopy request. While m_bLoadTexture is set, each
 * Update polls the requested pictures and uncovers the content once none is pending. The close
 * button hides nothing itself: it stores an answer that TakeBack reads before calling Hide. The
 * same Update also moves the skill frame between its two places, started by a drag and tracked by
 * m_ToPosY_SkillFrame.
 */
#include "game/cards/detail/CommanderDetailController.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

namespace Order = clsCommonDefine;

/// The sizes of the pictures in their bundles.
constexpr Vector2 kCharaSize{512, 512};
constexpr Vector2 kCardSize{480, 512};
/// Runtime atlases name their one cell after the file and "0000".
constexpr const char* kCellSuffix = "0000";
/// The slide's factor: the count times this reaches 1 at the slide's end.
constexpr float kSlideSpeed = 1 / CommanderDetailController::kSlideSec;

// Ids of 0 and below count as the first touch; a second finger with id 1 neither starts nor ends a
// flick.
bool IsFirstTouch() {
    return UICamera::CurrentTouchID() <= 0;
}

}  // namespace

DEFINE_COMPONENT(CommanderDetailController) {
    BINDS(m_UIObject, m_SpriteBG, m_SpriteFrame, m_SpriteChara, m_SpriteShadow, m_LabelNameCard, m_SpriteJob,
          m_SpriteRareEffect, m_LabelName, m_LabelFamily, m_LabelFamily2, m_LabelGender, m_LabelCost, m_LabelJob,
          m_LabelLv, m_LabelEXP, m_GageEXP, m_SpriteEXP, m_LabelSoldier, m_GageSoldier, m_LabelAttack, m_GageAttack,
          m_LabelDefence, m_GageDefence, m_LabelInteligence, m_GageInteligence, m_LabelAgility, m_GageAgility,
          m_SkillFrameRoot, m_SkillFrameDragColider, m_LabelSkillName, m_LabelSkillExplain, m_LabelCardExplainTitle,
          m_LabelCardExplain, m_LabelArousalSkillName, m_LabelArousalSkillExplain, m_ArrowController, m_SkillPanel);
    SETTINGS(m_LabelRarity, m_ButtonSkill, m_ObjSkillButtons);
    HANDLERS(OnClickCloseButton, OnDragSkillFrame, OnReleaseSkillFrame, OnClickSkillButton);
}

void CommanderDetailController::Awake() {
    // Two pointers lead to this panel: one with its full type, one for callers that know only the
    // view.
    Instance = Ref<CommanderDetailController>(this);
    CommanderDetailView::Instance = Ref<CommanderDetailView>(this);
}

void CommanderDetailController::OnDestroy() {
    ReleasePicture(m_Chara);
    ReleasePicture(m_BG);
    ReleasePicture(m_Frame);
    // The town's detail stays beneath a battle's, and takes over again when the battle's goes.
    const Ref<CommanderDetailController> successor = World::Successor(*this);
    // Tested first, because a newer panel may have registered itself since; its registration must
    // survive the end of an older one.
    if (Instance.Get() == this) Instance = successor;
    if (CommanderDetailView::Instance.Get() == this)
        CommanderDetailView::Instance = Ref<CommanderDetailView>(successor.Get());
}

void CommanderDetailController::Start() {
    for (const Ref<CommonGageController>& gauge : {m_GageEXP, m_GageAttack, m_GageDefence, m_GageInteligence}) {
        gauge->SetUp();
    }
    // The job mark draws over the frame and the glow between the character and the frame; both are sprites of the
    // common atlas, which otherwise draws under all three pictures.
    m_SpriteJob->SetAtlas(CommonAtlasInQueue(Order::GeneralAddLow));
    m_SpriteRareEffect->SetAtlas(CommonAtlasInQueue(Order::GeneralRareEffect));
    clsUiRenderSupport::DispOn(Ref<SceneObject>(Object()));
    Object()->SetActive(false);
}

// The queue belongs to the material, so the material is copied before it is changed; setting it on
// the shared one would move every sprite of the common atlas. Without an atlas or material the
// common one is returned as it is.
std::shared_ptr<Atlas> CommanderDetailController::CommonAtlasInQueue(int queue) {
    const std::shared_ptr<Atlas> common = Atlas::Common();
    if (!common || !common->GetMaterial()) return common;
    auto material = std::make_shared<Material>(*common->GetMaterial());
    material->queue = queue;
    return common->CopyWith(std::move(material));
}

std::string CommanderDetailController::GetFileName() const {
    return m_Chara.row ? m_Chara.row->m_FileName + kCellSuffix : "";
}

// ---- Showing and hiding ----

void CommanderDetailController::Disp() {
    Object()->SetActive(true);
    // Only the inner content is hidden here. UpdateLoading turns it on again when no picture is
    // pending.
    m_UIObject->SetActive(false);
    kit::ShowBusy(true);
    RequestPicture(m_Chara, Order::GeneralIconLow, kCharaSize);
    RequestPicture(m_BG, Order::GeneralBackLow, kCardSize);
    RequestPicture(m_Frame, Order::GeneralFrameLow, kCardSize);
    m_bLoadTexture = true;
}

void CommanderDetailController::DispWithAtlasCopy(AssetTicket handle) {
    Object()->SetActive(true);
    m_UIObject->SetActive(false);
    // The panel's former character goes first, since the next lines overwrite its ticket. The new
    // ticket is the panel's own and ends in ReleasePicture; the caller's handle is not kept.
    ReleasePicture(m_Chara);
    if (DynamicAssetMaker::Instance) {
        m_Chara.handle = DynamicAssetMaker::Instance->AtlasCopy(handle, Order::GeneralIconLow);
        m_Chara.pending = true;
        // Tried at once, and the result can be ignored: if the copy is not ready it stays pending
        // and UpdateLoading tries again.
        ApplyPicture(m_Chara, {m_SpriteChara, m_SpriteShadow});
    }
    RequestPicture(m_BG, Order::GeneralBackLow, kCardSize);
    RequestPicture(m_Frame, Order::GeneralFrameLow, kCardSize);
    m_bLoadTexture = true;
}

bool CommanderDetailController::TakeBack() {
    const Ref<CommanderDetailController> detail = Instance;
    // GetAnswer clears what it reads, so one press of the close button gives one true here; the
    // next call waits for a new press.
    if (detail && detail->GetAnswer() != eAnswer::eBack) return false;
    if (detail) detail->Hide();
    return true;
}

void CommanderDetailController::Hide(bool bDestroyTexture) {
    Object()->SetActive(false);
    // Needed when the panel is closed in the middle of loading, because UpdateLoading will then no
    // longer reach its own call that ends the busy indicator.
    if (m_bLoadTexture) kit::ShowBusy(false);
    m_bLoadTexture = false;
    ReleasePicture(m_BG);
    ReleasePicture(m_Frame);
    // When kept, the character's ticket stays valid for GetAtlasHandle until the next request or
    // OnDestroy releases it.
    if (bDestroyTexture) ReleasePicture(m_Chara);
}

void CommanderDetailController::OnClickCloseButton() {
    // The skill window lies over the panel and must close first. OnClickCloseButton_Proc does not
    // make this test.
    if (m_bSkillWindowOpen) return;
    m_Answer = eAnswer::eBack;
}

// ---- Pictures ----

void CommanderDetailController::RequestPicture(Picture& picture, int order, Vector2 size) {
    // Releasing first lets Disp be called again without losing the ticket of the picture before.
    ReleasePicture(picture);
    // A card without a picture row shows that part empty rather than waiting for ever.
    if (!picture.row || !DynamicAssetMaker::Instance) return;
    picture.handle = DynamicAssetMaker::Instance->CreateAtlas(
        picture.row->Path(), picture.row->m_Version,
        {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = order, .cell = size, .padding = 0});
    picture.pending = true;
}

bool CommanderDetailController::ApplyPicture(Picture& picture, const std::vector<Ref<Sprite>>& sprites) {
    // A picture that was never requested or is already applied counts as done, so a missing row
    // does not hold up the other two.
    if (!picture.pending) return true;
    if (!DynamicAssetMaker::Instance->Sync(picture.handle)) return false;
    const std::shared_ptr<Atlas> atlas = DynamicAssetMaker::Instance->GetAtlas(picture.handle);
    // A file named "abc" gives the cell "abc0000".
    const std::string name = picture.row ? picture.row->m_FileName + kCellSuffix : "";
    for (const Ref<Sprite>& sprite : sprites) {
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(name);
    }
    picture.pending = false;
    return true;
}

// Can be called repeatedly, as the ticket is reset after the first time. The row stays, which lets
// Disp load the same picture again.
void CommanderDetailController::ReleasePicture(Picture& picture) {
    if (picture.handle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(picture.handle);
    }
    picture.handle = kNoTicket;
    picture.pending = false;
}

void CommanderDetailController::UpdateLoading() {
    if (!m_bLoadTexture) return;
    // In order, so that a later picture never shows before an earlier one.
    if (!ApplyPicture(m_Chara, {m_SpriteChara, m_SpriteShadow})) return;
    if (!ApplyPicture(m_BG, {m_SpriteBG})) return;
    if (!ApplyPicture(m_Frame, {m_SpriteFrame})) return;
    kit::ShowBusy(false);
    m_UIObject->SetActive(true);
    m_bLoadTexture = false;
}

// ---- The skill frame ----

void CommanderDetailController::Update() {
    UpdateSlide();
    UpdateLoading();
}

void CommanderDetailController::UpdateSlide() {
    if (!m_bMovingSkillFrame) return;
    m_MovingSkillFrameCnt += Time::Delta();
    // With kSlideSec 0.25 the speed is 4: after 0.1 s the factor is 0.4, and a slide from 0 to 268
    // stands at 107.2.
    const float factor = std::clamp(m_MovingSkillFrameCnt * kSlideSpeed, 0.0f, 1.0f);
    float y = m_FromPosY_SkillFrame + (m_ToPosY_SkillFrame - m_FromPosY_SkillFrame) * factor;
    if (m_MovingSkillFrameCnt >= kSlideSec) {
        // Lands on the exact target whatever the length of the last frame.
        y = m_ToPosY_SkillFrame;
        m_bMovingSkillFrame = false;
        m_bFlicked = false;
    }
    m_SkillFrameRoot->SetLocalPosition({0, y, 0});
}

void CommanderDetailController::BeginSlide(float from, float to) {
    // The skill window's buttons belong to the battle and town skills, which leave the clip.
    if (m_ObjSkillButtons) m_ObjSkillButtons->SetActive(to == 0);
    m_FromPosY_SkillFrame = from;
    // The target also records which place the frame is in once it rests; OnDragSkillFrame reads it
    // to decide which way may still be taken.
    m_ToPosY_SkillFrame = to;
    m_MovingSkillFrameCnt = 0;
    m_bMovingSkillFrame = true;
}

void CommanderDetailController::StartMove(bool down) {
    // `down` means on to the arousal skills, which raises y from 0 to 268. Both slides start from
    // an end position, not from the present one, so OnDragSkillFrame calls this only while the
    // frame rests.
    if (down) {
        BeginSlide(0, AROUSAL_DISP_POS_Y);
    } else {
        BeginSlide(AROUSAL_DISP_POS_Y, 0);
    }
}

void CommanderDetailController::OnDragSkillFrame() {
    if (m_bMovingSkillFrame || !IsFirstTouch() || m_bFlicked || m_bSkillWindowOpen) return;
    const UITouch* touch = UICamera::CurrentTouch();
    const float moved = touch ? touch->totalDelta.y : UICamera::GetTouch(0).totalDelta.y;
    // A movement of exactly 32 is still no flick.
    if (std::abs(moved) <= kFlickThreshold) return;
    // Set even if no slide follows, so the rest of this drag is ignored. For example, an upward
    // drag of 40 slides the frame from 0 to 268, but does nothing when it is already at 268.
    m_bFlicked = true;
    if (moved > 0 && m_ToPosY_SkillFrame == 0) {
        StartMove(true);
    } else if (moved < 0 && m_ToPosY_SkillFrame == AROUSAL_DISP_POS_Y) {
        StartMove(false);
    }
}

void CommanderDetailController::OnReleaseSkillFrame() {
    if (IsFirstTouch()) m_bFlicked = false;
}

void CommanderDetailController::OnClickSkillButton(Ref<SceneObject> button) {
    if (m_bSkillWindowOpen || m_bLoadTexture || !s_OpenSkillWindow) return;
    const auto found = std::find(m_ButtonSkill.begin(), m_ButtonSkill.end(), button);
    if (found == m_ButtonSkill.end()) return;
    // Buttons and requests share their index: 0 and 1 are the battle skills, 2 the town skill.
    const SkillRequest& request = m_SkillRequests.at(found - m_ButtonSkill.begin());
    if (!request.battleSkill && !request.townSkill) return;
    // Set first: a window that closes at once calls back before the opener returns.
    m_bSkillWindowOpen = true;
    // The callback may run after the panel has gone, hence the test of `self`.
    const bool opened = s_OpenSkillWindow(request, [self = Ref<CommanderDetailController>(this)] {
        if (self) self->m_bSkillWindowOpen = false;
    });
    // If the opener refuses, the flag must be taken back, or the close button, the drag and the
    // skill buttons would stay blocked.
    if (!opened) m_bSkillWindowOpen = false;
}

}  // namespace tw
