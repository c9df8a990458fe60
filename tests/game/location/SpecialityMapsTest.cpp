/*
 * Drives the whole-country map through a small scene: prefectures are set, district buttons are
 * tapped, and the effect is read back from the chips, the button colliders and the selected
 * prefecture. Lit chips and enabled buttons are separate state, and several checks depend on the
 * two differing after a reset. The last test needs no scene and covers the naming and position
 * helpers.
 */
#include "game/location/speciality/SpecialityMaps.h"

#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "game/master/PrefParam.h"
#include "support/MasterData.h"
#include "widgets/Sprite.h"
#include "widgets/TouchArea.h"

namespace tw {
namespace {

// The whole-country view alone: its drawing with a chip for each prefecture and Kagoshima's islands, and the ten
// district buttons in their order, Okinawa last.
constexpr const char* kScene = R"(
  <Object name="WholeMap" script="SpecialityMap">
    <Object name="Scalar" bind="m_Scalar" script="SpecialityMapScalar">
      <Object name="Japan" bind="m_JapanMap" script="SpecialityJapanMap">
        <Sprite name="Base" bind="m_Base" size="1000 1000"/>
        <Repeat count="47">
          <Sprite name="Chip{i:02}" bind="m_PrefList" size="1000 1000" active="false">
            <Add component="TweenAlpha" group="1" from="1" to="0" duration="0.1"/>
          </Sprite>
        </Repeat>
        <Sprite name="Chip45_2" bind="m_KagoshimaSub" size="1000 1000" active="false">
          <Add component="TweenAlpha" group="1" from="1" to="0" duration="0.1"/>
        </Sprite>
        <Sprite name="Frame" bind="m_Frame" size="1000 1000"/>
      </Object>
      <Repeat each="Hokkaido, Tohoku, KantoKoushin, Hokuriku, Tokai, Kansai, Chugoku, Shikoku, Kyusyu, Okinawa">
        <TouchArea name="{item}" size="10 10" bind="m_Collider" click="OnClickDistrict"/>
      </Repeat>
    </Object>
  </Object>)";

class SpecialityMaps : public testing::Test {
protected:
    void SetUp() override {
        LoadMasterData();
        m_Map = Scenes::LoadText("SpecialityMapsTest", kScene)->GetComponent<SpecialityMap>();
        World::Step();
    }
    void TearDown() override { World::Clear(); }

    // The name has to exist in kScene, because the search result is dereferenced without a check.
    SceneObject& Object(const char* path) const { return *m_Map->Object()->FindRecursive(path); }
    bool Shown(const char* chip) const { return Object(chip).IsActive(); }
    // Reads the collider's flag, which is what opens or closes a button here; the button object
    // itself may stay active.
    bool Enabled(const char* button) const { return Object(button).GetComponent<TouchArea>()->Collider()->IsEnabled(); }

    Ref<SpecialityMap> m_Map;
};

TEST_F(SpecialityMaps, KagoshimaLightsBothItsChipsAndOkinawaHasItsOwnButton) {
    constexpr int kKagoshima = 45;
    m_Map->SetPref({kKagoshima});
    EXPECT_TRUE(Shown("Chip45"));
    EXPECT_TRUE(Shown("Chip45_2"));
    EXPECT_FALSE(Shown("Chip44"));
    // One lit prefecture in the list is enough: 45 is lit and 0 is not.
    EXPECT_TRUE(m_Map->GetJapanMap()->IsActivePref({kKagoshima, 0}));
    EXPECT_TRUE(Enabled("Kyusyu"));
    EXPECT_FALSE(Enabled("Okinawa")) << "Okinawa's button waits for Okinawa itself";
    EXPECT_FALSE(Enabled("Kansai"));

    // A new set replaces the old one, so Kagoshima's islands go dark and Kyusyu closes, while 27
    // opens Kansai.
    m_Map->SetPref({PrefParam::ePref_Okinawa, 27});
    EXPECT_FALSE(Shown("Chip45_2"));
    EXPECT_TRUE(Enabled("Okinawa"));
    EXPECT_FALSE(Enabled("Kyusyu")) << "Okinawa alone opens no other part of its district";
    EXPECT_TRUE(Enabled("Kansai"));

    m_Map->Reset();
    EXPECT_FALSE(Shown("Chip27"));
    EXPECT_FALSE(m_Map->GetJapanMap()->IsActivePref({27, PrefParam::ePref_Okinawa}));
    EXPECT_TRUE(Enabled("Kansai")) << "the buttons keep their state";
}

TEST_F(SpecialityMaps, ADistrictTapBlinksOnlyWhenOneOfItsPrefecturesIsLit) {
    m_Map->SetPref({45});
    m_Map->Reset();
    // The handler is called directly, past the collider, and finds the district by the object's
    // name. Since Reset leaves buttons enabled, it has to look for a lit prefecture itself, and -1
    // means that nothing was selected.
    m_Map->OnClickDistrict(Ref<SceneObject>(&Object("Kyusyu")));
    EXPECT_EQ(m_Map->GetSelectPrefID(), -1) << "the button stayed enabled, but nothing there is lit";

    m_Map->SetPref({45});
    m_Map->OnClickDistrict(Ref<SceneObject>(&Object("Kyusyu")));
    // The zoom target belongs to the district, not to the lit chip: only 45 is lit, yet 43 is
    // selected.
    EXPECT_EQ(m_Map->GetSelectPrefID(), 43) << "Kyushu zooms to Kumamoto";
    // At thirty frames a second, two frames cover at most about 0.07 of the tween's 0.1 seconds,
    // so the fade is caught under way.
    for (int frame = 0; frame < 2; ++frame) World::Step();
    EXPECT_LT(Object("Chip45_2").GetComponent<Sprite>()->Alpha(), 1) << "the islands blink with Kagoshima";
    // Ending the blink in mid-fade must bring both chips back to full alpha, or they would stay
    // half transparent.
    m_Map->GetJapanMap()->EndBlink(45);
    EXPECT_FLOAT_EQ(Object("Chip45").GetComponent<Sprite>()->Alpha(), 1);
    EXPECT_FLOAT_EQ(Object("Chip45_2").GetComponent<Sprite>()->Alpha(), 1);

    m_Map->OnClickDistrict(Ref<SceneObject>(&Object("Base")));
    EXPECT_EQ(m_Map->GetSelectPrefID(), 43) << "another name does nothing";
}

TEST(SpecialityMapNames, ChipsAndPointsTakeTheirPlaces) {
    EXPECT_EQ(SpecialityJapanMap::ChipName(3), "japanmap_chip_03");
    EXPECT_EQ(SpecialityJapanMap::ChipName(46), "japanmap_chip_46");
    // The origin moves to the centre of the 1000 by 1000 map and y turns upwards: 800 - 500 = 300
    // and 500 - 170 = 330.
    EXPECT_EQ(SpecialityPoint::PointPosition({800, 170}), Vector2(300, 330)) << "from the north-west corner";
}

}  // namespace
}  // namespace tw
