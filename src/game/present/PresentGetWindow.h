// The receipt of a take: first the currencies counting up from the player's values, then a page for each thing that
// was opened, then the names of the commanders and items. Each part waits for a tap; the window answers once all
// have been shown.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "game/present/PresentReceipt.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

class PresentGetWindow : public CommonWindowController {
    COMPONENT(PresentGetWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eDone };
    enum class State { Idle, Params, Image, Text, Done };
    enum class CountState { Idle, Countup, End };

    static constexpr float POS_X = -135;
    static constexpr std::array<float, 6> POS_Y_TABLE{15, 40, 65, 90, 115, 140};
    static constexpr float OFFSET_Y = 50;
    /// The side of a gear's frame on a picture page.
    static constexpr float ICON_FRAME_SCALE = 134;

    /// Prepares the pages from the player's values before the take is applied. False when there is nothing to
    /// show, and then the window is not to be opened.
    bool SetPresentList(const PresentList& taken, const RDHPresent_BoxTake* take, const RDHPresent_BoxTake_Many* many);
    /// Done once every part has been tapped through.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// The tap on the window: starts or ends the count, turns a page, or ends a part.
    void OnClickButton();

    /// The icons of backgrounds and effects, which the page that opens the window has downloaded.
    void SetAtlasBGEffect(std::shared_ptr<Atlas> atlas) { m_AtlasBGEffect = std::move(atlas); }
    State GetState() const { return m_State; }
    CountState GetCountState() const { return m_CountState; }

protected:
    void BeforeOpen() override;
    void UpdateMain() override;

private:
    struct Count {
        ReceiptCount value;
        int64_t sum = 0;
    };

    void ShowParams();
    void DrawCount(float progress);
    void TapParams();
    void ShowNextImage();
    void ShowPicture(const ReceiptImagePage& page);
    void ShowNextText();
    /// Moves on to the first part after `done` that has something to show.
    void NextPart(State done);

    Ref<SceneObject> m_ParamsObject;
    std::vector<Ref<SceneObject>> m_Rows;
    std::vector<Ref<Label>> m_LabelValues;
    std::vector<Ref<Label>> m_LabelAddValues;
    Ref<SceneObject> m_ImageObject;
    Ref<Sprite> m_Icon;
    Ref<Sprite> m_IconFrame;
    std::shared_ptr<Atlas> m_AtlasBGEffect;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelMessage;
    Ref<SceneObject> m_TextObject;
    Ref<Label> m_LabelTextTitle;
    std::vector<Ref<Label>> m_LineLabels;

    Receipt m_Receipt;
    std::array<Count, static_cast<size_t>(eReceiptRow::eCount)> m_Counts{};
    State m_State = State::Idle;
    CountState m_CountState = CountState::Idle;
    float m_DeltaTime = 0;
    float m_CountupInterval = 1;
    eAnswer m_Answer = eAnswer::eNone;
};

ENUM_NAMES(PresentGetWindow::eAnswer, eNone, eDone);
ENUM_NAMES(PresentGetWindow::State, Idle, Params, Image, Text, Done);

}  // namespace tw
