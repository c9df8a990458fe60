// One-to-one battles.
#pragma once

#include <vector>

#include "game/api/BattleApi.h"
#include "game/api/Endpoint.h"
#include "game/api/records/Siege.h"

namespace tw {

// ---- Matching ----

struct RDHPsbInfo : RDHBase {
    // Both ways of entering name one of these rules by its `regulationId`.
    std::vector<RDHTypes::Regulation> regulation;
    REPLY_FIELDS(regulation);
};
ENDPOINT(183, Psb, Info, "psb/info", NoBody, RDHPsbInfo);

struct PsbEnterBody {
    int sec = 0;  ///< Since the entry began.
    std::vector<int> deckIds;
    int regulationId = 0;
    FIELDS(sec, deckIds, regulationId);
};
ENDPOINT(182, Psb, Enter, "psb/enter", PsbEnterBody, RDHBase);

struct PsbPrivateEnterBody {
    int sec = 0;
    // The only field that PsbEnterBody lacks: a private entry names its opponent, while the open
    // one leaves the choice to the matching.
    int rivalId = 0;
    std::vector<int> deckIds;
    int regulationId = 0;
    FIELDS(sec, rivalId, deckIds, regulationId);
};
ENDPOINT(173, Psb, Private_Enter, "psb/private_enter", PsbPrivateEnterBody, RDHBase);

/// Answers PSBATTLE_MATCHING until a rival is found.
struct PsbMatchBody {
    int debug = 0;
    FIELDS(debug);
};
struct RDHPsbMatch : RDHBase {
    // Valid only on SUCCESS. While the search goes on, `resultCode` is PSBATTLE_MATCHING, so
    // Succeeded() is false although nothing went wrong. The caller must tell that result from a
    // real failure before it gives up.
    int fieldId = 0;
    RDHTypes::Regulation regulation;
    REPLY_FIELDS(fieldId, regulation);
};
ENDPOINT(172, Psb, Match, "psb/match", PsbMatchBody, RDHPsbMatch);

ENDPOINT(181, Psb, Cancel, "psb/cancel", NoBody, RDHBattleCancel);

// ---- The battle. These replies are the very records of a field battle, so one path plays both kinds. ----

ENDPOINT(178, Psb, Getmap, "psb/getmap", BattleMapBody, RDHBattleGetmap);
ENDPOINT(176, Psb, Now, "psb/now", FieldBody, RDHBattleGetturninfo);
ENDPOINT(177, Psb, Gethistory, "psb/gethistory", TurnBody, RDHBattleGethistory);
ENDPOINT(180, Psb, Setmessage, "psb/setmessage", BattleMessageBody, RDHBase);
// Sends no field id, unlike Now, so the request itself does not say which battle is meant.
ENDPOINT(174, Psb, Getresult, "psb/getresult", NoBody, RDHBattleGetresult);

struct RDHPsbAct : RDHBase {
    std::vector<RDHTypes::ActResult> actResult;
    std::vector<RDHTypes::TreasureBoxDropData> drops;
    REPLY_FIELDS(actResult, drops);
};
ENDPOINT(179, Psb, Act, "psb/act", BattleActBody, RDHPsbAct);

struct TurnAdvanceReply : RDHBase {
    // Compare it with the turn already held: holding 4, a reply of 4 means no advance and 5 means
    // the next turn. An ERROR reply holds 0, so check the result first.
    int turn = 0;  ///< Unchanged when the turn did not advance.
    DateTime next_turn_date;
    int finish = 0;
    REPLY_FIELDS(turn, next_turn_date, finish);
};
ENDPOINT(171, Psb, Turnadvance, "psb/turnadvance", FieldBody, TurnAdvanceReply);

// Differs from Turnadvance in sending a TurnBody in place of a FieldBody. The reply is the same
// type, so one handler can take both.
ENDPOINT(175, Psb, Turnadvancenext, "psb/turnadvancenext", TurnBody, TurnAdvanceReply);

}  // namespace tw
