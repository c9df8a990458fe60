// The battle screen's fixed numbers: its speeds, the commanders that stand in for a temporary unit, the turn slots of
// the battle store, and the tween groups by which the screen's widgets slide and fade together. The battle screen's
// controller takes them as its own names (BattleMainManager::TWGRP_StateWnd).
#pragma once

#include <array>

namespace tw {

struct BattleScreenConstants {
    /// The end banner's kinds.
    enum class eEndType { TimeUp = 0, Annihilation = 1, Occupation = 2, DefenceSuccess = 3, BossBattle = 4 };

    // ---- Constants
    static constexpr int MAX_TURN = 99;
    static constexpr int PROC_SPEED_ID_MAX = 3;
    static constexpr float UNIT_CENTERING_SEC = 0.25f;
    static constexpr float BUTTON_STANDARD_W = 120.0f;
    static constexpr float BUTTON_UNITEDSEIGE_W = 96.0f;
    static constexpr float LARGEICON_START_Y = 80.0f;
    static constexpr float BATTLEICON_OFFSET_X = -9.5f;
    static constexpr int DEBUG_CPU_ENEMY_COUNT = 15;
    static constexpr float DEFF_SUSPEND_TIME = 60.0f;
    /// The engine's time scale for each battle speed; index 0 is no speed.
    static constexpr std::array<float, 4> PROC_SPEED{0, 1, 2, 4};
    static constexpr std::array<const char*, 4> SPEED_BUTTON_NAME{"", "UI_main_button_L_14a", "UI_main_button_L_14b",
                                                                  "UI_main_button_L_14c"};
    /// The commanders from which a temporary unit takes one.
    static constexpr std::array<int, 133> MEMBERS_TBL{
        1000,  1003,  1004,  2001,  2002,  3001,  3002,  4002,  4003,  4004,  5001,  5002,  6000,  6003,  6004,
        7001,  7002,  8001,  8002,  9000,  9002,  9003,  10001, 11001, 11002, 12001, 12002, 12003, 12004, 13002,
        13003, 14000, 14001, 15000, 15002, 15003, 15004, 16002, 16003, 17002, 17003, 18002, 18003, 19001, 19002,
        21003, 22001, 22002, 23000, 23002, 23003, 23004, 24000, 24003, 25001, 25002, 25003, 27001, 27002, 27003,
        28002, 28003, 29002, 29003, 29004, 31001, 31002, 31003, 32002, 32003, 32004, 33002, 33003, 34002, 34003,
        35003, 35004, 37001, 38002, 38003, 38004, 39002, 39003, 40003, 40004, 44001, 45002, 45003, 46003, 47003,
        48003, 49003, 50002, 50003, 50004, 51001, 51002, 51003, 53000, 53001, 54000, 54003, 54004, 55001, 55002,
        57001, 57002, 57003, 58000, 58001, 58004, 59001, 60002, 62002, 62003, 62004, 64002, 64003, 65002, 65003,
        66000, 67001, 68002, 68003, 69002, 69003, 69004, 72000, 74000, 75000, 75003, 76000, 76003};
    /// Turn slots of the battle store: turn numbers 0 to 100.
    static constexpr int TURN_SLOTS = 101;

    // ---- Tween groups of the battle screen. Button groups hide forwards and show backwards.
    static constexpr int TWGRP_StateWnd = 100;
    static constexpr int TWGRP_SkillWnd = 101;
    static constexpr int TWGRP_R_Buttons = 102;
    static constexpr int TWGRP_L_Buttons = 103;
    static constexpr int TWGRP_SkillNWnd = 104;
    static constexpr int TWGRP_DeadAnime = 105;
    static constexpr int TWGRP_R_Buttons2 = 106;
    static constexpr int TWGRP_FadeImage = 107;
    static constexpr int TWGRP_SkillImage = 108;
    static constexpr int TWGRP_D_Buttons = 109;
    static constexpr int TWGRP_RootCommandList = 110;
    static constexpr int TWGRP_RootCommandList_out = 111;
    static constexpr int TWGRP_DecideCancelCommandList = 112;
    static constexpr int TWGRP_DecideCancelCommandList_UP = 113;
    static constexpr int TWGRP_AttackCommandList = 114;
    static constexpr int TWGRP_D_RemainEnemy = 115;
    static constexpr int TWGRP_WindowOpen = 120;
    static constexpr int TWGRP_FadeBusho = 121;
    static constexpr int TWGRP_UnitTouch = 125;
    static constexpr int TWGRP_UnitColor = 126;
    static constexpr int TWGRP_BattleAnimeIcon = 127;
    static constexpr int TWGRP_ReplayReturnBattle = 130;
    static constexpr int TWGRP_ReplayBottomButton = 131;
    static constexpr int TWGRP_ReplayContentsWindow = 132;
    static constexpr int TWGRP_ResultScroll_Disp = 140;
    static constexpr int TWGRP_ResultScroll_Open = 141;
    static constexpr int TWGRP_ResultScroll_STAlpha = 142;
    static constexpr int TWGRP_ResultScroll_STScale = 143;
    static constexpr int TWGRP_SortWindow = 150;
    static constexpr int TWGRP_ContinueBtnAnime = 151;
    static constexpr int TWGRP_Acquisition = 152;
    static constexpr int TWGRP_BattleStatus = 153;
    static constexpr int TWGRP_PlayerMark = 154;
    static constexpr int TWGRP_3wayDLMark = 155;
    static constexpr int TWGRP_TurnChangeLabel = 160;
    static constexpr int TWGRP_AimWindow = 161;
    static constexpr int TWGRP_SkillRecordWindow = 162;
    static constexpr int TWGRP_SkillEffectAnime = 170;
    static constexpr int TWGRP_FriendAppWindow = 180;
    static constexpr int TWGRP_R_Buttons3 = 180;
    static constexpr int TWGRP_L_Buttons2 = 181;
    static constexpr int TWGRP_StatusSWnd = 182;
    static constexpr int TWGRP_ButtomL_Button = 183;
    static constexpr int TWGRP_L_Buttons3 = 184;
    static constexpr int TWGRP_R_Buttons4 = 185;
};

}  // namespace tw
