/*
 * Fills the reward window and keeps the player's answer until it is read. The ids should be handed
 * over before the window opens, since BeforeOpen builds the grid from the list held then.
 */
#include "game/castle/navi/LevelUpRewardWindow.h"

#include <array>
#include <utility>

#include "game/castle/navi/LevelUpRewardBuildContents.h"
#include "widgets/Label.h"

namespace tw {
namespace {

// Indexed by the value of eDispState, so the order here must follow the enum.
constexpr std::array<const char*, 4> kExplanations = {
    "以下の建物が建築可能になりました。",
    "特産品を入手したことにより、\n以下の建物が開放されました。",
    "盟友の特産品により、\n以下の建物が開放されました。",
    "盟友関係がなくなったため、\n以下の建物が閉鎖されました。",
};

}  // namespace

DEFINE_COMPONENT(LevelUpRewardWindow) {
    BINDS(m_LabelExplain, m_Contents);
    HANDLERS(OnClickCloseButton);
}

void LevelUpRewardWindow::Awake() {
    Super::Awake();
    Instance = this;
}

void LevelUpRewardWindow::SetIDList(std::vector<int>& list) {
    m_Contents->SetBuildingIDList(list);
}

void LevelUpRewardWindow::SetDispState(eDispState state) {
    const auto index = static_cast<size_t>(state);
    if (index < kExplanations.size()) m_LabelExplain->SetText(kExplanations[index]);
}

void LevelUpRewardWindow::SetUp() {
    m_Contents->Setup(nullptr);
}

void LevelUpRewardWindow::BeforeOpen() {
    // An answer left from the last showing would otherwise close the new one at once.
    m_Answer = eAnswer::eNone;
    m_Contents->Setup(nullptr);
}

void LevelUpRewardWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
}

void LevelUpRewardWindow::OnClickCloseButton() {
    m_Answer = eAnswer::eClose;
}

LevelUpRewardWindow::eAnswer LevelUpRewardWindow::GetAnswer() {
    // Reading takes the answer: after a click the first call gives eClose and the next eNone.
    return std::exchange(m_Answer, eAnswer::eNone);
}

}  // namespace tw
