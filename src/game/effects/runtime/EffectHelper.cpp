/*
 * Turns life spans and life rates into the numbers that effects animate with, and finds the camera
 * they face, keeping no state of its own.
 */
#include "game/effects/runtime/EffectHelper.h"

#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "game/core/CameraMaster.h"

namespace tw::EffectHelper {

float GetRateDelta(float lifeSpanSec) {
    return 1 / lifeSpanSec * Time::Delta();
}

Ref<Camera> GetNowCamera() {
    return CameraMaster::Instance ? CameraMaster::Instance->m_CameraMid : nullptr;
}

float GetRate_Normal(float r) {
    return r;
}
float GetRate_0to1_Acceleration(float r) {
    return r * r;
}
float GetRate_0to1_Acceleration_x2(float r) {
    return r * r * r;
}
float GetRate_0to1_Deceleration(float r) {
    return 1 - (1 - r) * (1 - r);
}
float GetRate_0to1_Deceleration_x2(float r) {
    return 1 - (1 - r) * (1 - r) * (1 - r);
}
float GetRate_1to0_Acceleration(float r) {
    // The rate falls, so the time passed is 1 - r: after a quarter of the life r is 0.75 and the
    // result 0.9375, a slow start that speeds up.
    return 1 - (1 - r) * (1 - r);
}
float GetRate_1to0_Acceleration_x2(float r) {
    return 1 - (1 - r) * (1 - r) * (1 - r);
}
float GetRate_1to0_Deceleration(float r) {
    return r * r;
}
float GetRate_1to0_Deceleration_x2(float r) {
    return r * r * r;
}

GetRateRoutine Get_GetRateRoutine(MOVE_TYPE moveType, bool is0to1) {
    switch (moveType) {
        case MOVE_TYPE::ACCELERATION: return is0to1 ? GetRate_0to1_Acceleration : GetRate_1to0_Acceleration;
        case MOVE_TYPE::ACCELERATIONx2: return is0to1 ? GetRate_0to1_Acceleration_x2 : GetRate_1to0_Acceleration_x2;
        case MOVE_TYPE::DECELERATION: return is0to1 ? GetRate_0to1_Deceleration : GetRate_1to0_Deceleration;
        case MOVE_TYPE::DECELERATIONx2: return is0to1 ? GetRate_0to1_Deceleration_x2 : GetRate_1to0_Deceleration_x2;
        // NORMAL and any value outside the enum end here, so the result is never null.
        default: return GetRate_Normal;
    }
}

float GetArchRate(float baseRate, float maxBeginRate, float maxEndRate) {
    // With a plateau from 0.2 to 0.6, a rate of 0.1 gives 0.5 and a rate of 0.8 gives 1 - 0.2 /
    // 0.4 = 0.5. The later conditions keep a slope of no length from dividing by 0.
    if (baseRate >= maxBeginRate && baseRate <= maxEndRate) return 1;
    if (baseRate < maxBeginRate && maxBeginRate > 0) return baseRate / maxBeginRate;
    // After the plateau the arch falls back to 0 at a rate of 1.
    if (baseRate > maxEndRate && maxEndRate < 1) return 1 - (baseRate - maxEndRate) / (1 - maxEndRate);
    return 0;
}

}  // namespace tw::EffectHelper
