#pragma once

#include "engine/Ref.h"

namespace tw {

class Camera;

/// What every effect builder uses: the step of a life rate, easing curves, and the camera that billboards face.
namespace EffectHelper {

enum class MOVE_TYPE { NORMAL, ACCELERATION, ACCELERATIONx2, DECELERATION, DECELERATIONx2 };
ENUM_NAMES(MOVE_TYPE, NORMAL, ACCELERATION, ACCELERATIONx2, DECELERATION, DECELERATIONx2);

using GetRateRoutine = float (*)(float rate);

/// The share of a life of that many seconds that this frame takes; a life of 0 ends in its first frame.
float GetRateDelta(float lifeSpanSec);
/// The middle camera of the camera set, or empty.
Ref<Camera> GetNowCamera();

/// For a rate that falls from 1 to 0 (`is0to1` false), the curve has in time the shape that the rising one shows.
GetRateRoutine Get_GetRateRoutine(MOVE_TYPE moveType, bool is0to1);
float GetRate_Normal(float r);
float GetRate_0to1_Acceleration(float r);
float GetRate_0to1_Acceleration_x2(float r);
float GetRate_0to1_Deceleration(float r);
float GetRate_0to1_Deceleration_x2(float r);
float GetRate_1to0_Acceleration(float r);
float GetRate_1to0_Acceleration_x2(float r);
float GetRate_1to0_Deceleration(float r);
float GetRate_1to0_Deceleration_x2(float r);

/// 1 on the plateau from `maxBeginRate` to `maxEndRate`, rising to it from 0, and 0 after it.
float GetArchRate(float baseRate, float maxBeginRate, float maxEndRate);

/// The effects always face the camera set's middle camera; these are kept for callers.
inline void SetEffectCamera(const Ref<Camera>&) {}
inline void ResetEffectCamera() {}

}  // namespace EffectHelper
}  // namespace tw
