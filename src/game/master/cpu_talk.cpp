/*
 * Loads the steps of talks and the table that tells which talks a battle uses. A step's key and
 * its talk id are separate columns, so Get gathers a talk by filtering on the id.
 */
#include "game/master/cpu_talk.h"

#include "game/master/ColumnReader.h"

namespace tw {
namespace {

constexpr int kFirstLineColumn = 4;
constexpr int kLineColumns = 10;
constexpr int kFirstExpressionColumn = 16;
constexpr int kExpressionColumns = 4;
constexpr int kNoLine = -1;

void ReadLines(const CsvRow& cells, CpuTalkRow& row) {
    int count = 0;
    // Only the number of used columns is kept, so used lines must come before the -1 ones: two
    // used lines are read from columns 4 and 5.
    for (int i = 0; i < kLineColumns; ++i) count += cells.Int(kFirstLineColumn + i) != kNoLine;
    for (int i = 0; i < count; ++i) {
        row.m_Message.push_back(cells.Lines(kFirstLineColumn + i));
        // Columns 16 to 19 serve the first four messages. Later ones get eNormal, so both lists
        // stay equally long.
        const bool hasColumn = i < kExpressionColumns;
        row.m_Emission.push_back(hasColumn ? cells.As<eEmission>(kFirstExpressionColumn + i) : eEmission::eNormal);
    }
}

void ReadStep(const CsvRow& cells, cpu_talk::Rows& rows) {
    if (!cells.HasLabel()) return;
    CpuTalkRow row;
    ColumnReader(cells, 2).Read(row.m_ID, row.m_Type);
    ReadLines(cells, row);
    ColumnReader(cells, 14).Read(row.m_CardID, row.m_AppearDir);
    ColumnReader(cells, 20).Read(row.m_BGMID, row.m_SEID, row.m_FocusPartyID, row.m_Wait);
    rows.Add(cells.Int(1), std::move(row));
}

void ReadBattleTalks(const CsvRow& cells, cpu_battle_list_talk::Rows& rows) {
    if (!cells.HasLabel()) return;
    CpuBattleTalkRow row;
    ColumnReader columns(cells, 2);
    columns.Read(row.m_StartBattleTalkID, row.m_WinBattleTalkID);
    for (int i = 0; i < CpuBattleTalkRow::kEntryCount; ++i) {
        // Entry i starts at column 4 + 3 * i, so the last one takes 19 to 21.
        columns.Read(row.m_BattleTalkPartyID[i], row.m_BattleTalkID[i], row.m_BattleDTalkID[i]);
    }
    rows.Add(cells.Int(1), row);
}

}  // namespace

MASTER_TABLE(cpu_talk, "cpu_talk", ReadStep);
MASTER_TABLE(cpu_battle_list_talk, "cpu_battle_list_talk", ReadBattleTalks);

std::vector<cpu_talk::Ptr> cpu_talk::Get(int talkID) {
    return Where([&](const Element& row) { return row.m_ID == talkID; });
}

}  // namespace tw
