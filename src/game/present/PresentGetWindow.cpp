#include "game/present/PresentGetWindow.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearUtil.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/master/AreaParam.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/GearParam.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr size_t kRowCount = static_cast<size_t>(eReceiptRow::eCount);

}  // namespace

DEFINE_COMPONENT(PresentGetWindow) {
    BINDS(m_ParamsObject, m_Rows, m_LabelValues, m_LabelAddValues, m_ImageObject, m_LabelName, m_LabelMessage,
          m_TextObject, m_LabelTextTitle, m_LineLabels, m_Icon, m_IconFrame);
    HANDLERS(OnClickButton);
}

bool PresentGetWindow::SetPresentList(const PresentList& taken, const RDHPresent_BoxTake* take,
                                      const RDHPresent_BoxTake_Many* many) {
    m_ParamsObject->SetActive(false);
    m_ImageObject->SetActive(false);
    m_TextObject->SetActive(false);
    m_Receipt = BuildReceipt(taken, take, many);
    // A gear's page shows its icon, which loads while the currencies count.
    const bool hasGear = std::ranges::any_of(
        m_Receipt.images, [](const ReceiptImagePage& page) { return page.type == ReceiptImagePage::eType::eGear; });
    if (hasGear && !GearIconLoader::GetInstance().IsEnd()) GearIconLoader::GetInstance().LoadCastle();
    m_Answer = eAnswer::eNone;
    if (m_Receipt.IsEmpty()) {
        m_State = State::Idle;
        return false;
    }
    const PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    for (size_t row = 0; row < kRowCount; ++row) {
        const auto kind = static_cast<eReceiptRow>(row);
        m_Counts[row] = {.value = CountOf(kind, m_Receipt.params, player), .sum = m_Receipt.params.Sum(kind)};
    }
    m_CountupInterval = CountSeconds(m_Receipt.params);
    m_DeltaTime = 0;
    m_State = State::Idle;
    return true;
}

void PresentGetWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    if (m_State == State::Idle) NextPart(State::Idle);
}

void PresentGetWindow::NextPart(State done) {
    const bool params = m_Receipt.params.Count() > 0;
    const bool images = !m_Receipt.images.empty();
    const bool texts = !m_Receipt.texts.empty();
    if (done < State::Params && params) {
        m_State = State::Params;
        return ShowParams();
    }
    if (done < State::Image && images) {
        m_State = State::Image;
        m_ImageObject->SetActive(true);
        return ShowNextImage();
    }
    if (done < State::Text && texts) {
        m_State = State::Text;
        m_TextObject->SetActive(true);
        return ShowNextText();
    }
    m_State = State::Done;
    m_Answer = eAnswer::eDone;
}

// ---- The count

void PresentGetWindow::ShowParams() {
    m_ParamsObject->SetActive(true);
    m_CountState = CountState::Idle;
    const int shown = m_Receipt.params.Count();
    float y = POS_Y_TABLE[static_cast<size_t>(std::max(shown, 1) - 1)];
    for (size_t row = 0; row < kRowCount && row < m_Rows.size(); ++row) {
        const bool visible = m_Counts[row].sum > 0;
        m_Rows[row]->SetActive(visible);
        if (!visible) continue;
        m_Rows[row]->SetLocalPosition({POS_X, y, 0});
        y -= OFFSET_Y;
        m_LabelValues[row]->SetText(std::to_string(m_Counts[row].value.from));
        m_LabelAddValues[row]->SetText(fmt::format("+{}", m_Counts[row].sum));
    }
}

void PresentGetWindow::DrawCount(float progress) {
    for (size_t row = 0; row < kRowCount && row < m_Rows.size(); ++row) {
        const Count& count = m_Counts[row];
        if (count.sum <= 0) continue;
        const float from = static_cast<float>(count.value.from);
        const float to = static_cast<float>(count.value.to);
        const float sum = static_cast<float>(count.sum);
        m_LabelValues[row]->SetText(std::to_string(static_cast<int64_t>(from + (to - from) * progress)));
        m_LabelAddValues[row]->SetText(std::to_string(static_cast<int64_t>(sum - sum * progress)));
    }
}

void PresentGetWindow::TapParams() {
    switch (m_CountState) {
        case CountState::Idle: m_CountState = CountState::Countup; return;
        case CountState::Countup: m_DeltaTime = m_CountupInterval; return;
        case CountState::End: m_ParamsObject->SetActive(false); return NextPart(State::Params);
    }
}

void PresentGetWindow::UpdateMain() {
    if (m_State != State::Params || m_CountState != CountState::Countup) return;
    DrawCount(std::clamp(m_DeltaTime / m_CountupInterval, 0.0f, 1.0f));
    m_DeltaTime += Time::Delta();
    if (m_DeltaTime < m_CountupInterval) return;
    m_DeltaTime = m_CountupInterval;
    DrawCount(1);
    m_CountState = CountState::End;
}

// ---- The pages

void PresentGetWindow::ShowNextImage() {
    if (m_Receipt.images.empty()) {
        m_ImageObject->SetActive(false);
        return NextPart(State::Image);
    }
    const ReceiptImagePage page = m_Receipt.images.front();
    m_Receipt.images.erase(m_Receipt.images.begin());
    ShowPicture(page);
    m_LabelName->SetText(page.name);
    m_LabelMessage->SetText(page.message);
}

// The picture of what the page opens, from the atlas of its kind. A kind whose row is missing keeps the picture that
// the icon showed; the frame shows only for gear.
void PresentGetWindow::ShowPicture(const ReceiptImagePage& page) {
    using eType = ReceiptImagePage::eType;
    m_IconFrame->Object()->SetActive(false);
    const auto show = [this](std::shared_ptr<Atlas> atlas, const std::string& sprite) {
        if (!atlas || !atlas->GetSprite(sprite)) return;
        m_Icon->SetAtlas(std::move(atlas));
        m_Icon->SetSpriteName(sprite);
        m_Icon->FitToPicture();
    };
    switch (page.type) {
        case eType::eBuilding:
            if (const BuildingParam::Ptr row = BuildingParam::Get(page.id)) {
                show(BuildingAtlasLoader::GetInstance().GetAtlas(*row, BuildingAtlasLoader::Usage::eUI),
                     row->m_BuildingTextureID);
            }
            return;
        case eType::eSpeciality:
            if (const SpecialityParam::Ptr row = SpecialityParam::Get(page.id)) {
                show(SpecialityAtlasLoader::GetInstance().GetAtlas(*row), row->m_TextureName);
            }
            return;
        case eType::eBG:
            if (const BGParam::Ptr row = BGParam::Get(page.id)) show(m_AtlasBGEffect, row->m_IconName);
            return;
        case eType::eEffect:
            if (const CastleEffectParam::Ptr row = CastleEffectParam::Get(page.id))
                show(m_AtlasBGEffect, row->m_IconName);
            return;
        case eType::eGear: {
            const GearParam::Ptr row = GearParam::Get(page.id, page.level);
            if (!row) return;
            GearIconLoader& icons = GearIconLoader::GetInstance();
            if (icons.IsEnd()) icons.CreateAtlas();
            show(GearIconLoader::GetInstance().GetIcon(page.id, page.level),
                 GearUtil::CreateGearIconTextureName(row->m_IconTextureID));
            m_IconFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
            m_IconFrame->FitToPicture();
            m_IconFrame->Object()->SetLocalScale({ICON_FRAME_SCALE, ICON_FRAME_SCALE, 1});
            m_IconFrame->SetDepth(m_Icon->Depth() + 1);
            m_IconFrame->Object()->SetActive(true);
            return;
        }
    }
}

void PresentGetWindow::ShowNextText() {
    if (m_Receipt.texts.empty()) {
        m_TextObject->SetActive(false);
        return NextPart(State::Text);
    }
    const ReceiptTextPage page = m_Receipt.texts.front();
    m_Receipt.texts.erase(m_Receipt.texts.begin());
    m_LabelTextTitle->SetText(page.type == ReceiptTextPage::eType::eCommanders ? "武将" : "道具");
    for (size_t index = 0; index < m_LineLabels.size(); ++index) {
        const bool shown = index < page.lines.size();
        m_LineLabels[index]->Object()->SetActive(shown);
        if (shown) m_LineLabels[index]->SetText(LineText(page.type, page.lines[index]));
    }
}

void PresentGetWindow::OnClickButton() {
    if (m_WindowState != eWindowState::eOpen) return;
    switch (m_State) {
        case State::Params: return TapParams();
        case State::Image: return ShowNextImage();
        case State::Text: return ShowNextText();
        case State::Idle:
        case State::Done: return;
    }
}

}  // namespace tw
