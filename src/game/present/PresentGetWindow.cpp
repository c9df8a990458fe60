#include "game/present/PresentGetWindow.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Time.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "widgets/Label.h"

namespace tw {
namespace {

constexpr size_t kRowCount = static_cast<size_t>(eReceiptRow::eCount);

}  // namespace

DEFINE_COMPONENT(PresentGetWindow) {
    BINDS(m_ParamsObject, m_Rows, m_LabelValues, m_LabelAddValues, m_ImageObject, m_LabelName, m_LabelMessage,
          m_TextObject, m_LabelTextTitle, m_LineLabels);
    HANDLERS(OnClickButton);
}

bool PresentGetWindow::SetPresentList(const PresentList& taken, const RDHPresent_BoxTake* take,
                                      const RDHPresent_BoxTake_Many* many) {
    m_ParamsObject->SetActive(false);
    m_ImageObject->SetActive(false);
    m_TextObject->SetActive(false);
    m_Receipt = BuildReceipt(taken, take, many);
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
    // TODO(present): the picture of the opened building, speciality, scenery or gear beside its name.
    m_LabelName->SetText(page.name);
    m_LabelMessage->SetText(page.message);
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
