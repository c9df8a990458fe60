#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/api/records/Gear.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/item_param.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

struct ItemsReply;

/// The items that the player holds, and the icons of the gacha tickets. It fetches both as soon as it exists.
class ItemParam : public Component {
    COMPONENT(ItemParam, Component);

public:
    using ItemPtr = std::shared_ptr<RDHTypes::DeckItem>;

    static inline Ref<ItemParam> Instance;
    /// Makes the instance, on an object of its own at the top of the scene, unless there is one: not on the screen
    /// that asks first, so that the fetch and the tickets' pictures go on when that screen closes, for the next one.
    static void Ensure();

    /// Fetches the items and the icons again.
    void setup() { m_eLoadingState = eLoadingState::eGetList; }
    bool IsEndLoad() const { return m_eLoadingState == eLoadingState::eComplete; }

    // The first such item that is held, or null.
    ItemPtr Get(int itemID) const;
    ItemPtr Get(item_param::eType type) const;
    /// Takes the counts of these items and adds those that are not held. All others stay.
    void Set(const std::vector<RDHTypes::DeckItem>& items);
    /// Adds the items that the player was given to those he holds, as a record of their own when he held none.
    void Add(const std::vector<RDHTypes::PlayersItem>& given);
    void SetItemList(const std::vector<RDHTypes::DeckItem>& items);
    void Clear() { m_ItemList.clear(); }
    static std::string GetItemName(int itemID);

    /// The ticket of a ticket's small or large icon atlas, by the bundle that its item_param row names; 0 while it
    /// is not loaded. Both look in the one list of requested atlases.
    AssetTicket GetUIAtlasHandleSmall(int bundleID) const { return FindAtlasHandle(bundleID); }
    AssetTicket GetUIAtlasHandleLarge(int bundleID) const { return FindAtlasHandle(bundleID); }
    /// The one sprite of that atlas.
    static std::string GetGachaTicketIconTextureName(int bundleID);

private:
    enum class eLoadingState {
        eSetup,
        eGetList,
        eStartLoadTexture,
        eWaitLoadTexture,
        eLoading,
        eRetry,
        eError,
        eComplete
    };

    struct ItemABInfo {
        int m_ABVersionParamID = 0;
        AssetTicket m_TicketHandle = 0;
    };

    void Awake() override { Instance = this; }
    void Update() override;
    void OnDestroy() override;

    void KickItemGetlist();
    void CallbackItemGetlist(ItemsReply& reply);
    void ShowError();
    void WaitForRetry();
    void StartLoadIcons();
    void WaitForIcons();
    AssetTicket FindAtlasHandle(int bundleID) const;

    eLoadingState m_eLoadingState = eLoadingState::eSetup;
    /// The message of a failed list, whose answer sends the request again.
    ErrorMessage m_Error;
    std::vector<ItemPtr> m_ItemList;
    std::vector<ItemABInfo> m_LoadABInfo;
};

}  // namespace tw
