// The coin pool and the rice pool of the shown town. Producing buildings pay into them; the lord empties them into
// the purse by tapping the collect button over each storehouse. Every change of a pool is written through to the
// town, so the town's record and the save carry the pools.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "game/data/town/BuildingData.h"

namespace tw {

class Label;

class BuildingObject;
class CardData;
class Sprite;
class CastleDataManager;

class CastleStorehouse : public Component {
    COMPONENT(CastleStorehouse, Component);

public:
    static inline Ref<CastleStorehouse> Instance;
    /// The tween group of the balloon that says a collection paid nothing.
    static constexpr int WARNING_TWEEN_GROUP = 70;

    /// Says in `balloon` that collecting coins (or rice) paid nothing, and how to earn some.
    static void ShowNothingPaidWarning(const Ref<Label>& label, const Ref<SceneObject>& balloon, bool coins);

    /// Share of a pool's maximum above which its collect button shows.
    static constexpr float ICON_DISP_RATE = 0.0f;

    /// Binds the selected town, or the given one, and takes its stocks as the pools. The maxima stay as they were.
    void Setup();
    void SetCastleData(CastleDataManager* town);
    CastleDataManager* GetCastleDataManager() const { return m_DataManager; }

    /// The storehouse buildings whose levels set the maxima; either may be null. The first of each class counts.
    void SetStorehouses(const std::vector<BuildingDataPtr>& buildings);
    BuildingDataPtr GetZeniStore() const { return m_ZeniStore; }
    BuildingDataPtr GetKomeStore() const { return m_KomeStore; }

    /// Works both maxima out from the storehouses' levels and the lord's bonus, and cuts a pool that no longer fits.
    /// With `resetProductTime`, a pool that was full lets its producers start a new period now.
    void UpdateStoreMax(bool resetProductTime);

    /// A building's pay-out. Refused while no town is bound, while an ally's town is shown, or when both kinds are
    /// paid and both pools are full; a refused pay-out comes again.
    bool Add(int64_t coins, int64_t rice);

    /// Moves a pool into the purse, as far as the lord's level lets it hold, and returns how much moved. Emptying a
    /// full pool starts its producers anew.
    int PayMoney();
    int PayRice();

    /// What making `lord` the town's lord would cut off each pool. True when it cuts anything.
    bool IsWarningUpdateStoreMax(const CardData* lord, int& coins, int& rice) const;

    /// Also while a maximum has not been worked out.
    bool IsMoneyPooiFilled() const { return m_MoneyPool >= m_MoneyPoolMax; }
    bool IsRicePoolFilled() const { return m_RicePool >= m_RicePoolMax; }
    int64_t GetZeniPool() const { return m_MoneyPool; }
    int64_t GetKomePool() const { return m_RicePool; }
    int64_t GetZeniPoolMax() const { return m_MoneyPoolMax; }
    int64_t GetKomePoolMax() const { return m_RicePoolMax; }

    /// Both pools to 0 without touching the town, as the tutorial's collection shows.
    void ClearPool();
    void Clear();
    void Delete();
    void DestructForReturnTitle();

    /// Takes each button's children "Background" (the icon) and "Bar" (the gauge).
    void SetupButton(Ref<SceneObject> coinButton, Ref<SceneObject> riceButton);
    /// The first coin and rice storehouse among the town's buildings; their sprites carry the buttons.
    void SetBuildingObjectStore(const std::vector<Ref<BuildingObject>>& buildings);
    void Disp();
    void Hide();
    /// The buttons' gauges, and the flicker of a full pool's icon, for a screen that lays the buttons out itself
    /// and keeps them shown.
    void UpdateGauges();
    bool IsDisp() const { return m_IconDispFlg; }
    /// How far above its storehouse's sprite a button floats.
    static constexpr float BUTTON_RAISE = 60;
    /// The raise over the town selection screen's smaller preview.
    static constexpr float BUTTON_RAISE_IN_SELECTION = 30;

    void OnClickButtonCoin();
    void OnClickButtonKome();

protected:
    void Awake() override;
    void Update() override;

private:
    struct Side;
    struct Button {
        Ref<SceneObject> button;
        Ref<Sprite> icon;
        Ref<Sprite> bar;
        Ref<Sprite> building;
        bool flicker = false;
    };
    static void TakeChildren(Button& button, Ref<SceneObject> object);
    void UpdateButton(Button& button, int64_t pool, int64_t maximum);
    static void ShowFill(Button& button, int64_t pool, int64_t maximum);
    /// How far a button stands above its storehouse: by the screen that shows it.
    static float ButtonRaise();
    static void SetFlicker(Button& button, bool flicker);

    Side CoinSide();
    Side RiceSide();
    int Pay(const Side& side);
    int64_t MaximumWith(const BuildingDataPtr& store, BuildingParam::eBuildingClass storeClass,
                        const CardData* lord) const;
    const CardData* Lord() const;
    void RestartProducers(BuildingParam::eBuildingClass storeClass);
    void WriteThrough();

    CastleDataManager* m_DataManager = nullptr;
    int64_t m_MoneyPool = 0;
    int64_t m_MoneyPoolMax = 0;
    int64_t m_RicePool = 0;
    int64_t m_RicePoolMax = 0;
    BuildingDataPtr m_ZeniStore;
    BuildingDataPtr m_KomeStore;
    Button m_Zeni;
    Button m_Kome;
    bool m_IconDispFlg = false;
};

}  // namespace tw
