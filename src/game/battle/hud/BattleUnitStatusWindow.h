#pragma once

#include <optional>

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/api/records/Battle.h"
#include "game/api/records/StatusChange.h"
#include "game/battle/hud/BattleAdvantageArrow.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BattleTypes.h"

namespace tw {

class BattleDamageGageController;
class BattleUnit;
class BattleUnitStatusSubWindow;
class Label;
class Sprite;
class TweenAlpha;
class UITweener;
class UnitIcon;

/// The panel that shows one unit of the board in detail: face, name, soldiers, the four parameters, fierce points,
/// skills, gear, the advantage arrow against the other unit of an exchange and the preview of the damage that the
/// other unit would deal. The battle owns one for each side; it fills a window with UpdateInfo, shows its object and
/// then opens it.
class BattleUnitStatusWindow : public Component {
    COMPONENT(BattleUnitStatusWindow, Component);

public:
    /// The smallest fill of a damage preview that shows any damage.
    static constexpr float MinGageAmount = 0.06f;
    /// Seconds of unscaled time between the preview's lowest and highest damage.
    static constexpr float MIN_MAX_SEC = 1.0f;
    /// The tween group of the status windows.
    static constexpr int TWEEN_GROUP = 100;
    /// How much higher the window stands in a united siege.
    static constexpr float SIEGE_RAISE = 42;

    // ---- The commander block
    Ref<UnitIcon> m_unitIcon;
    Ref<Label> m_labelName, m_labelGageValue, m_labelAttack, m_labelDefence, m_labelIntelli, m_labelAgility, m_labelFP;
    Ref<BattleDamageGageController> m_gageCtrl;
    // ---- The rest of the layout
    Ref<SceneObject> m_UpIcon, m_DownIcon;
    std::vector<Ref<Label>> m_SkillTagName, m_SkillName;
    Ref<Label> m_SkillPoint;
    std::vector<Ref<Sprite>> m_SpriteDamageBar;
    Ref<Sprite> m_SpriteDamageBarMask;
    Ref<SceneObject> m_AttackMark;
    Ref<Sprite> m_ActWindow;
    Ref<Label> m_ActLabel;
    Ref<SceneObject> m_ObjEquip, m_ObjFP;
    std::vector<Ref<SceneObject>> m_StatusIcon;
    std::vector<Ref<TweenAlpha>> m_UpIconTween, m_DownIconTween;
    Ref<TweenAlpha> m_TweenAlpha;
    Ref<SceneObject> m_root;
    Ref<Sprite> m_window;
    Ref<BattleUnitStatusSubWindow> m_subWindow;

    /// Stores the side and moves the content for a stretched window.
    void Init(BattleUtil::eCorps corps);
    /// In a united siege the window stands higher, clear of the comment over the waiting units' bar.
    void PlaceForSiege(bool unitedSiege);

    /// Fills the window for `unit`. `targetUnit` is the other unit of an exchange, whose attack on `unit` is
    /// previewed when `dispDamage`; `calcDamageFlag` previews it even out of range. Returns the lowest and highest
    /// damage previewed, or the single value 0 without a unit.
    std::vector<int> UpdateInfo(BattleUnit* unit, BattleUnit* targetUnit, bool dispDamage, bool dispAttackMark);
    std::vector<int> UpdateInfo(BattleUnit* unit, BattleUnit* targetUnit, bool dispDamage, bool dispAttackMark,
                                bool calcDamageFlag, bool& skillDamage);
    /// After a status change ends: attack and defence under its factors alone.
    void UpdateInfo(const BattleUnit& unit, const RDHTypes::StatusChange& sc);
    /// Moves the soldier gauge from `init_hp` to the unit's soldiers, with the numbers following it.
    void AnimDamageGage(BattleUnit& src_unit, int init_hp);
    /// The act caption: "攻撃", or the skill that was used.
    void SetActInfo(GameServer::eAct act, const BattleSkillParam::Element* elem);

    void Open(bool reset = true);
    void Close();
    /// The finish of the window's tween: shown after it ran forwards, hidden after it ran backwards.
    void OnTweenEnd(Ref<UITweener> tweener);
    void OnClickGear();
    /// A tap on the window: the battle opens its unit's squad in detail.
    void OnClickStatus();

    bool disp() const { return m_disp; }
    bool tweening() const;
    bool sub_disp() const;
    bool sub_tweening() const;
    BattleUnit* unit() const { return m_unit.lock().get(); }
    bool dispCommonDetail() const { return m_dispCommonDetail; }
    /// The preview bar's present fill and whether it shows the highest damage; for the board's own checks.
    float previewFill() const;
    bool previewShowsHighest() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetParameters(const BattleUnit& unit);
    void SetHP(const BattleUnit& unit);
    void SetSkills(const BattleUnit& unit);
    void SetSkillPoint(const BattleUnit& unit, const BattleSkillParam::Ptr& first);
    void SetDamagePreview(BattleUnit& unit, BattleUnit& attacker, bool dispDamage, bool calcDamageFlag,
                          std::array<float, 2>& damage, bool& skillDamage);
    void SetPreviewFills(const BattleUnit& unit, float lowest, float highest);
    void ShowGuardedTower(const BattleUnit& unit);
    void SetStatusPos();
    void UpdateGearWindow();

    Ref<UITweener> m_TweenPos;
    std::weak_ptr<BattleUnit> m_unit;
    BattleAdvantageArrow m_arrow{m_UpIcon, m_DownIcon, m_UpIconTween, m_DownIconTween};
    float m_HPAmount = 0;
    bool m_bUpdate = false;
    bool m_bFixHP = false;
    bool m_dispCommonDetail = false;
    bool m_dispSubWindow = false;
    bool m_dispGearWindow = false;
    bool m_disp = false;
    BattleUtil::eCorps m_corps = BattleUtil::eCorps::East;
    /// Where the scene puts the window, before a united siege raises it.
    std::optional<Vector2> m_anchorOffset;
    bool m_bDispMinMax = false;
    float m_minMaxCnt = 0;
    float m_minDamageAmount = 0, m_maxDamageAmount = 0;
    std::array<Color, 2> m_minMaxColor{};
    float CloseDelay = 0.2f;
};

}  // namespace tw
