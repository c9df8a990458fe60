// One search on offer, and how far its deck has come.
#pragma once

#include "base/DateTime.h"
#include "base/Fields.h"

namespace tw {

class SearchData {
public:
    enum class State { Invalid = -1, None, Started, Battle, Battle_End, End, TimeOut, GetReward };

    explicit SearchData(int id) : m_eID(id) {}

    int m_eID;
    State m_eState = State::None;
    /// From 0; -1 for none.
    int m_iDeckNo = -1;
    /// The route now or last travelled, 1 to 5; 0 for none.
    int m_iLevel = 0;
    /// When the offer ends, for a search with a time limit.
    DateTime m_EndDate;
    DateTime m_ReturnDate;
    /// The computer battle met on the route; -1 for none.
    int m_eCPUBattleID = -1;
    DateTime m_BattleDate;
    bool m_bTimeLimit = false;

    bool IsSave() const { return m_eState != State::None; }
    bool IsBattle() const { return m_eState == State::Battle; }
    bool IsEnd() const { return m_eState == State::End; }
    /// The deck is on its way.
    bool IsSearchNoReturn() const {
        return m_eState == State::Started || m_eState == State::Battle || m_eState == State::Battle_End;
    }
    bool IsSearchBattle() const { return m_eState == State::Started && m_eCPUBattleID > 0; }
    /// The deck is away or waits to be taken home.
    bool IsSearching() const { return IsSearchNoReturn() || m_eState == State::End || m_eState == State::GetReward; }
    /// Time-limited, or offered for a period only: it belongs on the second tab.
    bool IsSpecial() const;

    /// Back to idle.
    void Cancel() {
        m_iLevel = 0;
        m_eState = State::None;
        m_iDeckNo = -1;
        m_eCPUBattleID = -1;
    }
    void CancelBattle() { m_eState = State::Battle_End; }
    /// Ends the route at once: the battle still comes when one is due on the way.
    void ForceClear(DateTime now) {
        m_eState = m_eState == State::Started && m_eCPUBattleID > 0 ? State::Battle : State::End;
        m_ReturnDate = now;
    }
};

/// The save form of a SearchData; the dates are seconds since 1970 in Japan time.
struct SearchDataStruct {
    int m_eID = 0;
    int m_eState = 0;
    int m_iDeckNo = -1;
    int m_iLevel = 0;
    int64_t m_EndDate = 0;
    int64_t m_ReturnDate = 0;
    int m_eCPUBattleID = -1;
    int64_t m_BattleDate = 0;
    bool m_bTimeLimit = false;
    FIELDS(m_eID, m_eState, m_iDeckNo, m_iLevel, m_EndDate, m_ReturnDate, m_eCPUBattleID, m_BattleDate, m_bTimeLimit);
};

}  // namespace tw
