/*
 * Fills the shared scroll banner with a search's name, route number and subtitle, and later lets
 * it go. Both functions work on ScrollDirectionController::Instance and do nothing when there is
 * none; no state is kept here. Play sets texts and place before it begins the scroll and writes
 * the label sizes last, and Release chooses how to end it by the state the banner has reached.
 */
#include "game/ui/SearchStartBanner.h"

#include <string>
#include <vector>

#include "game/master/GameMessage.h"
#include "game/master/SearchParam.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/search.h"

namespace tw::SearchStartBanner {
namespace {

constexpr float kForwardX = -355, kMiddleX = -190, kEndX = -15;
constexpr Vector3 kPosition{0, 195, 0};
constexpr float kWidth = 280;
/// The search's and the route's names together are long: they are written smaller to stand whole on the paper.
constexpr Vector3 kMiddleTextSize{24, 24, 1};

}  // namespace

void Play(int searchID, int route) {
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    if (!banner) return;
    const SearchParam::Ptr row = SearchParam::Get(searchID);
    // With three subtitles, routes 0 to 2 pass the check; -1 or 3 leaves the subtitle empty, as a
    // search without a row does.
    const std::string subtitle = row && route >= 0 && route < static_cast<int>(row->m_SubTitle.size())
                                     ? row->m_SubTitle[static_cast<size_t>(route)]
                                     : std::string();
    using eKeyword = GameMessage::eKeyword;
    const std::string text =
        GameMessage::Get(Msg::SearchText_Start_Scroll, {{eKeyword::STR1, row ? row->m_Name : std::string()},
                                                        {eKeyword::NUM1, std::to_string(route + 1)},
                                                        {eKeyword::STR2, subtitle}});
    banner->SetForwardText("", kForwardX);
    banner->SetMiddleText(text, kMiddleX, {});
    banner->SetEndText("", kEndX);
    banner->SetTextState(ScrollDirectionController::eTextState::eSearchStart);
    banner->SetPos(kPosition);
    banner->Begin(true, kWidth, false, false, clsCommonDefine::eLayer::UiFrontGame);
    // SetPos puts the labels back to their default sizes, so the smaller size must come after it.
    // Entry 2 is the middle label.
    std::vector<Vector3> sizes(ScrollDirectionController::DefaultTextSize.begin(),
                               ScrollDirectionController::DefaultTextSize.end());
    sizes[2] = kMiddleTextSize;
    std::vector<Vector3> before(sizes.size());
    banner->SetTextSize(sizes, before);
}

void Release() {
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    if (!banner) return;
    // PauseOff acts only on a scroll that is shown, so one still unrolling has to be ended
    // instead.
    banner->IsDisp() ? banner->PauseOff() : banner->End();
}

}  // namespace tw::SearchStartBanner
