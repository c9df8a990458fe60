#include "game/battle/view/BattleObjectBuilder.h"

#include "engine/input/BoxCollider.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/BattleMapObject.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr const char* kOverlayAtlas = "BattleHits";
constexpr const char* kOverlaySprite = "BattleHits_overlay";
constexpr float kOverlayInFront = 0.05f;

}  // namespace

DEFINE_COMPONENT(BattleObjectBuilder) {}

std::shared_ptr<Atlas> BattleObjectBuilder::ChipAtlas() {
    const std::shared_ptr<Atlas> atlas = Atlas::Load("BattleMap");
    // The chips' diamonds leave their corners clear: a good share of the board's fill.
    if (atlas) atlas->SetOutlined(true);
    return atlas;
}

Ref<SceneObject> BattleObjectBuilder::CreateUpperChip(const std::string& spriteName) {
    return MakeChip(spriteName);
}

Ref<SceneObject> BattleObjectBuilder::MakeChip(const std::string& spriteName) {
    const Ref<SceneObject> chip = SceneObject::Create(spriteName, Object());
    const Ref<Sprite> sprite = chip->AddComponent<Sprite>();
    sprite->SetAtlas(ChipAtlas());
    sprite->SetPivot(Pivot::Bottom);
    const Ref<BattleObject> object = chip->AddComponent<BattleObject>();
    object->SetSprite(sprite);
    object->SetSize({1, 1});
    object->SetTextureNameDirect(spriteName);
    object->SetSpriteSize(Vector2(BattleUtil::kChipPictureSize));
    return chip;
}

Ref<SceneObject> BattleObjectBuilder::CreateTerrain(int id) {
    const Ref<SceneObject> chip = MakeChip(BattleMapObject::SpriteName(id));
    // The overlay covers the chip's face exactly, just in front of it and behind anything standing on the cell.
    const Ref<SceneObject> cover = SceneObject::Create("Overlay", chip);
    cover->SetLocalPosition({0, 0, -kOverlayInFront});
    const Ref<Sprite> overlay = cover->AddComponent<Sprite>();
    overlay->SetAtlas(Atlas::Load(kOverlayAtlas));
    overlay->SetSpriteName(kOverlaySprite);
    overlay->SetPivot(Pivot::Bottom);
    const Ref<BattleObject> object = chip->GetComponent<BattleObject>();
    object->SetOverlay(overlay);
    object->Setup(id);
    return chip;
}

}  // namespace tw

namespace tw {
namespace {

constexpr int kBuilding = 0;
const char* const kBuildingSprites[] = {"BattleBuildingObjects_000000", "BattleBuildingObjects_000001",
                                        "BattleBuildingObjects_000002", "BattleBuildingObjects_000003"};
/// The turn label stands at the tower's foot, on the front of its chip, clear of the icon and the ring of a unit that
/// stands in it. Both are in pixels of a chip picture, as every mark of the board: a label below the chip's picture
/// hung far under the tower, and at a siege's zoom it slipped under the comment field and the waiting bar.
constexpr float kLabelHeight = 10;
constexpr float kLabelSize = 20;
constexpr Color kLabelColor = Color::FromBytes(0xf2, 0xd2, 0x7c);
constexpr Color kLabelEdge = Color::FromBytes(0x1a, 0x12, 0x0c);

}  // namespace

Ref<SceneObject> BattleObjectBuilder::CreateObject(int id) {
    if (id != kBuilding) return {};
    const Ref<SceneObject> building = SceneObject::Create("Building", Object());
    const Ref<SceneObject> picture = SceneObject::Create("Sprite", building);
    const Ref<Sprite> sprite = picture->AddComponent<Sprite>();
    sprite->SetAtlas(ChipAtlas());
    sprite->SetPivot(Pivot::Bottom);
    const Ref<SceneObject> turns = SceneObject::Create("LabelLastTime", building);
    const float px = BattleMapChipManager::chipScale();
    turns->SetLocalPosition({0, kLabelHeight * px, 0});
    const Ref<Label> label = turns->AddComponent<Label>();
    label->SetFontSize(kLabelSize * px);
    label->SetColor(kLabelColor);
    label->SetEffect(LabelEffect::Outline);
    label->SetEffectColor(kLabelEdge);
    building->AddComponent<BoxCollider>();
    const Ref<BattleBuildingObject> object = building->AddComponent<BattleBuildingObject>();
    object->SetSprite(sprite);
    object->SetLabel(label);
    object->SetSize({1, 1});
    object->SetTextureNameDirect(kBuildingSprites[0]);
    object->SetUnderConstructionTextureName(kBuildingSprites[1]);
    object->SetEastTextureName(kBuildingSprites[2]);
    object->SetWestTextureName(kBuildingSprites[3]);
    object->SetSpriteSize(Vector2(BattleUtil::kChipPictureSize));
    object->Setup(id);
    return building;
}

}  // namespace tw
