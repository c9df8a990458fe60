// The rows of the gacha list, grouped from the records of the server's list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/api/records/Cards.h"

namespace tw {

/// One row of the gacha list: a single draw and, when the list holds a second gacha of the same order, a ten-draw.
struct ShopGachaDispData {
    /// One draw of a row, copied from its record. A GachaID of 0 is an empty content.
    struct Content {
        int GachaID = 0;
        int Order = 0;
        std::string Name;  ///< As received, with its step label.
        int BannerID = 0;
        std::string Description;
        int TicketID = 0;
        int TicketCount = 0;
        int GachaP = 0;
        int NormalRyo = 0;
        int FirstRyo = 0;
        int ActID = 0;
        int GachaButtonID = 0;
        int LimitNum = 0;
        std::string Step;  ///< The text between the first pair of double quotes of the name.
        int LimitedCommanderID = 0;
        int LimitedGearID = 0;
        int LimitedItemID = 0;
        int DrawCount = 0;

        /// Copies the record, and cuts the step label off the record's own name. Nothing for an absent record.
        void Set(RDHTypes::Gacha* record);
        /// A record rebuilt from the content, without the period, the addresses and the short name.
        RDHTypes::Gacha GetGacha() const;
    };

    int Order = 0;
    std::string StartAt;  ///< "2019年04月01日(月)から"
    std::string EndAt;    ///< "2019年04月30日(火)まで"
    std::string GachaUrl;
    std::string ShortName;
    std::string ProbilityUrl;
    Content m_Single;
    Content m_Multi;

    const Content& single() const { return m_Single; }
    const Content& multi() const { return m_Multi; }
    /// The content that the list and the large image show: the ten-draw when there is one.
    const Content& Shown() const { return IsSingleData() ? m_Single : m_Multi; }
    bool IsSingleData() const { return m_Multi.GachaID == 0; }
    void SetOverview(const RDHTypes::Gacha& record);

    /// "日" to "土" for Sunday (0) to Saturday (6); empty for another day.
    static std::string GetWeekString(int dayOfWeek);
};

/// How the gacha screen prepares the server's list in place and groups it into rows.
namespace ShopGachaList {

using Gachas = std::vector<std::shared_ptr<RDHTypes::Gacha>>;

/// The gacha that the tutorial draws stands in for the one of this id, or comes first when there is none.
constexpr int FIRST_LIMIT_SPECIAL_GACHA_ID = 1;
/// What one draw of a point gacha costs.
constexpr int GACHA_POINT_PER_DRAW = 500;

/// The tutorial's gacha: the record of FIRST_LIMIT_SPECIAL_GACHA_ID turned into it, or a new one at the front.
void TutorialSetup(Gachas& gachas);
/// The ten-draw that the client makes of a point gacha: same id and order, the next button picture, ten times the
/// points. Empty when no point gacha has this id.
std::shared_ptr<RDHTypes::Gacha> CreateFriendPointGachaMulti(const Gachas& gachas, int gachaID);
/// Appends the ten-draw of every point gacha of the list, in order.
void AddFriendPointMultis(Gachas& gachas);
/// Keeps the gachas that cost no ticket, the first-time gacha, and those whose ticket the player holds.
void FilterByTickets(Gachas& gachas, const std::function<int(int itemId)>& heldCount);

/// The first and the second record of an order, or empty.
std::shared_ptr<RDHTypes::Gacha> GetSingleGacha(const Gachas& gachas, int order);
std::shared_ptr<RDHTypes::Gacha> GetMultiGacha(const Gachas& gachas, int order);
/// One row per order, in the order in which each order first appears.
std::vector<ShopGachaDispData> CreateGachaDispDataArray(const Gachas& gachas);

/// The number of point draws that the ten-draw button asks for with `held` points: held / 500 from 500 to 5499 points,
/// else ten.
int PointDrawCount(int held);
/// Whether an address from the server is a web page, which alone the web view may open: http or https.
bool IsWebAddress(const std::string& url);
/// The text between the first `start` and the next `end` after it, with `start`; empty when either is missing.
std::string GetString(const std::string& text, char start, char end);

}  // namespace ShopGachaList

}  // namespace tw
