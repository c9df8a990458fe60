#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/api/TownApi.h"
#include "game/castle/select/CastleLordSkillText.h"
#include "game/castle/select/CastlePlayerInfoController.h"
#include "game/core/LocalClock.h"
#include "game/data/UserDataManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/net/GameServer.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "support/AssetServer.h"
#include "support/FreshLord.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kCastle = 1001;
using Usage = BuildingAtlasLoader::Usage;

/// The lord panel over the asset services, and the day's building pictures loaded.
struct CastleLordPanel : testing::Test {
    CastleLordPanel() {
        LoadFreshLord();
        Scenes::LoadText("Town", AssetServicesXml() + R"(
            <Object name="Header" script="CastlePlayerInfoController">
              <Sprite name="Castle" bind="m_SpriteCastle" size="1 1"/>
              <Label name="Skill" bind="m_LabelSkil"/>
            </Object>)");
        StepWithDownloads(1);
        LoadPictures();
    }
    ~CastleLordPanel() override {
        BuildingAtlasLoader::GetInstance().Release();
        GameServer::ClearAllRequest();
        World::Clear();
    }

    /// Loads the building pictures as the castle scene does, each group handed to the town as it is copied.
    static void LoadPictures() {
        BuildingAtlasLoader& loader = BuildingAtlasLoader::GetInstance();
        loader.Load(LocalClock::eDayState::eDay);
        for (int frame = 0; frame < 300 && !loader.IsEnd(); ++frame) StepWithDownloads(1);
        ASSERT_TRUE(loader.IsEnd());
        // The town hands each group's copy to its buildings and to the panel as it comes.
        const Ref<CastlePlayerInfoController> panel = World::FindComponent<CastlePlayerInfoController>();
        while (!loader.UpdateCreateAtlas([&](int) { panel->RefreshCastle(); })) {
        }
    }
    static std::shared_ptr<Atlas> CastlePicture() {
        return BuildingAtlasLoader::GetInstance().GetAtlas(*BuildingParam::Get(kCastle), Usage::eUI);
    }

    AssetServer m_assets;
};

TEST_F(CastleLordPanel, TheCastleTakesTheBuildingPicturesLoadedAgainAfterABattle) {
    const Ref<CastlePlayerInfoController> panel = World::FindComponent<CastlePlayerInfoController>();
    panel->FriendDisp(kCastle, "", 1, RDHTownVisit{});
    const Ref<Sprite> castle = World::Find("Castle")->GetComponent<Sprite>();
    ASSERT_NE(CastlePicture(), nullptr);
    ASSERT_EQ(castle->GetAtlas(), CastlePicture());

    // Coming back from a battle, the castle scene loads the pictures anew after the panel was set up.
    LoadPictures();
    EXPECT_EQ(castle->GetAtlas(), CastlePicture());
}

TEST_F(CastleLordPanel, AVisitedLordShowsHisPoliticsSkillAsHisRowsShowHim) {
    const auto withSkill = std::ranges::find_if(CardParam::GetAll(), [](const auto& row) {
        return row->m_PoliticsSkill1 > 0 && CardData(row->m_EnumValue, 1).hasPoliticsSkill();
    });
    ASSERT_NE(withSkill, CardParam::GetAll().end());
    const Ref<CastlePlayerInfoController> panel = World::FindComponent<CastlePlayerInfoController>();
    const auto skillShown = [&](int level) {
        RDHTownVisit visit;
        visit.commanderId = (*withSkill)->m_EnumValue;
        visit.commanderLevel = level;
        panel->FriendDisp(kCastle, "", 1, visit);
        return World::Find("Skill")->GetComponent<Label>()->Text();
    };
    const std::string atFirstLevel = skillShown(1);
    EXPECT_NE(atFirstLevel, CastleLordSkillText::NO_POLITICS_SKILL);
    // A reply that leaves the level out gives 0: the lord is shown at level 1, as in the ally lists.
    EXPECT_EQ(skillShown(0), atFirstLevel);
}

}  // namespace
}  // namespace tw
