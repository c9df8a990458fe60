// The end of a unit and what follows it: the death, the announcement of a commander's retreat or a building's fall,
// the treasure box of what it dropped, the units that survive a felling blow, and a unit that comes back.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Siege.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/BattleTypes.h"

namespace tw {

class BattleDeadAnimeController;
class BattleGetTreasureEffect;
class Texture;

class PROC_Talk;

/// The unit dies; the resolver's snapshot reads it as dead from the moment the step is built.
class PROC_UnitDie : public ProcessBase {
public:
    enum class eLocalState { DieEffect, FinishedEffect };

    PROC_UnitDie(BattleUnit* unit, BattleUnit* assailant);
    bool isFinished() const override { return m_localState == eLocalState::FinishedEffect; }
    /// The unit that falls, while it is still on the field.
    std::shared_ptr<BattleUnit> unit() const { return m_unit.lock(); }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    eLocalState m_localState = eLocalState::DieEffect;
    UnitHandle m_unit;
    UnitHandle m_assailant;
};

/// A commander's retreat, or the banner of a fallen building, which holds 3 s and cannot be skipped.
class PROC_DeadAnime : public ProcessBase {
public:
    enum class eLocalState { WaitDeadAnime, FinishedDeadAnime };
    static constexpr float BUILDING_BANNER_SEC = 3.0f;

    PROC_DeadAnime(BattleUnit* unit, bool isAnnihilation);
    BattleState state() const override { return BattleState::WaitDeadAnime; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedDeadAnime; }
    void Abort() override;
    void Skip();

    /// The banner's words for a fallen building of this type, seen from `ownCorps`.
    static std::string FallText(const BattleUnit& unit, BattleUtil::eCorps ownCorps);

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void Finish();
    void DeactivateAnime();

    int m_animHandle = 0;
    Ref<BattleDeadAnimeController> m_anim;
    float m_time = 0;
    bool m_isAnnihilation = false;
    bool m_isBuilding = false;
    bool m_bannerShown = false;
    UnitHandle m_unit;
    eLocalState m_localState = eLocalState::WaitDeadAnime;
};

/// The treasure box of what a fallen unit dropped, which raises the estate counters. A drop of nothing shows nothing.
/// A tap or fast-forward hurries it once the box has had time to appear.
class PROC_Drop : public ProcessBase {
public:
    enum class eLocalState {
        Init,
        LoadAnimation,
        WaitLoadTreasureBoxTex,
        WaitTreasureBox,
        WaitGetTreasure,
        WaitMoveInit,
        WaitMove,
        FinishedGetTreasure
    };
    /// What the box gives, first of money, rice, a card and gear.
    enum class eReward { Zeni, Kome, Card, Gear };

    PROC_Drop(const RDHTypes::DropData* drop, BattleUnit* unit);
    /// A united siege's box of the unit, found by its serial among the drops; none shows nothing.
    PROC_Drop(const std::vector<RDHTypes::TreasureBoxDropData>& drops, BattleUnit* unit);
    /// How long a box's picture may take to load before the box shows without it, in unscaled seconds.
    static constexpr float PICTURE_WAIT_MAX = 5.0f;
    BattleState state() const override { return BattleState::WaitTreasureBox; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedGetTreasure; }
    void Abort() override;

    int64_t zeni() const { return m_zeni; }
    int64_t kome() const { return m_kome; }
    eReward Reward() const;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    /// Reads the player's tap or fast-forward once.
    static bool Skipped();
    void CreditCounters(bool countUp);
    void DestroyTex();
    /// The view comes to the fallen unit, the screen dims and the box appears with what it holds.
    void ExecBoxAppears();
    /// The siege's box waits for its picture.
    void ExecWaitBoxPicture();
    void ExecBoxOpens();
    /// What the box held is shown and credited.
    void ExecRewardShown();
    /// The siege's box, once it has been shown, flies to the row of boxes.
    void ExecSiegeBox();
    void Finish();
    /// The box where the unit fell, `type` a BattleTreasureEffect::eType.
    void ShowBox(int type, const std::shared_ptr<Texture>& tex);
    void StopBox();
    void StopReward();
    void StopRise();

    UnitHandle m_unit;
    int64_t m_zeni = 0;
    int64_t m_kome = 0;
    int m_cardNum = 0;
    int m_gearNum = 0;
    int m_texIndex = 0;
    AssetTicket m_TreasureBoxTexHandle = kNoTicket;
    int m_TreasureBoxHandle = 0;
    int m_GetTreasureHandle = 0;
    /// The box's flight to the row, between the two places in the effects' space.
    int m_CurveMoveHandle = 0;
    Vector3 m_riseFrom{}, m_riseTo{};
    bool m_rises = false;
    Ref<BattleGetTreasureEffect> m_bgt_eff;
    float m_stateCnt = 0;
    std::array<bool, 2> m_eventFlag{};
    bool m_credited = false;
    ProcessPtr m_focusProc;
    eLocalState m_localState = eLocalState::FinishedGetTreasure;
};

/// Units that outlived a felling blow stand at one soldier for 2 s.
class PROC_SurviveEffect : public ProcessBase {
public:
    enum class eLocalState { WaitFocusing, WaitEffect, FinishedProcess };

    explicit PROC_SurviveEffect(const std::vector<int>& unitIds);
    bool isFinished() const override { return m_localState == eLocalState::FinishedProcess; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    eLocalState m_localState = eLocalState::WaitFocusing;
    float m_stateCnt = 0;
    std::vector<UnitHandle> m_targetUnit;
};

/// A unit comes back on a cell with the soldiers that the history recorded.
class PROC_Revive : public ProcessBase {
public:
    enum class eLocalState { ReviveEffect, FinishedEffect };

    PROC_Revive(BattleUnit* unit, GridCell pos, int hp, std::shared_ptr<RDHTypes::StatusChange> sc,
                std::optional<std::vector<RDHTypes::StatusChangeRecord>> record);
    bool isFinished() const override { return m_localState == eLocalState::FinishedEffect; }
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    /// The spotlight stays at least this long (scaled seconds), unless the playback is hurried.
    static constexpr float kSpotlightSeconds = 0.6f;
    float m_spotlight = 0;
    eLocalState m_localState = eLocalState::ReviveEffect;
    UnitHandle m_unit;
    GridCell m_pos;
    int m_HP = 0;
    std::shared_ptr<RDHTypes::StatusChange> m_statusChange;
    std::optional<std::vector<RDHTypes::StatusChangeRecord>> m_statusChangeRecord;
};

/// Focus, death talk, death, announcement and drop as one step.
class PROC_Dead : public ProcessBase {
public:
    enum class eLocalState { Focus, DeadTalk, WaitUnitDie, WaitDeadAnime, WaitDrop, FinishedProc };

    PROC_Dead(BattleUnit* player, BattleUnit* unit, std::vector<RDHTypes::DropData> drops);
    BattleState state() const override { return BattleState::WaitDeadAnime; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedProc; }
    void Abort() override;
    void Skip();

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void Die();
    void ToDrop();
    void Finish();

    UnitHandle m_player;
    UnitHandle m_unit;
    std::vector<RDHTypes::DropData> m_drops;
    eLocalState m_localState = eLocalState::Focus;
    ProcessPtr m_focusProc;
    std::shared_ptr<PROC_Talk> m_talkProc;
    std::shared_ptr<PROC_DeadAnime> m_deadAnimProc;
    std::shared_ptr<PROC_Drop> m_dropProc;
};

}  // namespace tw
