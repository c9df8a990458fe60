#pragma once

#include <optional>
#include <string>

#include "base/DateTime.h"
#include "game/api/records/Rewards.h"

namespace tw {

/// The test routes of a local server that runs in test mode. Each call waits for the reply, and throws PilotError
/// when the server does not give one that it accepts.
class ServerControl {
public:
    explicit ServerControl(int port) : m_port(port) {}

    int Port() const { return m_port; }

    /// Keeps the server's clock with the device's, which frames and Advance move, plus the skew. The server's clock
    /// stands still between, so that what it stamps follows from the device's clock alone and not from the machine's
    /// speed. Tells whether it set the server's clock.
    bool FollowClock();
    /// Puts the server's clock this many seconds ahead of the device's from now on, as a device with a wrong clock
    /// sees it.
    void SetSkew(double seconds);
    /// Stands the server's clock at this time, before any device follows it.
    void SetTime(DateTime at);
    /// The server holds an answer that has no news yet this many seconds at the most, on its clock, as the real
    /// server holds one for eight; 0 answers at once, as a test server does until told otherwise.
    void Hold(double seconds);
    /// `fault` is down, up, stall, garbage, status or result; the last two take a value. A path limits it to one
    /// endpoint or to the assets below it.
    void Fault(const std::string& fault, std::optional<int> value, const std::string& path);
    /// The password with which a script signs in to the first stocked lord's account on another device, under his
    /// name 堺の豪商.
    static constexpr const char* kStockedPassword = "sakai1570";

    /// Makes a rich account past the tutorial, and returns the server's reply with its keys.
    /// `behind`: the device has yet to tell of the lord's last level and of his missions.
    /// `rich`: the device holds rice just under the cap of the lord's level.
    /// `poor`: the lord has a few gems left, fewer than any purchase of room costs.
    /// `rising`: the lord stands a little short of the level that opens the united sieges, not yet told of them.
    std::string Stock(bool behind = false, bool rich = false, bool poor = false, bool rising = false);
    /// Every player's lord in a siege stands at the cell with these soldiers, as if the siege had gone so.
    void PlaceLords(int hp, int x, int y);
    /// The siege garrison's unit on the cell keeps `hp` soldiers.
    void WearGarrison(int hp, int x, int y);
    /// The garrison's first standing commander stands on the cell in every siege.
    void MusterGarrison(int x, int y);
    /// The siege garrison's unit on the cell throws every plain blow back on the one who strikes it.
    void ReflectGarrison(int x, int y);
    /// The id of the player of that name; throws when the server has none.
    int PlayerIdOf(const std::string& name);
    /// Every gacha draw from now on gives this commander; 0 draws by the gacha's weights again.
    void PinDraw(int card);
    /// In each running field battle, a computer's unit on the side whose turn runs plans its move onto the cell.
    void TakeCell(int x, int y);
    /// Every field battle that begins from now on stands with `units` units, the computer's lords taking the places
    /// that players leave; 0 ends it. Throws when no battle map holds that many.
    void CrowdFields(int units);
    /// Whether new players start at the tutorial's first step (as they do unless told otherwise) or past it.
    void PlayTutorial(bool play);
    /// Lets every lord begin a battle against the computer of any level, as the "battle" command, which goes past the
    /// lobby, takes a battle whatever the lord's level.
    void OpenEveryLevel();

    /// Every player's holdings that battle rewards add to, with the rewards booked to him and, unless `mark` keeps
    /// them as they stand now, the holdings of the last mark.
    RewardsReply Rewards(bool mark);
    /// How many requests a stall holds now.
    int Held();
    /// How many requests a stall or a hold holds now, whose answers are not to be waited for.
    int Waiting();
    /// Ends the requests that a stall holds now, whose device has gone; the stall holds those that come after.
    void ReleaseHeld();

private:
    std::string Post(const std::string& route, const std::string& body);

    int m_port;
    std::optional<DateTime> m_sentAt;
    double m_skew = 0;
};

}  // namespace tw
