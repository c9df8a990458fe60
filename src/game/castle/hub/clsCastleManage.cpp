/*
 * Brings the castle mode up, decides whether a return to the title may interrupt it, and takes it
 * down again. CheckSceneName fills the slots with their adders. Initialize is then repeated over
 * several frames: it starts the scene load, later sets the town up and asks for the atlases, after
 * which updateLoadState builds them step by step and hands mState on to the main states. Deleted
 * merely hides the town for a later visit, while Destruct also forgets the loaded scene, so that
 * the next Initialize begins with a load.
 */
#include "game/castle/hub/clsCastleManage.h"

#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/hub/CastleHubParts.h"
#include "game/castle/hub/CastleSceneAdders.h"
#include "game/castle/navi/CastleEventChara.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsGameMaster.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/modes/AddGameSettingManager.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "game/ui/LoadingGage.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

using eSlot = clsCastleManage::eAddtiveScene;
using HubState = clsCastleManage::eState;
using LoadState = clsCastleManage::LoadState;

/// The order in which a tear-down destroys the screens of the slots. Slots 21 to 23 keep theirs: their next visit
/// finds them loaded and hidden.
constexpr eSlot kDestructOrder[] = {
    eSlot::BattleTable,  eSlot::BattleUnitSelect, eSlot::CardEnpower, eSlot::CardSale,        eSlot::CardTable,
    eSlot::CastleSelect, eSlot::GamesSetting,     eSlot::LordSelect,  eSlot::MailSend,        eSlot::MailReceive,
    eSlot::MailSendInfo, eSlot::Profile,          eSlot::Gacha,       eSlot::SpecialityTable, eSlot::UnitEdit,
    eSlot::SearchTable,  eSlot::RaidTable,        eSlot::GearSale,    eSlot::RaidMultiTable,  eSlot::RyoExchange,
    eSlot::GearEnpower,
};

/// The run states whose screen may let a return to the title interrupt it. The mail sending screen and the gear,
/// gacha-rate and merchant screens never do, nor does any other state.
constexpr std::pair<HubState, eSlot> kReturnTitleBySlot[] = {
    {HubState::Gacha, eSlot::Gacha},
    {HubState::UnitEdit, eSlot::UnitEdit},
    {HubState::CardEnpower, eSlot::CardEnpower},
    {HubState::CardTable, eSlot::CardTable},
    {HubState::CardSale, eSlot::CardSale},
    {HubState::MailReceive, eSlot::MailReceive},
    {HubState::MailSendInfo, eSlot::MailSendInfo},
    {HubState::LordSelect, eSlot::LordSelect},
    {HubState::CastleSelect, eSlot::CastleSelect},
    {HubState::SpecialityTable, eSlot::SpecialityTable},
    {HubState::BattleTable, eSlot::BattleTable},
    {HubState::BattleUnitSelect, eSlot::BattleUnitSelect},
    {HubState::Profile, eSlot::Profile},
    {HubState::GameSetting, eSlot::GamesSetting},
    {HubState::SearchTable, eSlot::SearchTable},
    {HubState::RaidTable, eSlot::RaidTable},
    {HubState::GearSale, eSlot::GearSale},
    {HubState::RaidMultiTable, eSlot::RaidMultiTable},
    {HubState::RyoExchange, eSlot::RyoExchange},
};

/// The commander of the selected town, whose icon the town shows; null when the town has none.
CardPtr TownLordCard() {
    // Id 0 stands for no commander and is answered without a search among the owned cards.
    const int manageID = UserDataManager::Instance().GetSelectedCastleDataManager().loadManageID;
    return manageID == 0 ? nullptr : OwnedCards().GetCardDataByManageId(manageID);
}

// Nothing reads this constant; its initialiser is what registers the class for the Castle mode.
[[maybe_unused]] const bool kRegistered =
    clsGameMaster::RegisterMode<clsCastleManage>(clsGameMaster::eGameMasterMode::Castle);

}  // namespace

// The name is found by the adder's dynamic type: first through the base that the castle adders
// share, then through the constant of the settings adder. Another type gives null, which
// CheckSceneName skips and IsThere takes for a screen that is absent.
const char* CastleHub::SceneOf(const clsAddSceneManage& adder) {
    if (const auto* scene = dynamic_cast<const AddCastleSceneManager*>(&adder)) return scene->SceneName();
    if (dynamic_cast<const AddGameSettingManager*>(&adder)) return AddGameSettingManager::MY_SCENE_NAME;
    return nullptr;
}

clsCastleManage& clsCastleManage::Instance() {
    return clsGameMaster::ManagerAs<clsCastleManage>(clsGameMaster::eGameMasterMode::Castle);
}

clsCastleManage::clsCastleManage() : m_EventChara(std::make_unique<CastleEventChara>()) {
    m_Daystate = LocalClock::GetDayState();
}

clsCastleManage::~clsCastleManage() = default;

// The slots are filled before the name is compared, so the adders exist whether or not the game
// started in one of their scenes.
bool clsCastleManage::CheckSceneName(const std::string& name) {
    auto put = [this](eSlot slot, std::unique_ptr<clsAddSceneManage> adder) {
        mcManage[static_cast<size_t>(slot)] = std::move(adder);
    };
    put(eSlot::Gacha, std::make_unique<AddCastleShopGachaManager>());
    put(eSlot::UnitEdit, std::make_unique<AddCastleUnitEditManager>());
    put(eSlot::CardEnpower, std::make_unique<AddCastleCardEnpowerManager>());
    put(eSlot::CardTable, std::make_unique<AddCastleCardTableManager>());
    put(eSlot::CardSale, std::make_unique<AddCastleCardSaleManager>());
    put(eSlot::MailReceive, std::make_unique<AddCastleMailReceiveManager>());
    put(eSlot::MailSend, std::make_unique<AddCastleMailSendManager>());
    put(eSlot::MailSendInfo, std::make_unique<AddCastleMailSendInfoManager>());
    put(eSlot::LordSelect, std::make_unique<AddLordSelectManager>());
    put(eSlot::CastleSelect, std::make_unique<AddCastleSelectManager>());
    put(eSlot::SpecialityTable, std::make_unique<AddSpecialityTableManager>());
    put(eSlot::BattleTable, std::make_unique<AddBattleTableManager>());
    put(eSlot::BattleUnitSelect, std::make_unique<AddBattleUnitSelectManager>());
    put(eSlot::Profile, std::make_unique<AddCastleProfileManager>());
    put(eSlot::GamesSetting, std::make_unique<AddGameSettingManager>());
    put(eSlot::SearchTable, std::make_unique<AddSearchTableManager>());
    put(eSlot::RaidTable, std::make_unique<AddRaidTableManager>());
    put(eSlot::GearSale, std::make_unique<AddCastleGearSaleManager>());
    put(eSlot::RaidMultiTable, std::make_unique<AddRaidMultiTableManager>());
    put(eSlot::GearEnpower, std::make_unique<AddGearEnpowerManager>());
    put(eSlot::GearTable, std::make_unique<AddGearTableManager>());
    put(eSlot::GachaRate, std::make_unique<AddGachaRateManager>());
    put(eSlot::KomeZeniTrade, std::make_unique<AddKomeZeniTradeManager>());
    put(eSlot::RyoExchange, std::make_unique<AddRyoExchangeManager>());

    bool matched = false;
    for (const auto& adder : mcManage) {
        // The slot of the point exchange holds no adder, so a null is met here on each run of the
        // loop.
        const char* scene = adder ? CastleHub::SceneOf(*adder) : nullptr;
        if (!scene || name != scene) continue;
        adder->SkipConstruct();
        adder->SetCallScean(name);
        matched = true;
    }
    if (matched) SetCallScean(name);
    return matched;
}

// ---- A visit's beginning

void clsCastleManage::Initialize() {
    // The flag drops first and rises again only on the frame that finds the town. Each early
    // return below therefore leaves the visit uninitialised, and the next call carries on from
    // there.
    mInitializeFlag = false;
    // This flag outlives a visit: Deleted leaves it set, so a later visit passes on to the scene
    // that is already there, while Destruct clears it and forces a new load.
    if (!mConstructFlag) {
        mConstructFlag = true;
        mLoadOperation.Start(MY_SCENE_NAME);
        return;
    }
    // A scene that came without its town screen cannot be played: the error window offers to load it again.
    if (mLoadOperation.IsStarted() && !mLoadOperation.Poll(static_cast<bool>(CastleHub::TownObject()))) return;
    const Ref<SceneObject> town = CastleHub::TownObject();
    if (!town) return;
    kit::ShowBusy(false);
    mStateMoveNum = NOT_STATE;
    mInitializeFlag = true;
    m_EventChara->Initialize();
    if (town->Layer() <= clsCommonDefine::Edit) clsUiRenderSupport::DispOn(town);
    // The comparison must come before m_Daystate is overwritten below. Day and night use different
    // bundles, so atlases of the other look are released before new ones are asked for. A tutorial
    // visit at night keeps eDay, so the visit after it differs from the clock and releases them
    // too.
    if (m_Daystate != LocalClock::GetDayState()) DestroyBuilding();
    const Ref<TutorialMainManager> tutorial = CastleHub::Tutorial();
    m_Daystate = tutorial && tutorial->checkTutorial ? LocalClock::eDayState::eDay : LocalClock::GetDayState();
    // The town is set up inside one activation: its creation step runs, and it waits hidden for its atlases.
    town->SetActive(true);
    if (const Ref<CastleMainManager> castle = CastleHub::Town()) castle->Setup();
    town->SetActive(false);
    m_ABManager = town->GetComponent<FirstAssetBundleManager>();
    // With a scene name set, the visit counts as initialised but goes no further: mState keeps its
    // value and no atlas is asked for here.
    if (!mCallSceneStr.empty()) return;
    const int loads = StartLoadingAssets();
    // Zero loads leave the gauge untouched. If it is hidden, updateLoadState does not wait for its
    // animation either.
    if (loads > 0 && LoadingGage::Instance) {
        LoadingGage::Instance->SetAssetLoadData(loads);
        LoadingGage::Instance->Object()->SetActive(true);
    }
    if (const Ref<CastleMainManager> castle = CastleHub::Town(); castle && castle->GetStorehouse()) {
        castle->GetStorehouse()->Object()->SetActive(true);
    }
    // updateLoadState resumes from this field, so it goes back to the first group before the steps
    // run. Otherwise a second visit would find the eEnd of the first and build no atlas.
    m_eLoadState = LoadState::eSetBuilding11;
    m_townBuiltAfresh = true;
    mState = eState::LoadTexture;
}

int clsCastleManage::StartLoadingAssets() {
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    // Without the icons' bundle in the table there is nothing to ask for.
    if (!icons.IsEnd() && ABVersionParam::Get(ABVersionParam::eABVersion_CommanderIcon)) icons.LoadAll();
    // Without the asset maker no building atlas is asked for, and the 0 tells Initialize to leave
    // the gauge alone.
    if (!DynamicAssetMaker::Instance) return 0;
    // The bundles depend on m_Daystate, so Initialize has to fix the look before it calls this.
    // The loads in flight are counted after the request, so that the new ones can be among them.
    BuildingAtlasLoader::GetInstance().Load(m_Daystate);
    return static_cast<int>(DynamicAssetMaker::Instance->GetLoadInfo());
}

int clsCastleManage::GetLoadSize() const {
    int size = SmallIconLoader::GetInstance().fileSize() + GearIconLoader::GetInstance().fileSize();
    const auto& groups = m_Daystate == LocalClock::eDayState::eNight ? BuildingAtlasLoader::NIGHT_BUNDLES
                                                                     : BuildingAtlasLoader::DAY_BUNDLES;
    // Each group is a run of table rows FILE_STEP apart, beginning at its first id: with a count
    // of 3 the rows are first, first + FILE_STEP and first + 2 * FILE_STEP. A row that is missing
    // adds nothing to the sum.
    for (const int first : groups) {
        const int count = ABVersionParam::GetCountOfSequentialElements(first, BuildingAtlasLoader::FILE_STEP);
        for (int file = 0; file < count; ++file) {
            if (const auto row = ABVersionParam::Get(first + BuildingAtlasLoader::FILE_STEP * file)) {
                size += row->m_FileSize;
            }
        }
    }
    return size;
}

bool clsCastleManage::updateLoadState() {
    const CardPtr lord = TownLordCard();
    // The small icons are needed here only for the commander, so a town without one does not wait
    // for them.
    if (lord && !SmallIconLoader::GetInstance().IsEnd()) return false;
    BuildingAtlasLoader& atlases = BuildingAtlasLoader::GetInstance();
    if (!atlases.IsEnd()) return false;
    const int step = static_cast<int>(m_eLoadState);
    // The steps are compared by number. Steps 0 to 7 each build one group; the frame that takes
    // step 7 leaves 8, eCreateIcon, and the next frame goes on to the switch.
    if (step <= static_cast<int>(LoadState::eSetBuildingUI44)) {
        // One group a frame: first the windows' atlases, then the town's copies, which the town takes at once.
        atlases.UpdateCreateAtlas([](int size) {
            if (const Ref<CastleMainManager> town = CastleHub::Town()) town->SetAtlasNormalForBuilding(size);
        });
        m_eLoadState = static_cast<LoadState>(step + 1);
        return false;
    }
    switch (m_eLoadState) {
        case LoadState::eCreateIcon:
            if (lord) SmallIconLoader::GetInstance().CreateAtlas();
            m_eLoadState = LoadState::eCreateIconGear;
            return false;
        case LoadState::eCreateIconGear: m_eLoadState = LoadState::eMargin1; return false;
        // Two margin frames: the third is never reached.
        case LoadState::eMargin1: m_eLoadState = LoadState::eMargin2; return false;
        case LoadState::eMargin2:
        case LoadState::eMargin3: m_eLoadState = LoadState::eAssetBandleLoadAnimationWait; return false;
        case LoadState::eAssetBandleLoadAnimationWait: {
            // A gauge that is not shown plays no animation, and is not waited for.
            const Ref<LoadingGage>& gauge = LoadingGage::Instance;
            if (!gauge || !gauge->Object()->IsActiveInTree() || gauge->IsAssetBandleLoadAnimationCompleted()) {
                // This frame still answers false. The closing part below runs on the next call,
                // when eEnd takes the default branch.
                m_eLoadState = LoadState::eEnd;
            }
            return false;
        }
        default: break;
    }
    if (LoadingIndicater::Instance && LoadingIndicater::Instance->IsActive() && LoadingGage::Instance) {
        LoadingGage::Instance->Object()->SetActive(false);
    }
    // Two fields tell three cases apart. At first the handle is UINT32_MAX and the flag is down:
    // the flag goes up, the handle becomes 0 and mState stays as it is, so the next call finds the
    // flag up and moves to LoadEffect. Once the flag is down again, the handle of 0 leads straight
    // to InitMain.
    if (!mbLoadingEstateEffect && mEstateEffectHandle == UINT32_MAX) {
        // The first visit of the process shows the busy indicator for its effect step.
        mbLoadingEstateEffect = true;
        mEstateEffectHandle = 0;
        kit::ShowBusy(true);
    } else if (!mbLoadingEstateEffect) {
        m_NextMainState = eNextMainState::eMain;
        mState = eState::InitMain;
    } else {
        // On the next frame, however far the indicator has come: waiting for it to be fully shown could hang here.
        mState = eState::LoadEffect;
    }
    return true;
}

// ---- Leaving

void clsCastleManage::Deleted() {
    // A visit that never finished its set-up has nothing to hide. mConstructFlag is left alone,
    // which is why the next visit needs no load.
    if (!mInitializeFlag) return;
    mInitializeFlag = false;
    if (const Ref<CastleMainManager> castle = CastleHub::Town()) castle->EndFlowsBeside();
    if (const Ref<SceneObject> town = CastleHub::TownObject()) town->SetActive(false);
}

void clsCastleManage::EndFeatureScreen() {
    // The entry is read directly because it may be empty, which Instance, returning a reference,
    // could not tell its caller.
    const auto& castle = clsGameMaster::McManage()[static_cast<size_t>(clsGameMaster::eGameMasterMode::Castle)];
    if (castle) static_cast<clsCastleManage&>(*castle).EndSlotOnScreen();
}

void clsCastleManage::EndSlotOnScreen() {
    // The search table runs in states of its own, outside the table of routes.
    const bool searching = mState == eState::InitSearchTable || mState == eState::SearchTable;
    const SlotRoute* route = CurrentRoute();
    // In the hub's own states no slot holds the screen, and the state must stay as it is.
    if (!route && !searching) return;
    if (clsAddSceneManage* adder = GetAdder(searching ? eSlot::SearchTable : route->slot)) adder->EndScreen();
    // The screen may be ended before its adder was ready, so the wait for it is dropped too.
    mbWaitInitialize = false;
    m_NextMainState = eNextMainState::eMain;
    mState = eState::Main;
}

bool clsCastleManage::IsReturnTitleEnable() const {
    if (GameServer::IsCalcRequest()) return false;
    if (mState == eState::Main) {
        const Ref<CastleMainManager> town = CastleHub::Town();
        // A missing town does not forbid the return, but a visit that is still being set up does.
        return mInitializeFlag && (!town || town->IsReturnTitleEnable());
    }
    for (const auto& [run, slot] : kReturnTitleBySlot) {
        if (run == mState) return GetAdder(slot) && GetAdder(slot)->IsReturnTitleEnable();
    }
    return false;
}

bool clsCastleManage::IsSceneConstructed(eAddtiveScene id) const {
    const clsAddSceneManage* adder = GetAdder(id);
    return adder && adder->IsConstructed();
}

void clsCastleManage::Destruct() {
    // The screens of the slots go before the town screen, and the building atlases are released
    // after both. Slots without an adder are passed over.
    for (const eSlot slot : kDestructOrder) {
        if (clsAddSceneManage* adder = GetAdder(slot)) adder->DestructForReturnTitle();
    }
    if (TownScreen::Instance) TownScreen::Instance->DestructForReturnTitle();
    DestroyBuilding();
    m_EventChara->ReleaseAll();
    m_Daystate = LocalClock::GetDayState();
    // m_OldState is put back too, because the mail form and the sortie selection read it to choose
    // where they return. A value kept from this visit could send the next one to a screen that it
    // never opened.
    mState = m_OldState = eState::Main;
    m_NextMainState = eNextMainState::eMain;
    m_NextUnitEditState = eNextUnitEditState::eNormal;
    m_ABManager = nullptr;
    // This flag and the load are cleared together. If only the load were reset, Initialize would
    // look for the town each frame without ever asking for its scene.
    mConstructFlag = false;
    mInitializeFlag = false;
    mLoadOperation.Reset();
}

// Destruct alone keeps the icon atlases, as on the way to the united siege's battle; the return to
// the title gives them up as well.
void clsCastleManage::DestructForReturnTitle() {
    Destruct();
    SmallIconLoader::GetInstance().Release();
    GearIconLoader::GetInstance().Release();
}

void clsCastleManage::DestroyBuilding() {
    BuildingAtlasLoader::GetInstance().Release();
}

}  // namespace tw
