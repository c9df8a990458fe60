#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/api/records/StatusChange.h"
#include "game/battle/hud/BattleStatusIcons.h"
#include "game/master/BattleTypes.h"
#include "game/master/GridCell.h"
#include "widgets/Widget.h"

namespace tw {

class BattleUnit;
class BoxCollider;
class Label;
class Sprite;
class TweenScale;
class UITweener;

/// The badge that floats over one unit of the board: the side's colours, the commander's face (or the building's
/// picture), the name and the soldiers' gauge. It reads its unit only when told to; the battle decides when.
class BattleUnitIcon : public Component {
    COMPONENT(BattleUnitIcon, Component);

public:
    /// The cell that the icon was last laid over; the manager lays it again when its unit stands elsewhere.
    GridCell placedCell{-1, -1};
    /// Seconds since a walk hid the icon, -1 when it is not so hidden, and how long of it the figure stood still.
    float walkHidden = -1;
    float walkStill = 0;
    /// The skill points for which the skill mark was last set.
    int shownSkillPoint = -1;

    /// The smallest fill shown for a unit that still has soldiers.
    static constexpr float MIN_GAGE_DISP = 0.02f;
    static constexpr Color TARGET_COLOR{1, 1, 0, 1};
    /// The size of a lord's name over a waiting-bar button, in the button's own units.
    static constexpr float BUTTON_NAME_SIZE = 11;

    /// Builds the badge's parts and takes the unit's identity, colours, name and soldiers.
    void SetUp(BattleUnit& unit);
    /// Builds the badge as a button of the siege's waiting bar: a square face with the name over it, the gauge under
    /// it, the skill mark and the yellow card, measured in the bar's units.
    void SetUpButton(BattleUnit& unit);
    /// Sets a waiting-bar button's name `lift` of the button's units higher than its place just over the face.
    void LiftButtonName(float lift);

    void SetCorps(BattleUtil::eCorps corps, eUnitType unitType);
    void SetName(const std::string& name);
    /// The ring round this player's own units (and the number under it); true for his own unit.
    bool SetPlayerIconDisp(const BattleUnit& unit);
    /// The number of the player's unit, `num` + 1, just right of the name; a reinforcement's reads "援" before it.
    void SetPlayerNumber(int num);
    int playerNum() const { return m_playerNum; }
    bool IsPlayerCircleShown() const;
    const Ref<Label>& numberLabel() const { return m_LabelNumber; }
    /// Draws the badge among the others by its unit's row, `row` cells from the board's near corner: the nearer the
    /// viewer, the deeper, so that the badge of a nearer unit lies whole over the badges behind it.
    void SetRowDepth(int row);
    int depthBase() const { return m_depthBase; }
    /// The pointer to the unit: down, or aslant when the badge stands aside for a neighbour.
    void SetArrow(bool isDownVec);
    bool IsArrowDown() const { return m_arrowDown; }
    /// The badge of the unit chosen for a command bobs, and this player's ring turns with it when `rotate`.
    void StartTweenAnime(bool rotate);
    void StopTweenAnime(bool rotate);
    bool IsBobbing() const;
    /// Grey for a unit that has acted or may not act; back to the side's colours.
    void SetDisableActionColor();
    void SetEnableActionColor();
    Color frameColor() const;

    /// A comment over the badge in its balloon; an empty one closes the balloon, `std::nullopt` at once.
    void SetMessage(const std::optional<std::string>& message, bool withAnime);
    /// The act that the unit chose this turn, in `color`, over the comment until `ResetMessage`.
    void SetActMessage(const std::string& message, Color color);
    void ResetMessage();
    /// Ends an act message at once with the comment that it covered.
    void RestoreComment();
    /// A touch on the balloon while it tells the unit's act shows that act on the board again.
    void OnClickMessage(Ref<SceneObject> go);
    /// The balloon's colour, only while the badge shows.
    void SetMessageColor(Color color);
    bool IsActMessageDisp() const { return m_actMessage; }
    bool IsPlayingMessageTween() const;
    bool IsMessageShown() const;
    const std::string& messageText() const;
    Color messageColor() const;
    const Ref<Label>& nameLabel() const { return m_LabelPlayerName; }
    /// Where the badge, its face, name and gauge, stands on the screen while it shows.
    std::optional<Rect> ShownBadgeRect() const;
    /// The mark that a skill may be used: white when the first may, green when the second, both in turn for both.
    void SetDispSkillSprite(const BattleUnit& unit, bool forceUnDisp);
    /// The card that warns a player who lets his time run out; only the waiting bar's buttons have one.
    const Ref<Sprite>& yellowCard() const { return m_YellowCard; }
    bool IsYellowCardShown() const;
    /// The card drops onto the button, or shrinks away; it hides at the end of `HideYellowCard`.
    void PlayYellowCard(bool show);
    void HideYellowCard();
    /// Drawing depths of a waiting bar's button: the card at `top`, the other parts below it.
    void SetButtonDepths(int top);
    /// Shows the gauge at `value` (soldiers over their maximum) at once, stopping a running change.
    void SetHPGageDisp(float value);
    /// Moves the gauge to `value` after a short wait, in frames of the 30 frames-per-second battle; both are shorter
    /// while skill effects play in their short form.
    void ChangeGageDisp(float value);

    /// Previews on the gauge what a command would take (`value` holds one fraction of the maximum, or the lowest and
    /// the highest), or, for a negative fraction, what it would heal. Two values alternate in `color`'s two colours.
    void SetDamageGageDisp(const std::vector<float>& value, bool dispDamage, std::array<Color, 2> color);
    bool IsDamagePreviewShown() const;
    /// Previews a skill of several hits, hit by hit: the gauge loses one hit's `damage` (its lowest and highest, as
    /// fractions of the maximum) after another, from `atkCnt` hits up to `atkCntMax`, first at the lowest damage and
    /// then at the highest, pausing between the passes. Both counts at 0 or below end the preview.
    void SetPingpongAnim(std::array<float, 2> damage, int atkCnt, int atkCntMax);
    /// The hit-by-hit preview runs.
    bool pingpongAnim() const { return m_bPingpongAnim; }
    /// The mark of a target: the chosen target's ring blinks; a unit that could be attacked shows the word.
    void SetTargetDisp(const BattleUnit& unit, bool flg, bool isTweenAlpha);
    void StopTargetTween();
    bool IsTargetShown() const;
    float previewFill() const;
    /// Alternating between the lowest and the highest damage.
    bool tweenDamage() const { return m_bDispMinMax; }

    /// Shows the marks of what the unit's status change raises and lowers. The first call, at set-up, hides them.
    void SetPUPIcon(const RDHTypes::StatusChange& sc);
    /// Applies a cancelling skill to the marks shown: those that lose their reason shrink away one after another.
    /// What was cancelled, or nothing when the player shortened indirect skill effects.
    BattleStatusIcons::Cancelled PlayCancelStatusIconTween(const BattleSkillParam::Element& elem);
    void SkipStatusIconTween();
    /// The marks that a cancel took away are still shrinking.
    bool tweenAlphaPlay() const { return m_bTweenAlphaPlay; }
    /// Whether the mark of `type` shows.
    bool IsStatusIconShown(BattleStatusIcons::eStatusChangRoughType type) const;
    /// A touch on a status mark: the skill record window reads out what the mark stands for.
    void OnPressSkillIcon(Ref<SceneObject> go);
    /// A touch on the equip button opens the gear window on the unit's gear, while the board waits for commands.
    void OnClickEquipButton(Ref<SceneObject> go);
    /// The gear window was opened from this badge and is not yet closed.
    bool dispGearDetail() const { return m_DispGearDetail; }
    void InitDispGearDetailFlg() { m_DispGearDetail = false; }
    /// The marks in their own colours again once the record window closes; a dead unit's are hidden.
    void ResetStatusMarks(bool dead);

    /// The frame's alpha; writing it sets every part's.
    float allAlpha() const;
    void SetAllAlpha(float alpha);

    /// The gauge is still moving.
    bool IsEnableUpdate() const { return m_bUpdate; }
    float targetAmount() const { return m_targetAmount; }
    float gaugeFill() const;
    BattleUtil::eCorps corps() const { return m_corps; }
    int userID() const { return m_userID; }
    int deckID() const { return m_deckID; }
    std::shared_ptr<BattleUnit> unit() const { return m_unit.lock(); }

    /// The fill shown for a ratio of soldiers: never below the smallest one while any are left.
    static float GaugeFill(float ratio);

protected:
    void Update() override;

private:
    void SetFace(const BattleUnit& unit);
    void SetGaugeColour(float ratio);
    void UpdateStatusIcons();
    void UpdateMinMax();
    void UpdatePingpong();
    void UpdateGearDetail();
    void StopPingpong();
    void SizeBalloon();
    /// Slides the shown balloon along over the badge so that it stays whole on the screen.
    void KeepBalloonOnScreen();
    void SetActMessageShown(bool shown);
    /// The balloon's tween ended: a closing balloon hides and the badge goes back to the still panel.
    void TweenEnd_WindowAnime(UITweener& tween);
    void OpenBalloon();
    void CloseBalloonNow();
    Ref<TweenScale> BalloonTween() const;

    Ref<Sprite> MakePart(const char* name, const char* atlas, const char* sprite, Vector2 size, Pivot pivot,
                         int depth) const;
    /// An outlined label of the badge; `size` is in badge pixels.
    Ref<Label> MakeLabel(const char* name, const Ref<SceneObject>& parent, float size, int depth) const;
    // The parts of the badge over the board, made by SetUp in this order.
    void MakeFaceAndGauge();
    void MakeTargetMark();
    void MakeStatusMarks();
    void MakeEquipButton(const BattleUnit& unit);
    void MakePlayerMarks();
    void MakeBalloon();
    void Bind(BattleUnit& unit, float px);
    /// Shows the unit on the parts just made: its side, name, soldiers, face and skill mark.
    void ShowUnit(const BattleUnit& unit);

    Ref<Sprite> m_SpriteBack, m_SpriteFrame, m_SpriteFace, m_SpriteTrough, m_SpriteGage;
    Ref<Sprite> m_SpriteSkillUsable, m_YellowCard, m_PlayerCircle, m_SpriteArrow;
    Ref<Label> m_LabelNumber;
    int m_playerNum = 0;
    bool m_arrowDown = true;
    /// The bobbing of a chosen unit's badge moves this holder of every part.
    Ref<SceneObject> m_Body;
    /// The balloon: its holder, which its tween scales, the sliced sprite and the text.
    Ref<SceneObject> m_MessageTween;
    Ref<Sprite> m_MessageWindow;
    Ref<Label> m_Message;
    Ref<BoxCollider> m_MessageTouch;
    std::string m_pastMessage;
    bool m_actMessage = false;
    Ref<SceneObject> m_Target;
    Ref<Sprite> m_TargetCircle;
    Ref<Label> m_TargetWord;
    /// The soldiers already lost, and the preview of a command's damage or healing.
    Ref<Sprite> m_SpriteLost, m_SpritePreview;
    bool m_bDispMinMax = false;
    float m_minMaxCnt = 0;
    float m_minDamageAmount = 0, m_maxDamageAmount = 0;
    std::array<Color, 2> m_minMaxColor{};
    bool m_showingMax = false;
    /// The hit-by-hit preview: the fills of each pass (lowest, highest) step by step, where it stands, and its clocks.
    /// The equip button, shown for a commander's unit with gear, and the gear that it opens.
    Ref<SceneObject> m_EquipObj;
    Ref<Sprite> m_EquipBack;
    Ref<Label> m_EquipText;
    bool m_DispGearDetail = false;
    bool m_bPingpongAnim = false;
    std::array<std::vector<float>, 2> m_pingpongAmount;
    int m_pingpongIndex = 0, m_pingpongMinmaxIndex = 0;
    float m_pingpongCnt = 0, m_pingpongWaitCnt = 0;
    /// The depth that the badge's parts are drawn at, each at its own step above it; set as the badge is built.
    int m_depthBase = 0;
    /// Units per badge pixel: the board's chip scale over the map, 1 on the waiting bar.
    float m_px = 1;
    bool m_asButton = false;
    Ref<Label> m_LabelPlayerName;
    std::array<Ref<Sprite>, BattleStatusIcons::ICON_COUNT> m_UpDownIcon;
    std::optional<RDHTypes::StatusChange> m_statusChange;
    float m_waitDelay = 0;
    bool m_bTweenAlphaPlay = false;
    std::weak_ptr<BattleUnit> m_unit;
    BattleUtil::eCorps m_corps = BattleUtil::eCorps::East;
    int m_userID = 0, m_deckID = 0;
    /// The commander's card, whose face is waited for while the small icons load; 0 once it is shown.
    int m_faceCardID = 0;

    float m_currentAmount = 0;
    float m_WaitCnt = 0;
    float m_ChangeCnt = 30;
    float m_amountVelocity = 0;
    float m_targetAmount = 0;
    bool m_bUpdate = false;
};

}  // namespace tw
