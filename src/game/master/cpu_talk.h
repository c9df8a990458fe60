// What is said in a battle against the computer, and when.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/master/Emission.h"
#include "game/master/MasterTable.h"

namespace tw {

struct cpu_talk : MasterTable<struct CpuTalkRow> {
    enum class eType { Talk = 1, BGM, SE, Focus, Wait };
    enum class eAppearDir { Left, Right, Center };
    /// The speakers that are no commander: the navigator, and a voice without a portrait.
    enum CardID { withEmission = -1, noChara = 0 };

    /// As the party to focus on: the player's own units.
    static constexpr int PartyID_Own = -1;

    /// The steps of one talk, in the order in which they run.
    static std::vector<Ptr> Get(int talkID);
};

/// One step of a talk.
struct CpuTalkRow {
    int m_ID = 0;
    cpu_talk::eType m_Type{};
    std::vector<std::string> m_Message;
    /// One for each message.
    std::vector<eEmission> m_Emission;
    int m_CardID = 0;
    cpu_talk::eAppearDir m_AppearDir{};
    int m_BGMID = 0;
    int m_SEID = 0;
    int m_FocusPartyID = 0;
    float m_Wait = 0;
};

/// The talks of one battle; 0 for none.
struct CpuBattleTalkRow {
    static constexpr int kEntryCount = 6;

    int m_StartBattleTalkID = 0;
    int m_WinBattleTalkID = 0;
    // For each entry: a party, the talk when it is first met, and the talk when it falls.
    std::array<int, kEntryCount> m_BattleTalkPartyID{};
    std::array<int, kEntryCount> m_BattleTalkID{};
    std::array<int, kEntryCount> m_BattleDTalkID{};
};

/// Keyed by the battle's id.
struct cpu_battle_list_talk : MasterTable<CpuBattleTalkRow> {};

}  // namespace tw
