/*
 * Holds the device's settings as one plain record that is reset, written and read as a whole, and
 * converts player ids to and from their scrambled form.
 */
#include "game/data/SystemDataManager.h"

#include "base/Json.h"
#include "platform/Settings.h"

namespace tw {
namespace {

/// Reads the low 24 bits as twelve digits of two bits, and turns their order round.
uint32_t ReverseDigits(uint32_t number) {
    // The digit read first ends up highest: 6 has the low digits 2 and 1 and becomes 2 << 22 | 1
    // << 20, which is 9437184. A second reversal restores the low 24 bits.
    uint32_t reversed = 0;
    for (int digit = 0; digit < 12; ++digit, number >>= 2) reversed = reversed << 2 | (number & 0b11);
    return reversed;
}

uint32_t Mask() {
    return static_cast<uint32_t>(Settings::GetNumber("player_id_mask"));
}

}  // namespace

SystemDataManager& SystemDataManager::Instance() {
    static SystemDataManager instance;
    return instance;
}

void SystemDataManager::Init() {
    Record() = {};
    bgmON = seON = true;
    battleTalkOn = true;
    battleSkillEffect = 1;
    battleSpeed = 1;
    pushBattleStart = pushBattleTurn = pushBattleRemind = pushBattleEnd = pushBattleMessage = true;
    touchBuilding = true;
    assetNumber = 1;
    limitCache = true;
}

std::string SystemDataManager::ExportJson(bool) {
    return JsonMapper::ToJson(Record());
}

void SystemDataManager::ImportJson(const std::string& json) {
    // Parsed in full before the assignment, so a malformed text leaves the record unchanged.
    Record() = JsonMapper::ToObject<SystemData>(json);
}

uint32_t SystemDataManager::Scramble(uint32_t plain) {
    return ReverseDigits(plain) ^ Mask();
}

uint32_t SystemDataManager::DescramblePlayerID(uint32_t scrambled) {
    // Undoes the two steps of Scramble in the opposite order.
    return ReverseDigits(scrambled ^ Mask());
}

}  // namespace tw
