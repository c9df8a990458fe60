/*
 * Runs the navigator's window: what it shows, how it opens and closes, and which answer the player
 * gave. SetDispState picks a row from a constant table of layouts and applies it to the figure,
 * panels, buttons and grid. Disp then starts the opening, which UpdateMain carries on step by step
 * through window, figure and buttons. The click handlers turn a button and the display state into
 * an answer, kept until GetAnswer takes it. SetDispState comes before Disp, because a layout shows
 * figure and buttons at once while Disp hides them for their entrance.
 */
#include "game/castle/navi/CastleCharaWindowController.h"

#include <array>
#include <optional>
#include <utility>

#include "game/castle/navi/LevelUpRewardBuildContents.h"
#include "game/core/LocalClock.h"
#include "game/core/SoundManager.h"
#include "game/gear/GearIcon.h"
#include "game/master/MissionParam.h"
#include "game/search/SearchCardController.h"
#include "game/title/CharaDispController.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/PartShown.h"
#include "game/ui/ScrollDirectionController.h"
#include "widgets/Button.h"
#include "widgets/Grid.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TextInput.h"
#include "widgets/UITweener.h"

namespace tw {

using eDispState = CastleCharaWindowController::eDispState;
using eAnswer = CastleCharaWindowController::eAnswer;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

/// A button's colour names one of the game's own button plates: a tint over a pale plate would leave a flat box
/// unlike every other button. Cyan is the action that the window offers, green the start of a search, white the
/// plain answer.
struct Plate {
    Color colour;
    const char* sprite;
};
constexpr std::array<Plate, 3> kPlates{{{kCyan, "button_main"}, {kGreen, "button_green"}, {kWhite, "button_quiet"}}};

// Colours are compared exactly. One that has no plate gets the last entry, so white has to stay
// last for the plain plate to be the fallback.
const char* PlateOf(const Color& colour) {
    for (const Plate& plate : kPlates)
        if (plate.colour == colour) return plate.sprite;
    return kPlates.back().sprite;
}

constexpr const char* kTextBack = "UI_main_text_112";
constexpr const char* kTextGet = "UI_main_text_128";
constexpr const char* kTextPost = "UI_main_text_129";
// Tells the player that gaining the speciality has opened the buildings listed with it.
constexpr const char* kLocationBuildingText = "特産品を獲得したことにより、\n以下の建物が開放されました。";

constexpr int kDecideSound = static_cast<int>(SoundManager::eSE::eDecide);
constexpr int kBattleStartSound = static_cast<int>(SoundManager::eSE::BattleStart);

}  // namespace

// What a layout does to one of the two main buttons. The default look hides the button and leaves
// its plate and text sprite as the last layout set them.
struct CastleCharaWindowController::ButtonLook {
    bool shown = false;
    std::optional<Color> color{};
    /// Null keeps the text sprite; empty hides it; a name shows it with that picture.
    const char* text = nullptr;
    bool label = false;
};

// One row of the table of layouts. A row names only what differs from these defaults: an unnamed
// flag switches its part off, while an unnamed Shown leaves its part as it was.
struct CastleCharaWindowController::Layout {
    /// What a layout does to one part of the window.
    enum class Shown { eKeep, eHide, eShow };
    // ApplyLayout shows the one panel that belongs to this value and hides the other five.
    enum class Content { eMessage, eBuilding, eMissionDetail, eLocationReward, eTweet, eCard };
    /// How the grid is set up: not at all, with the icon atlas of backgrounds and effects, or without one.
    enum class GridSetup { eNone, eWithIcons, eWithoutIcons };

    // Also decides where the frame stands: without the figure it moves to the middle.
    bool chara = false;
    eEmission expression = eEmission::eNone;  // eNone keeps the face.
    Content content = Content::eMessage;
    ButtonLook left{};
    ButtonLook right{};
    bool close = false;
    bool touch = false;
    /// A touch on the window moves the scroll banner above it on, as a touch on the banner itself does.
    bool passToBanner = false;
    Shown title = Shown::eKeep;
    Shown services = Shown::eKeep;
    GridSetup grid = GridSetup::eNone;
    /// The explanation over the grid, for the layouts that set the grid up.
    const char* buildingText = "";
    // Only the left button has a sound that a layout can choose; the right one gets the decide
    // sound in every state.
    int leftSound = kDecideSound;
};

namespace {

using Layout = CastleCharaWindowController::Layout;
using Shown = Layout::Shown;
using Content = Layout::Content;
using GridSetup = Layout::GridSetup;

constexpr CastleCharaWindowController::ButtonLook kBackWhite{true, kWhite, kTextBack};
constexpr CastleCharaWindowController::ButtonLook kGetCyan{true, kCyan, kTextGet};
constexpr CastleCharaWindowController::ButtonLook kGetWhite{true, kWhite, kTextGet};
constexpr CastleCharaWindowController::ButtonLook kPostCyan{true, kCyan, kTextPost};
// The layout itself leaves this button hidden, though its label is switched on; in the two search
// states that use it, StepJiJi shows the button while the window opens.
constexpr CastleCharaWindowController::ButtonLook kSearchLabel{false, kWhite, "", true};

constexpr Layout kMessageLayout{
    .chara = true, .content = Content::eMessage, .passToBanner = true, .title = Shown::eHide, .services = Shown::eHide};
// Shared by the three states that offer a post, which differ only in the panel they show. The
// title is not named here, so it stays as the state before left it.
constexpr Layout TweetConfirm(Content content) {
    return {.chara = true,
            .expression = eEmission::eHappy,
            .content = content,
            .left = kBackWhite,
            .right = kPostCyan,
            .services = Shown::eHide};
}
// Used for missions and for locations alike. The close button is on, so eClose is a possible
// answer here besides the one for posting.
constexpr Layout kTweetSelect{.chara = true,
                              .expression = eEmission::eHappy,
                              .content = Content::eTweet,
                              .left = {false, kWhite, ""},
                              .right = {true, kWhite, ""},
                              .close = true,
                              .services = Shown::eShow};

/// One layout for each display state, in the order of the enumeration.
constexpr std::array<Layout, 16> kLayouts{{
    kMessageLayout,
    // eLevelUpBuilding
    {.content = Content::eBuilding, .close = true, .touch = true, .title = Shown::eHide, .grid = GridSetup::eWithIcons},
    // eMissionDetail
    {.chara = true,
     .expression = eEmission::eNormal,
     .content = Content::eMissionDetail,
     .right = kBackWhite,
     .services = Shown::eHide},
    // eMissionClearConfirm
    {.chara = true,
     .expression = eEmission::eHappy,
     .content = Content::eMissionDetail,
     .left = kGetCyan,
     .right = kBackWhite,
     .services = Shown::eHide},
    // eMissionDispAnim
    {.chara = true, .expression = eEmission::eHappy, .content = Content::eMissionDetail},
    TweetConfirm(Content::eMissionDetail),
    TweetConfirm(Content::eTweet),  // eMissionListTweetConfirm
    kTweetSelect,                   // eMissionTweetSelect
    // eLocationBuilding
    {.content = Content::eBuilding,
     .close = true,
     .touch = true,
     .title = Shown::eHide,
     .grid = GridSetup::eWithoutIcons,
     .buildingText = kLocationBuildingText},
    // eLocationRewardDisp
    {.chara = true,
     .expression = eEmission::eHappy,
     .content = Content::eLocationReward,
     .right = kGetWhite,
     .services = Shown::eHide},
    // eLocationDispAnim
    {.chara = true, .expression = eEmission::eHappy, .content = Content::eLocationReward},
    TweetConfirm(Content::eLocationReward),  // eLocationTweetConfirm
    kTweetSelect,                            // eLocationTweetSelect
    // eSearchGetCard: a touch on the window, beside its icons and lines, goes on as one on the banner does.
    {.content = Content::eCard, .passToBanner = true, .title = Shown::eHide, .grid = GridSetup::eWithIcons},
    // eSearchStartConfirm
    {.chara = true,
     .expression = eEmission::eHappy,
     .content = Content::eMessage,
     .left = {true, kGreen, "", true},
     .right = kSearchLabel,
     .title = Shown::eHide,
     .services = Shown::eHide,
     .leftSound = kBattleStartSound},
    // eSearchEnd
    {.chara = true,
     .expression = eEmission::eHappy,
     .content = Content::eMessage,
     .left = {},
     .right = kSearchLabel,
     .title = Shown::eHide,
     .services = Shown::eHide},
}};

/// The display states that bring each button in after the figure.
bool HasLeftEntrance(eDispState state) {
    // Each state here has a left button in its layout. Disp hides that button, so a state missing
    // from this list would open without it.
    switch (state) {
        case eDispState::eMissionClearConfirm:
        case eDispState::eMissionTweetConfirm:
        case eDispState::eMissionListTweetConfirm:
        case eDispState::eLocationTweetConfirm:
        case eDispState::eSearchStartConfirm: return true;
        default: return false;
    }
}

bool HasRightEntrance(eDispState state) {
    // Follows the right buttons of the layouts in the same way, and adds the two search states,
    // whose layout keeps the button hidden until the opening.
    switch (state) {
        case eDispState::eMissionDetail:
        case eDispState::eMissionClearConfirm:
        case eDispState::eMissionTweetConfirm:
        case eDispState::eMissionListTweetConfirm:
        case eDispState::eMissionTweetSelect:
        case eDispState::eLocationRewardDisp:
        case eDispState::eLocationTweetConfirm:
        case eDispState::eLocationTweetSelect:
        case eDispState::eSearchStartConfirm:
        case eDispState::eSearchEnd: return true;
        default: return false;
    }
}

/// The states whose layout has no figure, so that the opening brings none in.
bool IsGridOnly(eDispState state) {
    // Has to name the same states as the rows without chara; for any other state StepWindow shows
    // the figure once the frame is open.
    return state == eDispState::eLevelUpBuilding || state == eDispState::eLocationBuilding ||
           state == eDispState::eSearchGetCard;
}

// No value means that the button does nothing in this state, and a click then leaves an answer
// that is still waiting alone.
std::optional<eAnswer> LeftAnswer(eDispState state) {
    switch (state) {
        case eDispState::eMissionDetail: return eAnswer::eDetail;
        case eDispState::eMissionClearConfirm: return eAnswer::eGetReward;
        case eDispState::eMissionTweetConfirm:
        case eDispState::eMissionListTweetConfirm:
        case eDispState::eLocationTweetConfirm: return eAnswer::eCancelTweet;
        case eDispState::eMissionTweetSelect:
        case eDispState::eLocationTweetSelect: return eAnswer::eTweetTwitter;
        case eDispState::eSearchStartConfirm: return eAnswer::eSearchStart;
        default: return std::nullopt;
    }
}

std::optional<eAnswer> RightAnswer(eDispState state) {
    switch (state) {
        case eDispState::eMissionDetail: return eAnswer::eConfirm;
        case eDispState::eMissionClearConfirm: return eAnswer::eCancelReward;
        case eDispState::eMissionTweetConfirm:
        case eDispState::eMissionListTweetConfirm:
        case eDispState::eLocationTweetConfirm: return eAnswer::eTweet;
        case eDispState::eMissionTweetSelect:
        case eDispState::eLocationTweetSelect: return eAnswer::eTweetTwitter;
        case eDispState::eLocationRewardDisp: return eAnswer::eGetReward;
        // The same answer as the close button gives, so a caller need not tell the two apart.
        case eDispState::eSearchStartConfirm:
        case eDispState::eSearchEnd: return eAnswer::eClose;
        default: return std::nullopt;
    }
}

template <class T>
void Apply(const Ref<T>& component, Shown show) {
    if (show != Shown::eKeep) PartShown::Show(component, show == Shown::eShow);
}

}  // namespace

DEFINE_COMPONENT(CastleCharaWindowController) {
    BINDS(m_Chara, m_Window, m_TitleObject, m_LabelTitle, m_BuildingObject, m_LabelBuildingText, m_BuildingContents,
          m_CardObject, m_MessageObject, m_LabelMessage, m_TweetObject, m_InputTweetText, m_LimitObject, m_LabelLimit,
          m_MissionDetailObject, m_LocationRewardObject, m_ButtonRaidMulti, m_RaidMultiAnswers, m_ButtonClose,
          m_ButtonLeft, m_SpriteLeftButtonBack, m_SpriteLeftButtonText, m_SpriteTwitter, m_SpriteSearchContinue,
          m_ButtonLeftLabel, m_ButtonRight, m_SpriteRightButtonBack, m_SpriteRightButtonText, m_SpriteFaceBook,
          m_SpriteSearchCancel, m_ButtonRightLabel, m_TouchSencer, m_BannerRelay, m_TapArrow);
    BINDS(m_GageRyo, m_LabelMissionRyoNum, m_LabelMissionRyoAddNum, m_GageKome, m_LabelMissionKomeNum,
          m_LabelMissionKomeAddNum, m_LabelMissionHoujuNum, m_LabelMissionHoujuAddNum, m_LabelMissionBattlePointNum,
          m_LabelMissionBattlePointAddNum, m_LabelMissionEXPNum, m_LabelMissionItemType, m_LabelMissionItem,
          m_LabelMissionItemEnd);
    BINDS(m_LocationGageRyo, m_LabelLocationRyoNum, m_LabelLocationRyoAddNum, m_LabelLocationGachaPNum,
          m_LabelLocationGachaPAddNum, m_LabelLocationBattlePointNum, m_LabelLocationBattlePointAddNum,
          m_LocationRewardCardObject, m_LabelLocationCardName, m_LocationRewardGearObject, m_LabelLocationGearName);
    SETTINGS(m_LocationRewardGrid, m_SearchCard);
    HANDLERS(OnClickLeftButton, OnClickRightButton, OnClickCloseButton, OnClickRaidMultiButton, OnClickBannerRelay,
             OnLongTouchCardIcon, OnLongTouchGearIcon, OnTweenEndJiJi, OnTweenEndLeftButton, OnTweenEndRightButton);
}

void CastleCharaWindowController::Awake() {
    // Registered under both types, so that code which knows only NavigatorWindow reaches the same
    // object. A later Awake takes both places over.
    Instance = this;
    NavigatorWindow::Instance = this;
    if (m_LabelMessage) m_LabelMessage->SetShrinkToFit(true, kMessageHeight);
}

void CastleCharaWindowController::Setup() {
    using PartShown::Show;
    m_Chara->Setup();
    Show(m_ButtonLeft, false);
    Show(m_ButtonRight, false);
    Show(m_RaidMultiAnswers, false);
}

CastleCharaWindowController::eAnswer CastleCharaWindowController::GetAnswer() {
    // Reading clears the answer, so one press is acted on once; a caller that needs it twice has
    // to keep the value. A second press before the reading replaces the first.
    return std::exchange(m_Answer, eAnswer::eNone);
}

// ---- layout

void CastleCharaWindowController::SetDispState(eDispState state, bool bEvent) {
    using PartShown::Show;
    // Kept for later as well: the opening steps and the click handlers go by this state and not by
    // the layout.
    m_DispState = state;
    // These parts are switched off for every state first. ApplyLayout turns the two labels on
    // again where the row asks for them; the united sieges' answers stay off until
    // SetRaidMultiButtonActive.
    Show(m_SpriteSearchContinue, false);
    Show(m_SpriteSearchCancel, false);
    Show(m_ButtonLeftLabel, false);
    Show(m_ButtonRightLabel, false);
    Show(m_RaidMultiAnswers, false);
    m_ButtonLeft->SetSound(kDecideSound);
    m_ButtonRight->SetSound(kDecideSound);
    const auto index = static_cast<size_t>(state);
    // A state beyond the table keeps the last layout, with only the parts above hidden and the
    // sounds reset. A negative value would become a huge index and end here too.
    if (index >= kLayouts.size()) return;
    ApplyLayout(kLayouts[index], bEvent);
}

void CastleCharaWindowController::SetDispState(eDispState state, const MissionRow* elem) {
    // Without a mission row the test stops at the null pointer and the state counts as no event.
    SetDispState(state, elem && elem->IsEventChara(LocalClock::GetNowTime()));
}

void CastleCharaWindowController::ApplyLayout(const Layout& layout, bool bEvent) {
    using PartShown::Show;
    if (layout.chara) {
        m_Chara->Disp();
        // The message layout names no expression, so the face that SetMessage chose survives it.
        if (layout.expression != eEmission::eNone) m_Chara->ChangeEmissionAddEvent(layout.expression, bEvent);
    } else {
        m_Chara->Hide();
    }
    PlaceFrame(layout.chara);
    const std::array<std::pair<Content, Ref<SceneObject>>, 6> panels{{
        {Content::eMessage, m_MessageObject},
        {Content::eBuilding, m_BuildingObject},
        {Content::eMissionDetail, m_MissionDetailObject},
        {Content::eLocationReward, m_LocationRewardObject},
        {Content::eTweet, m_TweetObject},
        {Content::eCard, m_CardObject},
    }};
    // Every panel is set, not only the wanted one, so that the panel of the state before cannot
    // stay behind.
    for (const auto& [content, panel] : panels) Show(panel, content == layout.content);

    ApplyButton(m_ButtonLeft, m_SpriteLeftButtonBack, m_SpriteLeftButtonText, layout.left);
    ApplyButton(m_ButtonRight, m_SpriteRightButtonBack, m_SpriteRightButtonText, layout.right);
    Show(m_ButtonLeftLabel, layout.left.label);
    Show(m_ButtonRightLabel, layout.right.label);
    // Replaces the decide sound that SetDispState has just set; eSearchStartConfirm gets the
    // battle start sound this way.
    m_ButtonLeft->SetSound(layout.leftSound);
    Show(m_ButtonClose, layout.close);
    Show(m_TouchSencer, layout.touch);
    // The window lies behind the banner's blocker or, in the tutorial, in front of it: either takes the touch.
    Show(m_BannerRelay, layout.passToBanner);
    // Passed on when false as well, so that a layout without the relay takes back what an earlier
    // message layout allowed.
    if (ScrollDirectionController::Instance)
        ScrollDirectionController::Instance->SetBlockerLeadsOn(layout.passToBanner);
    Apply(m_TitleObject, layout.title);
    Apply(m_SpriteTwitter, layout.services);
    Apply(m_SpriteFaceBook, layout.services);

    // The two building layouts and the card layout come through here. Text and atlas are set anew
    // each time, so the grid does not depend on which of them was shown last.
    if (layout.grid != GridSetup::eNone) {
        m_LabelBuildingText->SetText(layout.buildingText);
        m_BuildingContents->Setup(layout.grid == GridSetup::eWithIcons ? m_AtlasBGEffect : nullptr);
        ScrollGridToStart();
    }
    // Laid out only now, after the loop above has switched its panel on.
    if (layout.content == Content::eLocationReward && m_LocationRewardGrid) m_LocationRewardGrid->Reposition();
    PlayIdle();
}

// The frame stands aside for the figure; without it, it stands in the middle, under the banner's scroll.
void CastleCharaWindowController::PlaceFrame(bool besideFigure) {
    if (!m_Window) return;
    const Ref<SceneObject> frame = m_Window->Object();
    // Remembered once, before the first move. Read later, it could be the middle position, and the
    // frame would never return to the figure's side. A frame at x = 120 goes to 0 without the
    // figure and back to 120 with it, while y and z stay.
    if (!m_FrameBesideFigure) m_FrameBesideFigure = frame->LocalPosition();
    Vector3 at = *m_FrameBesideFigure;
    if (!besideFigure) at.x = 0;
    frame->SetLocalPosition(at);
}

void CastleCharaWindowController::ApplyButton(const Ref<Button>& button, const Ref<Sprite>& back,
                                              const Ref<Sprite>& text, const ButtonLook& look) {
    PartShown::Show(button, look.shown);
    // Without a colour the plate stays as the last layout left it; kCyan, for one, gives
    // button_main.
    if (look.color && back) back->SetSpriteName(PlateOf(*look.color));
    if (look.text && text) {
        // The null test above has to come first, since this reads the first character.
        const bool named = look.text[0] != '\0';
        text->Object()->SetActive(named);
        if (named) text->SetSpriteName(look.text);
    }
}

void CastleCharaWindowController::ScrollGridToStart() {
    if (m_BuildingContents) m_BuildingContents->ResetLoop();
}

// ---- message and grid lists

void CastleCharaWindowController::SetMessage(const std::string& text, eEmission emission, bool bEvent) {
    // The face set below replaces the one that the layout chose, so a message belongs after
    // SetDispState. The other way round, a row that names an expression, such as eSearchEnd with
    // eHappy, would win.
    m_LabelMessage->SetText(text);
    m_Chara->ChangeEmissionAddEvent(emission, bEvent);
}

void CastleCharaWindowController::SetMessage(GameMessage::eID id, bool bEvent) {
    // The message table supplies both the text and the face that goes with it, so the two cannot
    // drift apart.
    SetMessage(GameMessage::Get(id), GameMessage::GetExpression(id), bEvent);
}

void CastleCharaWindowController::SetBuildingIDList(std::vector<int>& list) {
    m_BuildingContents->SetBuildingIDList(list);
}

void CastleCharaWindowController::SetBGIDList(std::vector<int>& list) {
    m_BuildingContents->SetBGIDList(list);
}

void CastleCharaWindowController::SetEffectIDList(std::vector<int>& list) {
    m_BuildingContents->SetEffectIDList(list);
}

int CastleCharaWindowController::GetBGIDListCount() const {
    return static_cast<int>(m_BuildingContents->GetBGIDList().size());
}

int CastleCharaWindowController::GetEffectIDListCount() const {
    return static_cast<int>(m_BuildingContents->GetEffectIDList().size());
}

void CastleCharaWindowController::SetCloseButtonActive(bool active) {
    // Overrides the layout's choice until the next SetDispState sets the button again.
    PartShown::Show(m_ButtonClose, active);
}

void CastleCharaWindowController::SetRaidMultiButtonActive(bool active) {
    // Belongs after SetDispState, which hides these answers. While they are active, UpdateMain
    // keeps the tap arrow off.
    PartShown::Show(m_RaidMultiAnswers, active);
}

// ---- opening and closing

void CastleCharaWindowController::Disp(clsCommonDefine::eLayer layer) {
    Object()->SetActive(true);
    m_Window->Reset();
    StopIdle();
    // Drops a press left over from the last showing; otherwise the first GetAnswer would report it
    // as the reply to the new question.
    m_Answer = eAnswer::eNone;
    m_Window->Open();
    m_WindowState = eWindowState::eOpening;
    m_TweenState = eTweenState::eWindow;
    // Buttons and figure are hidden here although the layout may have shown them, because
    // StepWindow and StepJiJi bring them in one after the other.
    PartShown::Show(m_ButtonLeft, false);
    PartShown::Show(m_ButtonRight, false);
    m_Chara->Hide();
    Object()->SetLayerRecursively(layer);
}

void CastleCharaWindowController::DispImmidiate() {
    // Touches the object alone: no opening runs, and the window state and the answer stay as they
    // were.
    Object()->SetActive(true);
}

void CastleCharaWindowController::HideImmidiate() {
    Object()->SetActive(false);
}

void CastleCharaWindowController::Hide() {
    StopIdle();
    m_Answer = eAnswer::eNone;
    m_Chara->Hide();
    // This only starts the closing. StepClosing reaches eClose, so UpdateMain has to be called
    // until then. An opening that is cut short here goes no further, because its steps run only in
    // eOpening.
    m_WindowState = eWindowState::eClosing;
    m_Window->Close();
}

void CastleCharaWindowController::UpdateMain() {
    // The reward gauges step apart from the opening, so they also run while the window stands
    // open.
    if (m_bRewardAnimate) StepRewardGage();
    if (m_bLocationRewardAnimate) StepLocationRewardGage();
    if (m_WindowState == eWindowState::eOpening) {
        // One step a call: the call that finds the frame open starts the figure, a later one the
        // buttons, and another sets eOpen. Even with no entrance to wait for, that takes three
        // calls.
        switch (m_TweenState) {
            case eTweenState::eWindow: StepWindow(); break;
            case eTweenState::eJiJi: StepJiJi(); break;
            case eTweenState::eButton: StepButton(); break;
            case eTweenState::eIdle: break;
        }
    } else if (m_WindowState == eWindowState::eClosing) {
        StepClosing();
    }
    if (m_TapArrow) {
        const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
        // A question answered by its own buttons (the united sieges' help) waits for them, not for a touch.
        const bool answers = m_RaidMultiAnswers && m_RaidMultiAnswers->IsActive();
        // The relay is active only under layouts with passToBanner, so the arrow needs an open
        // window, such a layout and a banner that waits for a tap.
        const bool awaited = m_WindowState == eWindowState::eOpen && m_BannerRelay && m_BannerRelay->IsActive() &&
                             banner && banner->WaitsForTap() && !answers;
        // Compared first, since this runs on every call and the arrow is to be switched only on a
        // change.
        if (m_TapArrow->IsActive() != awaited) m_TapArrow->SetActive(awaited);
    }
}

void CastleCharaWindowController::StepWindow() {
    // This is the frame's own state, kept by m_Window; m_WindowState stays at eOpening until
    // figure and buttons are in as well.
    if (m_Window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
    if (!IsGridOnly(m_DispState)) {
        m_Chara->Disp();
        PlayEntrance(m_Chara->Object(), m_bTweenJiji);
    }
    ScrollGridToStart();
    m_TweenState = eTweenState::eJiJi;
}

void CastleCharaWindowController::StepJiJi() {
    // PlayEntrance leaves the flag false when nothing can play, and the step then passes without
    // waiting.
    if (m_bTweenJiji) return;
    if (m_DispState != eDispState::eLevelUpBuilding) {
        if (HasLeftEntrance(m_DispState)) {
            // Shown before the entrance, because PlayEntrance plays nothing on a hidden object.
            PartShown::Show(m_ButtonLeft, true);
            PlayEntrance(m_ButtonLeft->Object(), m_bTweenLeftButton);
        }
        if (HasRightEntrance(m_DispState)) {
            PartShown::Show(m_ButtonRight, true);
            PlayEntrance(m_ButtonRight->Object(), m_bTweenRightButton);
        }
    }
    m_TweenState = eTweenState::eButton;
}

void CastleCharaWindowController::StepButton() {
    // The two entrances run side by side, and the window counts as open only when the later one
    // has ended.
    if (m_bTweenLeftButton || m_bTweenRightButton) return;
    PlayIdle();
    m_WindowState = eWindowState::eOpen;
    m_TweenState = eTweenState::eIdle;
}

void CastleCharaWindowController::StepClosing() {
    if (m_Window->GetWindowState() == CommonWindowController::eWindowState::eClose) {
        m_WindowState = eWindowState::eClose;
    }
}

// The flag is set before the play, since a tween already at its end reports its end inside the play. An object that
// cannot play (hidden, or without a tween of the group) would never report: nobody waits for it.
void CastleCharaWindowController::PlayEntrance(const Ref<SceneObject>& object, bool& running) {
    // The search is for the entrance group, so an object that has only an idle tween is not waited
    // for. The reference stands for the member flag that the matching OnTweenEnd handler clears.
    running = object && object->IsActiveInTree() && FindTween<UITweener>(object, kTweenGroupEntrance);
    if (!running) return;
    ResetTween(object, true, kTweenGroupEntrance);
    PlayTweenLight(object, true, kTweenGroupEntrance);
}

void CastleCharaWindowController::PlayIdle() {
    // Both buttons are rewound and started together, so that they keep the same beat, also when a
    // layout change on an open window restarts them.
    for (const Ref<Button>& button : {m_ButtonLeft, m_ButtonRight}) {
        ResetTween(button->Object(), true, kTweenGroupIdle);
        PlayTweenLight(button->Object(), true, kTweenGroupIdle);
    }
}

void CastleCharaWindowController::StopIdle() {
    for (const Ref<Button>& button : {m_ButtonLeft, m_ButtonRight}) StopTween(button->Object(), kTweenGroupIdle);
}

// ---- handlers

void CastleCharaWindowController::OnClickLeftButton() {
    const std::optional<eAnswer> answer = LeftAnswer(m_DispState);
    if (!answer) return;
    m_Answer = *answer;
    // Only a press in this state takes the tutorial's circle scope away. Without a tutorial
    // manager the answer is all that is set.
    if (m_DispState == eDispState::eMissionClearConfirm) {
        if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->HideCircleScope(false);
    }
}

void CastleCharaWindowController::OnClickRightButton() {
    // In a state without a right answer, whatever answer is waiting stays.
    if (const std::optional<eAnswer> answer = RightAnswer(m_DispState)) m_Answer = *answer;
}

void CastleCharaWindowController::OnClickCloseButton() {
    // Unlike the two main buttons, this gives the same answer in every display state.
    m_Answer = eAnswer::eClose;
}

void CastleCharaWindowController::OnClickBannerRelay() {
    // Sets no answer, since the touch is meant for the banner; without a banner it is dropped.
    if (ScrollDirectionController::Instance) ScrollDirectionController::Instance->OnClickCollider();
}

void CastleCharaWindowController::OnClickRaidMultiButton() {
    m_Answer = eAnswer::eRaidMulti;
}

void CastleCharaWindowController::OnLongTouchCardIcon(const Ref<SceneObject>& object) {
    // Card icons answer only in eSearchGetCard. Elsewhere the stored icon is cleared, so that none
    // from an earlier search is left to read, and the answer stays as it is.
    if (m_DispState != eDispState::eSearchGetCard) {
        m_CardIcon = {};
        return;
    }
    m_CardIcon = object;
    m_Answer = eAnswer::eDetail;
}

void CastleCharaWindowController::OnLongTouchGearIcon(const Ref<SceneObject>& object) {
    const Ref<GearIcon> icon = ComponentOf<GearIcon>(object);
    if (!icon) return;
    // The gear data and eGearDetail go together: an object without a GearIcon changes neither, so
    // the answer never comes without its data.
    m_GearData = icon->GetGearData();
    m_Answer = eAnswer::eGearDetail;
}

void CastleCharaWindowController::OnTweenEndJiJi() {
    // StepJiJi waits for this flag. Without the report the opening would stop before the buttons
    // come in.
    m_bTweenJiji = false;
}

void CastleCharaWindowController::OnTweenEndLeftButton() {
    // StepButton waits for this flag and for the right button's, so a missing report from either
    // would keep the window from reaching eOpen.
    m_bTweenLeftButton = false;
}

void CastleCharaWindowController::OnTweenEndRightButton() {
    m_bTweenRightButton = false;
}

// ---- icon atlas of backgrounds and effects

void CastleCharaWindowController::Delete() {
    // The contents go first, since Setup may have handed them the atlas that is released next.
    // After this a layout with icons passes null to Setup until an atlas is set again.
    m_BuildingContents->Delete();
    m_AtlasBGEffect = nullptr;
}

}  // namespace tw
