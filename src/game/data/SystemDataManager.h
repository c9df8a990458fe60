#pragma once

#include <cstdint>
#include <string>

#include "base/Fields.h"
#include "game/data/SaveDataManager.h"

namespace tw {

/// What the device keeps apart from the user's game: the account, the settings, and which hints were shown.
struct SystemData {
    // The account.
    /// 0 until sign-up.
    int playerID = 0;
    /// Empty while the account is not linked to the publisher's service.
    std::string fennoryID;
    std::string accessToken;
    std::string pushRegistrationId;
    /// What the device logs in with.
    std::string uuid;
    std::string invitationId;
    int confirmedVer = 0;
    bool adult = false;

    // Sound.
    bool bgmON = false;
    float bgmVolume = 0;
    bool seON = false;
    float seVolume = 0;

    // Battles.
    bool AI_ON_inCPU = false;
    bool battleTalkOn = false;
    bool singleChatOn = false;
    bool cpuAutoSelectSortie = false;
    int battleSkillEffect = 0;
    int battleSpeed = 0;

    // Notifications.
    bool pushBattleStart = false;
    /// United sieges.
    bool pushBattleTurn = false;
    /// The reminder after three days.
    bool pushBattleRemind = false;
    /// Field battles.
    bool pushBattleEnd = false;
    bool pushBattleMessage = false;
    bool nopushSearchEnd = false;

    // The town.
    bool hideTerop = false;
    bool manualConnect = false;
    bool onceBuild = false;
    bool touchBuilding = false;
    bool qualityLow = false;

    bool autoFavoriteSR = false;
    bool autoFavoriteSSR = false;
    bool autoFavoriteUR = false;
    /// The version of the master data.
    int assetNumber = 0;
    int notifiedLv = 0;
    bool alreadyGachaTips = false;
    bool goldTips = false;
    bool searchWarning = false;
    /// An account transfer is under way.
    bool fennoryProcess = false;
    bool limitCache = false;
    int battleHelperSortSelect = 0;
    /// The version of the terms that the user has accepted.
    int tosVer = 0;
    /// A lord was taken over from another device and has not logged in here since. That device told him of each level
    /// as he reached it, so the level that the first login here brings counts as told.
    bool levelsToldElsewhere = false;
    FIELDS(playerID, fennoryID, accessToken, pushRegistrationId, uuid, invitationId, confirmedVer, adult, bgmON,
           bgmVolume, seON, seVolume, AI_ON_inCPU, battleTalkOn, singleChatOn, cpuAutoSelectSortie, battleSkillEffect,
           battleSpeed, pushBattleStart, pushBattleTurn, pushBattleRemind, pushBattleEnd, pushBattleMessage,
           nopushSearchEnd, hideTerop, manualConnect, onceBuild, touchBuilding, qualityLow, autoFavoriteSR,
           autoFavoriteSSR, autoFavoriteUR, assetNumber, notifiedLv, alreadyGachaTips, goldTips, searchWarning,
           fennoryProcess, limitCache, battleHelperSortSelect, tosVer, levelsToldElsewhere);
};

/// The device's record. Change its fields, then write it with LocalSaveDataManager::SaveSystem.
class SystemDataManager : public SaveDataManager, public SystemData {
public:
    static SystemDataManager& Instance();
    /// Puts the settings of a new installation in place.
    static void Create() { Instance().Init(); }

    std::string ExportJson(bool save) override;
    void ImportJson(const std::string& json) override;

    bool IsEnableFennoryID() const { return !fennoryID.empty(); }

    // Players see each other's ids, and type them in, only in a scrambled form. It keeps the low 24 bits.
    uint32_t getScrambledPlayerID() const { return Scramble(static_cast<uint32_t>(playerID)); }
    static uint32_t Scramble(uint32_t plain);
    static uint32_t DescramblePlayerID(uint32_t scrambled);

private:
    SystemDataManager() { Init(); }
    void Init();
    SystemData& Record() { return *this; }
};

}  // namespace tw
