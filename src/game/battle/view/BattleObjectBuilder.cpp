#include "game/battle/view/BattleObjectBuilder.h"

#include "engine/input/BoxCollider.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/BattleMapData.h"
#include "game/rules/BattleMapObject.h"
#include "game/rules/BattleUnit.h"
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

namespace {

/// How a wall top is cut and laid over its chip: its picture, how it is filled, where the picture stands on the chip
/// (chip pixels), how large it is against the chip, and how much of it shows, less where the wall turns at the
/// neighbour that `turnsAt` names.
struct WallTop {
    const char* sprite;
    FillDirection fill;
    bool inverted;
    Vector2 at;
    float scale;
    float amount, turnedAmount;
    GridCell turnsAt;
    std::initializer_list<int> turns;
};
constexpr float kTowerRoll = 2;
constexpr const char* kWallAlongX = "eBuilding_02001_001";
constexpr const char* kWallAlongY = "eBuilding_02002_001";
const WallTop kTowerAlongX{kWallAlongX, FillDirection::Radial180, true, {1, 12}, 0.78f, 0.6f, 0.6f, {0, 0}, {}};
const WallTop kTowerAlongY{kWallAlongY, FillDirection::Radial90, true, {0, 8}, 0.84f, 0.6f, 0.47f,
                           {0, -1},     {37, 39, 40, 42, 44}};
const WallTop kGateAlongX{kWallAlongX, FillDirection::Horizontal, true, {1, 12}, 0.78f, 0.655f, 0.45f,
                          {-1, 0},     {36, 41, 42, 44}};
const WallTop kGateAlongY{kWallAlongY, FillDirection::Horizontal, false, {-3, 10}, 0.82f, 0.655f, 0.47f,
                          {0, -1},     {37, 39, 40, 42, 44}};
/// A wall top stands just in front of its chip, as a unit does.
constexpr float kUnitInFrontOfChip = 0.2f;

/// A ruin's picture, the scale at which it shows and where its middle stands from the building's foot, in pixels of
/// the picture.
struct RuinLook {
    const char* sprite;
    float scale;
    Vector2 at;
};
constexpr RuinLook kGateRuinAlongY{"eBuilding_00000_002", 0.3f, {-40, 21}};
constexpr RuinLook kGateRuin{"eBuilding_00000_003", 0.3f, {27, 21}};
constexpr RuinLook kTowerRuin{"eBuilding_00000_001", 0.2f, {0, 64}};
constexpr RuinLook kKeepRuin{"eBuilding_00000_001", 0.3f, {0, -50}};

const RuinLook* RuinOf(eUnitType type, glm::ivec2 size) {
    switch (type) {
        case eUnitType::Gate: return size.y > 1 ? &kGateRuinAlongY : &kGateRuin;
        case eUnitType::Turrent:
        case eUnitType::Yagura: return &kTowerRuin;
        case eUnitType::ReinforceYagura:
        case eUnitType::Tenshu: return &kKeepRuin;
        default: return nullptr;
    }
}

const WallTop* WallTopOf(eUnitType type, bool x_line) {
    switch (type) {
        case eUnitType::Turrent:
        case eUnitType::Yagura: return x_line ? &kTowerAlongX : &kTowerAlongY;
        case eUnitType::Gate: return x_line ? &kGateAlongX : &kGateAlongY;
        default: return nullptr;
    }
}

}  // namespace

const char* BattleObjectBuilder::RuinSpriteName(eUnitType type, glm::ivec2 size) {
    const RuinLook* ruin = RuinOf(type, size);
    return ruin ? ruin->sprite : nullptr;
}

Ref<SceneObject> BattleObjectBuilder::CreateRuin(eUnitType type, Vector3 pos, const BattleUnit& unit) {
    const Ref<SceneObject> ruin = SceneObject::Create("Ruin", Object());
    ruin->SetLocalPosition(pos);
    const RuinLook* look = RuinOf(type, unit.size);
    if (!look) return ruin;
    ruin->SetLocalScale({look->scale, look->scale, 1});
    const Ref<SceneObject> picture = SceneObject::Create("Picture", ruin);
    const float px = BattleMapChipManager::chipScale();
    picture->SetLocalPosition({look->at * px, 0});
    const Ref<Sprite> sprite = picture->AddComponent<Sprite>();
    sprite->SetAtlas(Atlas::Load("BattleBuildings"));
    sprite->SetSpriteName(look->sprite);
    sprite->FitToPicture();
    sprite->SetSize(sprite->Size() * px);
    const GridCell cell = unit.GetGridPos();
    sprite->SetDepth(BattleUtil::UnitDrawDepth(static_cast<int>(cell.x), static_cast<int>(cell.y)));
    return ruin;
}

Ref<SceneObject> BattleObjectBuilder::CreateUpperMapChip(eUnitType type, GridCell pos, bool x_line,
                                                         const BattleMapData& map) {
    const Ref<BattleMapChipManager>& chips = BattleMapChipManager::Instance;
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    const glm::ivec2 cell(pos);
    if (!chips || !grid || !chips->Get(cell.x, cell.y)) return {};
    const Ref<SceneObject> top = SceneObject::Create("WallTop", Object());
    top->SetLocalPosition({grid->GridPosToBGPos(pos), grid->CalcMapDepth(pos) - kUnitInFrontOfChip});
    const WallTop* look = WallTopOf(type, x_line);
    if (!look) return top;
    const float px = BattleMapChipManager::chipScale();
    top->SetLocalScale({look->scale, look->scale, 1});
    const Ref<SceneObject> picture = SceneObject::Create("Picture", top);
    picture->SetLocalPosition({look->at * px, 0});
    if (look == &kTowerAlongY) picture->SetLocalEulerAngles({0, 0, kTowerRoll});
    const Ref<Sprite> sprite = picture->AddComponent<Sprite>();
    sprite->SetAtlas(Atlas::Load("BattleBuildings"));
    sprite->SetSpriteName(look->sprite);
    sprite->SetPivot(Pivot::Bottom);
    sprite->SetDrawType(SpriteType::Filled);
    sprite->SetFillDirection(look->fill);
    sprite->SetFillInverted(look->inverted);
    const int next = map.getMapData(cell + glm::ivec2(look->turnsAt));
    const bool turns = std::ranges::find(look->turns, next) != look->turns.end();
    sprite->SetFillAmount(turns ? look->turnedAmount : look->amount);
    sprite->SetSize(Vector2(BattleUtil::kChipPictureSize) * px);
    // Drawn as a unit on its own cell is, it stands in front of the building behind it.
    sprite->SetDepth(BattleUtil::UnitDrawDepth(cell.x, cell.y));
    return top;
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
    // Only the tower has pictures and a size of its own; another id is the bare object, set up for that id.
    if (id == kBuilding) {
        object->SetSize({1, 1});
        object->SetTextureNameDirect(kBuildingSprites[0]);
        object->SetUnderConstructionTextureName(kBuildingSprites[1]);
        object->SetEastTextureName(kBuildingSprites[2]);
        object->SetWestTextureName(kBuildingSprites[3]);
        object->SetSpriteSize(Vector2(BattleUtil::kChipPictureSize));
    }
    object->Setup(id);
    return building;
}

}  // namespace tw
