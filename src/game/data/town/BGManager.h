// Which backgrounds and town effects the lord may buy, has bought, has looked at in the shop, and has yet to be told
// of. A section of the user save.
#pragma once

#include <string>
#include <vector>

namespace tw {

struct RDHMissionGetreward;
struct RDHMissionGetlist;
struct RDHSearchGet_Histories;
struct RDHPresent_BoxTake;
struct RDHPresent_BoxTake_Many;
namespace RDHTypes {
struct SearchRewardData;
}

class BGManager {
public:
    /// The eight texts of the save section, each a JSON array of ids.
    void ExportJson(std::string& bg, std::string& oldBG, std::string& openedBG, std::string& notNotifiedBG,
                    std::string& castleEffect, std::string& oldCastleEffect, std::string& openedCastleEffect,
                    std::string& notNotifiedCastleEffect) const;
    /// Appends the ids of each text to its list, so the user save reads into a new manager; an empty text adds
    /// nothing. Throws JsonError for a text that is not an array of ids.
    void ImportJson(const std::string& bg, const std::string& oldBG, const std::string& openedBG,
                    const std::string& notNotifiedBG, const std::string& castleEffect,
                    const std::string& oldCastleEffect, const std::string& openedCastleEffect,
                    const std::string& notNotifiedCastleEffect);

    /// Opens what the player's level has reached; runs when the town screen is set up.
    void Initialize();
    /// Opens, in table order, every listed background and effect that a level up to `level` reaches. With `announce`,
    /// those past level 1 wait to be told of.
    void OnLevelUp(int level, bool announce = true);

    // Rewards open what they name; an id without its row is passed over.
    void OnGetMissionReward(const RDHMissionGetreward& reply);
    void OnGetMissionReward(const RDHTypes::SearchRewardData& reward);
    void OnGetPresent(const RDHPresent_BoxTake& reply);
    void OnGetPresent(const RDHPresent_BoxTake_Many& reply);

    /// After a purchase. Owning twice is owning once.
    void AddBG(int id);
    void AddEffect(int id);
    bool IsOwnBG(int id) const;
    bool IsOwnEffect(int id) const;
    int GetOwnBGNum() const { return static_cast<int>(m_BGList.size()); }
    int GetOwnEffectNum() const { return static_cast<int>(m_EffectList.size()); }

    /// The shop has shown it. An opened entry that was never looked at is new.
    void MarkOldBG(int id);
    void MarkOldEffect(int id);
    bool IsOldBG(int id) const;
    bool IsOldEffect(int id) const;
    int GetNewBGNum() const;
    int GetNewEffectNum() const;

    bool IsOpendBG(int id) const;
    bool IsOpendEffect(int id) const;

    /// Copies; empty when nothing waits.
    std::vector<int> GetNotNotifiedBGArray() const { return m_NotNotifiedBGList; }
    std::vector<int> GetNotNotifiedEffectList() const { return m_NotNotifiedEffectList; }
    void CrearNotNotifiedBGList() { m_NotNotifiedBGList.clear(); }
    void CrearNotNotifiedEffectList() { m_NotNotifiedEffectList.clear(); }

    // Login repairs: they open the reward backgrounds and effects of rewarded missions and of reached search routes.
    void CorrectMissionClear(const RDHMissionGetlist& reply);
    void CorrectMissionClear(int missionID);
    void CorrectSearchClear(const RDHSearchGet_Histories& reply);

private:
    void OpenBGs(const std::vector<int>& ids);
    void OpenEffects(const std::vector<int>& ids);

    std::vector<int> m_BGList;
    std::vector<int> m_OldBGList;
    std::vector<int> m_EffectList;
    std::vector<int> m_OldEffectList;
    std::vector<int> m_OpenedBGList;
    std::vector<int> m_NotNotifiedBGList;
    std::vector<int> m_OpenedEffectList;
    std::vector<int> m_NotNotifiedEffectList;
};

}  // namespace tw
