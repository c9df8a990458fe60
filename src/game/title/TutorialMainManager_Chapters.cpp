// The chapters that feature screens start after the main tutorial: each explains its screen once and ends by storing
// eEnd in its own progress field, so it is not offered again.
#include "game/core/SoundManager.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"

namespace tw {
namespace {

constexpr eBgmIdx kEnpowerMusic{4};
/// Frames that the enhancement chapter waits for its screen to be asked for.
constexpr int kEnpowerWait = 30;

bool CoverGone() {
    const LoadAnimManager* cover = LoadAnimManager::Instance.Get();
    return !cover || cover->IsEndFadeOut();
}

}  // namespace

void TutorialMainManager::EndChapter() {
    m_bGGAppearEffect = false;
    m_State = eState::eEnd;
    SetPlayerDataState();
    KickTutorialProgress();
}

void TutorialMainManager::EnterExplainChapter() {
    const int line = m_State == eState::eWareHouse_00_Explanation ? 10720 : 10730;
    SayDimmed(line, true);
    HideCircleScope(false);
}

void TutorialMainManager::ProcEndChapterOnMessage() {
    if (!CharaMessageProc(false)) return;
    EndChapter();
}

void TutorialMainManager::ProcSearch00() {
    if (!CharaMessageProc(false)) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    EndChapter();
}

// The enhancement screen is asked for by the list that started the chapter; the line waits for it to be shown.
void TutorialMainManager::EnterUnitEnpower04() {
    Wait(kEnpowerWait);
}

void TutorialMainManager::ProcUnitEnpower04() {
    if (isInitializeInProc) {
        if (!CoverGone()) return;
        isInitializeInProc = false;
        if (SoundManager::Instance) SoundManager::Instance->PlayBgm(kEnpowerMusic, 1, 1, 1);
        return SayDimmed(10630, true);
    }
    ProcEndChapterOnMessage();
}

}  // namespace tw
