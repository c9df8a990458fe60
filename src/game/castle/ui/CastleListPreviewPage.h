// A plain page of the hub window for the driver, until the hub's own pages exist: it lists its states' way on as
// buttons, answers as the page of its state would, and ends the load animation when it arrives, as every page does.
#pragma once

#include "game/ui/CastleMenuListController.h"

namespace tw {

class Label;

class CastleListPreviewPage : public CastleMenuListController {
    COMPONENT(CastleListPreviewPage, CastleMenuListController);

public:
    int GetAnswer() override { return std::exchange(m_Answer, kNoAnswer); }
    /// A press on a button named "Answer<number>" answers that number.
    void OnClickButton(Ref<SceneObject> go);

protected:
    void AfterSetup(eState state) override;
    void AfterDelete() override { m_Answer = kNoAnswer; }

private:
    static constexpr int kNoAnswer = -1;

    Ref<Label> m_LabelRows;
    int m_Answer = kNoAnswer;
};

}  // namespace tw
