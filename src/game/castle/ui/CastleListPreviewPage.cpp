/*
 * Shows the page in the states it serves, fills in the friend count, and keeps a pressed answer in
 * m_Answer until GetAnswer takes it and resets it.
 */
#include "game/castle/ui/CastleListPreviewPage.h"

#include <charconv>

#include "game/castle/ui/CastleListManager.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(CastleListPreviewPage) {
    SETTINGS(m_LabelRows);
    HANDLERS(OnClickButton);
}

void CastleListPreviewPage::AfterSetup(eState state) {
    Object()->SetActive(IsServe(state));
    if (!IsServe(state)) return;
    if (m_LabelRows && CastleListManager::Instance) {
        m_LabelRows->SetText(std::to_string(CastleListManager::Instance->GetFriendList().size()) + "人");
    }
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsPlaying()) LoadAnimManager::Instance->FadeOut(true);
}

void CastleListPreviewPage::OnClickButton(Ref<SceneObject> go) {
    if (!go) return;
    const std::string_view name = go->Name();
    constexpr std::string_view prefix = "Answer";
    if (!name.starts_with(prefix)) return;
    int answer = kNoAnswer;
    const auto digits = name.substr(prefix.size());
    // Parsing stops at the first character that is no digit, so "Answer12" gives 12 and "Answer3b"
    // gives 3. A bare "Answer" fails to parse and leaves an earlier m_Answer in place.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), answer).ec == std::errc()) m_Answer = answer;
}

}  // namespace tw
