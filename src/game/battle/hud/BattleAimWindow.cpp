/*
 * Composes the text of the battle's aim and shows it in a window that fades in and later out by
 * itself. Setup turns the current regulation into an aim and optional special conditions, fits the
 * frame to the aim and opens the window. Update then counts m_stateCnt down during the turns and
 * calls Close at zero. Both fades run on the same tween group, and OnTweenEnd tells them apart by
 * direction, hiding the object after the fade-out.
 */
#include "game/battle/hud/BattleAimWindow.h"

#include <algorithm>

#include "base/Number.h"
#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_party_list.h"
#include "messages/battle_hud.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(BattleAimWindow) {
    BINDS(m_window, m_label, m_ExWindow, m_ExLabel);
    HANDLERS(OnTweenEnd);
}

// A siege ignores the regulation's rule. Elsewhere a rule without a text of its own falls back to
// the defeat of the whole enemy army.
std::string BattleAimWindow::AimText(const RDHTypes::BattleRegulation& regulation, bool unitedSiege, bool noRival) {
    if (unitedSiege) return noRival ? "天守撃破" : "天守撃破・激闘ポイント勝ち越し";
    const std::string rule = RuleText(regulation);
    return rule.empty() ? "敵軍全滅" : rule;
}

std::string BattleAimWindow::RuleText(const RDHTypes::BattleRegulation& regulation) {
    switch (regulation.rule) {
        case GameServer::eBattleRule::Extermination: return GameMessage::Get(Msg::BattleRule_Extermination);
        case GameServer::eBattleRule::Occupy: return GameMessage::Get(Msg::BattleRule_Occupy);
        case GameServer::eBattleRule::BossBattle: {
            std::string boss;
            // The boss takes the name of the first party in the row of this computer battle.
            if (const auto row = cpu_battle_list::Get(regulation.battle_id)) {
                if (const auto party = cpu_party_list::Get(row->m_Party[0])) boss = party->m_Name;
            }
            return GameMessage::Get(Msg::BattleRule_BossBattle, GameMessage::eKeyword::STR1, boss);
        }
        case GameServer::eBattleRule::TurnElapsed:
            return GameMessage::Get(Msg::BattleRule_TurnElapsed, GameMessage::eKeyword::NUM1,
                                    FormatNumber(regulation.turn_max));
        default: return "";
    }
}

std::string BattleAimWindow::SpecialConditionsText(const RDHTypes::BattleRegulation& regulation) {
    if (regulation.change_strength == 0 && regulation.city_skill_ID <= 0) return "";
    std::string text = "■特殊条件\n";
    // The sign decides how the value is read: -0.2 is a share taken away and prints -20%, while
    // 1.3 is a multiplier and prints +30%.
    const float strength = regulation.change_strength;
    // A rate from 0 to 1 changes nothing that the line could tell.
    if (strength < 0) {
        text += "　味方部隊 兵力 -" + FormatNumber(strength * -100) + "%\n";
    } else if (strength > 1) {
        text += "　味方部隊 兵力 +" + FormatNumber((strength - 1) * 100) + "%\n";
    }
    if (regulation.city_skill_ID > 0) {
        // A town skill that the table lacks gives an empty line.
        const auto skill = CitySkillParam_Battle::Get(regulation.city_skill_ID);
        text += (skill ? skill->m_Explanation : std::string()) + "\n";
    }
    return text;
}

void BattleAimWindow::Setup() {
    const auto regulation = BattleEntryInfo::regulation();
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const bool siege = BattleEntryInfo::isUnitedSiege();
    // A server's siege fought on one front has nobody to out-score, as a united front has not.
    const bool noRival =
        battle && (battle->isUnitedFront() || (BattleEntryInfo::isServerSiege() && !battle->hasRivalSides()));
    const std::string aim = regulation ? AimText(*regulation, siege, noRival) : "";
    // A siege shows no special conditions, even against the computer. Without a regulation both
    // texts stay empty, yet the window still opens.
    const std::string special =
        regulation && !siege && BattleEntryInfo::vsCPU() ? SpecialConditionsText(*regulation) : "";
    if (m_ExWindow) m_ExWindow->SetActive(!special.empty());
    if (m_ExLabel) m_ExLabel->SetText(special);
    if (m_label) m_label->SetText(aim);
    if (m_window && m_label) {
        // The label must already hold the new aim, since its printed size is measured here. A text
        // 200 wide gives 200 + 38 = 238; one of 150 is raised to 220, and one of 250 is held at
        // 274.
        const float width = std::clamp(m_label->PrintedSize().x + 2 * FRAME_MARGIN, MIN_WIDTH, MAX_WIDTH);
        m_window->SetSize({width, HEIGHT});
    }
    // This time starts to run down in the first turn, not when the window opens.
    m_stateCnt = SHOWN_SECONDS;
    Open(true);
}

// Without a reset the fade carries on from where its tweens stand.
void BattleAimWindow::Open(bool reset) {
    Object()->SetActive(true);
    if (reset) ResetTween(Object(), true, BattleMainManager::TWGRP_AimWindow);
    PlayTween(Object(), true, BattleMainManager::TWGRP_AimWindow);
}

// A zero count also keeps Update from closing the window a second time when it was closed from
// outside.
void BattleAimWindow::Close() {
    m_stateCnt = 0;
    PlayTween(Object(), false, BattleMainManager::TWGRP_AimWindow);
}

// The object has to stay active through the fade-out, so it is switched off here and not in Close.
// disp() turns true only when the fade-in has finished.
void BattleAimWindow::OnTweenEnd(Ref<UITweener> tweener) {
    m_disp = tweener->IsForward();
    if (!m_disp) Object()->SetActive(false);
}

void BattleAimWindow::Update() {
    // The aim stays while the battle waits to begin, and goes one second into the first turn.
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || m_stateCnt <= 0) return;
    using eMode = BattleMainManager::eMode;
    if (battle->mode() != eMode::EastTurn && battle->mode() != eMode::WestTurn) return;
    m_stateCnt -= Time::Delta();
    if (m_stateCnt <= 0) Close();
}

}  // namespace tw
