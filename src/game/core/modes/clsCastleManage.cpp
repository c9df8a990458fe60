/*
 * Steps the castle hub once a frame as a state machine. Until the town scene is ready UpdateManage
 * repeats Initialize; after that it switches on mState. An Init state goes through InitSlot, which
 * starts the slot's adder and enters the run state; the run state updates the adder, waits until
 * it is initialised and then watches for the move state that leads back to the town.
 * CheckSceneName fills mcManage, so GetAdder returns null for every slot before it has run.
 * Deleted only hides the town, while Destruct also makes the next visit load it again.
 */
#include "game/core/modes/clsCastleManage.h"

#include "game/core/CommonOverlays.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/modes/AddGameSettingManager.h"
#include "game/core/modes/castle/CastleSceneAdders.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/net/GameServer.h"

namespace tw {
namespace {

using eSlot = clsCastleManage::eAddtiveScene;
using eState = clsCastleManage::eState;

/// The order in which a tear-down destroys the screens of the slots. Slots 21 to 23 keep theirs: their next visit
/// finds them loaded and hidden.
constexpr eSlot kDestructOrder[] = {
    eSlot::BattleTable,  eSlot::BattleUnitSelect, eSlot::CardEnpower, eSlot::CardSale,        eSlot::CardTable,
    eSlot::CastleSelect, eSlot::GamesSetting,     eSlot::LordSelect,  eSlot::MailSend,        eSlot::MailReceive,
    eSlot::MailSendInfo, eSlot::Profile,          eSlot::Gacha,       eSlot::SpecialityTable, eSlot::UnitEdit,
    eSlot::SearchTable,  eSlot::RaidTable,        eSlot::GearSale,    eSlot::RaidMultiTable,  eSlot::RyoExchange,
    eSlot::GearEnpower,
};

/// The run state of each slot whose adder may let a return to the title interrupt it. The mail sending screen and
/// the gear, gacha-rate and merchant screens never do.
constexpr std::pair<eState, eSlot> kReturnTitleBySlot[] = {
    {eState::Gacha, eSlot::Gacha},
    {eState::UnitEdit, eSlot::UnitEdit},
    {eState::CardEnpower, eSlot::CardEnpower},
    {eState::CardTable, eSlot::CardTable},
    {eState::CardSale, eSlot::CardSale},
    {eState::MailReceive, eSlot::MailReceive},
    {eState::MailSendInfo, eSlot::MailSendInfo},
    {eState::LordSelect, eSlot::LordSelect},
    {eState::CastleSelect, eSlot::CastleSelect},
    {eState::SpecialityTable, eSlot::SpecialityTable},
    {eState::BattleTable, eSlot::BattleTable},
    {eState::BattleUnitSelect, eSlot::BattleUnitSelect},
    {eState::Profile, eSlot::Profile},
    {eState::GameSetting, eSlot::GamesSetting},
    {eState::SearchTable, eSlot::SearchTable},
    {eState::RaidTable, eSlot::RaidTable},
    {eState::GearSale, eSlot::GearSale},
    {eState::RaidMultiTable, eSlot::RaidMultiTable},
    {eState::RyoExchange, eSlot::RyoExchange},
};

void ShowBusy(bool show) {
    if (CommonOverlays* overlays = CommonOverlays::Current()) overlays->ShowBusy(show);
}

}  // namespace

clsCastleManage::clsCastleManage() {
    // The look is static and shared by the castle screens, so it has a value from the clock even
    // before the first visit is initialised.
    m_Daystate = LocalClock::GetDayState();
}

clsCastleManage::~clsCastleManage() = default;

// Each call builds a new set of adders and destroys the ones it replaces, along with what they
// knew of their loaded scenes.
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
        // The settings adder derives straight from clsAddSceneManage and so needs a cast of its
        // own. For an empty slot both casts give null, and the slot is skipped below.
        const auto* sceneAdder = dynamic_cast<const AddCastleSceneManager*>(adder.get());
        const bool isSettings = dynamic_cast<const AddGameSettingManager*>(adder.get()) != nullptr;
        const char* scene = sceneAdder   ? sceneAdder->SceneName()
                            : isSettings ? AddGameSettingManager::MY_SCENE_NAME
                                         : nullptr;
        if (!scene || name != scene) continue;
        // The game is already running in this scene, so the adder must not load it a second time.
        adder->SkipConstruct();
        adder->SetCallScean(name);
        matched = true;
    }
    if (matched) SetCallScean(name);
    return matched;
}

bool clsCastleManage::IsReturnTitleEnable() const {
    // Comes first, so that a request in progress blocks the return from the town and from every
    // sub-scene alike.
    if (GameServer::IsCalcRequest()) return false;
    if (mState == eState::Main) return mInitializeFlag;  // TODO(castle): the town screen's IsReturnTitleEnable
    for (const auto& [run, slot] : kReturnTitleBySlot) {
        // In state BattleTable, for example, slot 11 answers. An empty slot says no, as does a
        // state that is not in the table, such as InitMain or MailSend.
        if (run == mState) return GetAdder(slot) && GetAdder(slot)->IsReturnTitleEnable();
    }
    return false;
}

bool clsCastleManage::IsSceneConstructed(eAddtiveScene id) const {
    const clsAddSceneManage* adder = GetAdder(id);
    return adder && adder->IsConstructed();
}

// The adders themselves stay in mcManage, so the next visit can use the slots without another
// CheckSceneName. Empty slots are passed over.
void clsCastleManage::Destruct() {
    for (const eSlot slot : kDestructOrder) {
        if (clsAddSceneManage* adder = GetAdder(slot)) adder->DestructForReturnTitle();
    }
    if (TownScreen::Instance) TownScreen::Instance->DestructForReturnTitle();
    DestroyBuilding();
    // TODO(castle): release the images of the event characters
    m_Daystate = LocalClock::GetDayState();
    // The Main state set here does not run at once: with the initialise flag cleared, UpdateManage
    // goes to Initialize first, and that ends in InitMain.
    mState = m_OldState = eState::Main;
    m_NextMainState = eNextMainState::eMain;
    m_NextUnitEditState = eNextUnitEditState::eNormal;
    mConstructFlag = false;
    mInitializeFlag = false;
    mLoadOperation.Reset();
}

void clsCastleManage::DestructForReturnTitle() {
    Destruct();
    SmallIconLoader::GetInstance().Release();
    // TODO(gear): GearIconLoader::GetInstance().Release()
}

void clsCastleManage::DestroyBuilding() {
    // TODO(castle): release the building atlases once the hub creates them
}

// The first call only starts the load; later calls poll it. When the construct flag is still set
// from an earlier visit, the load is skipped and the town is shown again.
void clsCastleManage::Initialize() {
    mInitializeFlag = false;
    if (!mConstructFlag) {
        mConstructFlag = true;
        mLoadOperation.Start(MY_SCENE_NAME);
        return;
    }
    // Poll is told whether the town screen exists yet. If no load was started here, the check is
    // passed over and the next line alone waits for the town.
    if (mLoadOperation.IsStarted() && !mLoadOperation.Poll(static_cast<bool>(TownScreen::Instance))) return;
    if (!TownScreen::Instance) return;
    ShowBusy(false);
    mStateMoveNum = NOT_STATE;
    mInitializeFlag = true;
    const Ref<SceneObject> town = TownScreen::Instance->Object();
    if (town->Layer() <= clsCommonDefine::Edit) clsUiRenderSupport::DispOn(town);
    // Read again on each visit, so the look can change between visits but holds during one.
    m_Daystate = LocalClock::GetDayState();
    // TODO(castle): set the town up while briefly active, and create its atlases in LoadTexture
    mCallSceneStr.clear();
    mState = eState::InitMain;
}

void clsCastleManage::UpdateManage() {
    if (!mInitializeFlag) return Initialize();
    switch (mState) {
        case eState::WaitGearSetdecksRequestToInitMain:
            // The deck editor leaves through this state. The town is held back until the server
            // has no request in progress, and then passes through InitMain to Main on the next
            // frame.
            if (GameServer::IsCalcRequest()) break;
            ShowBusy(false);
            mState = eState::InitMain;
            break;
        case eState::InitMain: mState = eState::Main; break;
        case eState::Main:
            // TODO(castle): the town's own steps, and the hub's routing by its move state
            break;
        case eState::InitUnitEdit: InitSlot(eSlot::UnitEdit, eState::UnitEdit); break;
        case eState::UnitEdit: UpdateUnitEdit(); break;
        case eState::InitGameSetting: InitSlot(eSlot::GamesSetting, eState::GameSetting); break;
        case eState::GameSetting: UpdateGameSetting(); break;
        default: break;
    }
}

// The run state is entered at once, even if the adder is still loading; mbWaitInitialize tells it
// to hold back until the adder is ready. An empty slot leaves the state as it was, so the Init
// state tries again each frame.
void clsCastleManage::InitSlot(eAddtiveScene slot, eState run) {
    clsAddSceneManage* adder = GetAdder(slot);
    if (!adder) return;
    // One flag serves all slots, since the hub runs a single sub-scene at a time. It has to be set
    // anew on each visit.
    mbWaitInitialize = true;
    adder->ManageInit();
    mState = run;
}

void clsCastleManage::BackToTown(eAddtiveScene slot, int next) {
    // Move states and eNextMainState share their numbers, so the cast is enough: 100 becomes eMain
    // and 101 becomes eList.
    m_NextMainState = static_cast<eNextMainState>(next);
    if (clsAddSceneManage* adder = GetAdder(slot)) adder->ManageDelete();
    mState = eState::InitMain;
}

void clsCastleManage::UpdateUnitEdit() {
    // Relies on the slot being filled. InitSlot enters this state only with an adder; ChangeState
    // does not check, so its caller has to.
    clsAddSceneManage& adder = *GetAdder(eSlot::UnitEdit);
    adder.ManageUpdate();
    if (mbWaitInitialize) {
        if (!adder.IsInitialized()) return;
        mbWaitInitialize = false;
        // The frame that first finds the adder initialised only hands the editor its mode, which
        // is true for a sortie. The editor's move state is read from the next frame on.
        if (DeckEditor::Instance) DeckEditor::Instance->SetSortie(m_NextUnitEditState == eNextUnitEditState::eSortie);
        return;
    }
    const Ref<DeckEditor> editor = DeckEditor::Instance;
    if (!editor) return;
    // Only 100 and 101 close the editor; with other values it keeps running.
    switch (editor->GetMoveState()) {
        case static_cast<int>(eNextMainState::eMain):
        case static_cast<int>(eNextMainState::eList):
            // Through the wait for the server queue, so that the decks are sent before the town comes back.
            m_NextMainState = static_cast<eNextMainState>(editor->GetMoveState());
            adder.ManageDelete();
            mState = eState::WaitGearSetdecksRequestToInitMain;
            // TODO(castle): clear the town's BootUnitSelectFromRaidMultiFlag on 100
            break;
        default: break;
    }
}

void clsCastleManage::UpdateGameSetting() {
    clsAddSceneManage& adder = *GetAdder(eSlot::GamesSetting);
    adder.ManageUpdate();
    if (mbWaitInitialize) {
        if (!adder.IsInitialized()) return;
        mbWaitInitialize = false;
        // Ends the frame on which the adder became ready; its step is looked at from the next
        // frame on.
        return;
    }
    // This is the screen's own move state, copied by RunScreen during the update above. Values
    // other than close and return leave the screen open.
    const int move = adder.GetStateMoveNum();
    if (move != SettingsScreen::MOVE_CLOSE && move != SettingsScreen::MOVE_RETURN) return;
    BackToTown(eSlot::GamesSetting, move);
}

void clsCastleManage::Deleted() {
    // The construct flag is left set, so the next Initialize finds the hidden town and shows it
    // without a load.
    if (!mInitializeFlag) return;
    mInitializeFlag = false;
    if (TownScreen::Instance) TownScreen::Instance->SetActive(false);
}

}  // namespace tw
