/*
 * Fills the window for one speciality and records which of its two buttons was tapped. UpdateData
 * shows the full entry only when the viewer has the speciality and the table holds its row, and it
 * sizes the picture last, from the atlas then in use. The button handlers only store an answer,
 * which GetAnswer hands out once and which opening and closing both clear.
 */
#include "game/location/speciality/SpecialityDetailWindow.h"

#include "game/data/town/BuildingUtil.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/location/speciality/SpecialityShared.h"
#include "game/master/AreaParam.h"
#include "game/master/GameMessage.h"
#include "messages/speciality.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr float kItemSide = 128;

void SetAmount(const Ref<Label>& label, int amount, GameMessage::eID none) {
    if (!label) return;
    // Zero is shown as the given message, not as the digit.
    if (amount == 0) return SpecialityShared::SetMessage(label, none);
    label->SetText(std::to_string(amount));
}

}  // namespace

DEFINE_COMPONENT(SpecialityDetailWindow) {
    BINDS(m_LabelName, m_LabelKomeNum, m_LabelZeniNum, m_LabelExplain, m_SpriteItem, m_UnknownItem, m_TouchBlocker);
    SETTINGS(m_LabelOK, m_LabelBuilding, m_ButtonBuilding);
    HANDLERS(OnClickOKButton, OnClickBuildingButton);
}

void SpecialityDetailWindow::UpdateData(int id, bool bHave) {
    using SpecialityShared::SetMessage;
    // With nothing selected the window keeps what it showed before.
    if (id == -1) return;
    const auto row = SpecialityParam::Get(id);
    SetMessage(m_LabelOK, Msg::Speciality_Detail_Btn_OK);
    SetMessage(m_LabelBuilding, Msg::Speciality_Detail_Btn_Building);
    // Depends on the row alone and not on `bHave`, so an unknown speciality can still lead to its
    // building. Both 0 and -1 mean that there is none.
    if (m_ButtonBuilding) m_ButtonBuilding->SetAvailable(row && row->m_BuildingID != 0 && row->m_BuildingID != -1);
    // A speciality that the table lacks shows as unknown.
    const bool known = bHave && row;
    m_SpriteItem->Object()->SetActive(known);
    if (m_UnknownItem) m_UnknownItem->SetActive(!known);
    if (known) {
        Label& name = *m_LabelName;
        // The measuring size is set before the text, because the width below is compared with
        // limits that refer to it. The final size follows once the width is known.
        name.SetFontSize(SpecialityShared::kMeasureSize);
        name.SetPlainText(row->m_Name);
        const float width = name.RelativeSize().x * SpecialityShared::kMeasureSize;
        // Place and size have separate limits: beyond LONG_NAME_WIDTH the name moves from x -100
        // to 0, and beyond NORMAL_NAME_WIDTH it shrinks from 20 to 18.
        name.Object()->SetLocalPosition(width > SpecialityParam::LONG_NAME_WIDTH ? kLongNamePlace : kNamePlace);
        name.SetFontSize(width > SpecialityParam::NORMAL_NAME_WIDTH ? kLongNameSize : kNameSize);
        SetAmount(m_LabelKomeNum, row->m_Rice, Msg::Speciality_Detail_No_Rice);
        SetAmount(m_LabelZeniNum, row->m_Commerce, Msg::Speciality_Detail_No_Money);
        if (m_LabelExplain) m_LabelExplain->SetText(row->m_Explain);
        const auto atlas = SpecialityAtlasLoader::GetInstance().GetAtlas(*row);
        m_SpriteItem->SetAtlas(atlas);
        m_SpriteItem->SetSpriteName(row->m_TextureName);
    } else {
        SetMessage(m_LabelName, Msg::Speciality_Detail_Unknown_Name);
        SetMessage(m_LabelKomeNum, Msg::Speciality_Detail_No_Rice);
        SetMessage(m_LabelZeniNum, Msg::Speciality_Detail_No_Money);
        SetMessage(m_LabelExplain, Msg::Speciality_Detail_Unknown_Explain);
    }
    const auto atlas = m_SpriteItem->GetAtlas();
    const AtlasSprite* picture = atlas ? atlas->GetSprite(m_SpriteItem->SpriteName()) : nullptr;
    const glm::vec4 clipped = BuildingUtil::CalcClippedGeometry(SpecialityShared::kSpecialityGrid, picture);
    // The clipped width and height scale the 128 side: 0.5 by 0.75 gives 64 by 96. Without an
    // atlas the picture has no size.
    m_SpriteItem->SetSize(atlas ? Vector2{clipped.z, clipped.w} * kItemSide : Vector2{0});
}

void SpecialityDetailWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void SpecialityDetailWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
}

void SpecialityDetailWindow::JustClose() {
    // The blocker stays on from BeforeOpen until this call; BeforeClose leaves it alone.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
}

}  // namespace tw
