/*
 * Holds the fixed table of class names that ResetHands copies into the hands, one row per hand and
 * one column per slot.
 */
#include "config/DefaultHands.h"

namespace vorna {

const std::array<std::array<std::string_view, 10>, 10>& DefaultHands() {
  // Built once, on the first call, so the returned reference stays valid for later callers. Rows
  // with fewer than ten names are filled up with empty views: the first row names slots 0 to 4 and
  // leaves 5 to 9 empty.
  static const std::array<std::array<std::string_view, 10>, 10> hands = {{
      {"VelithInvBalefire", "VelithInvFireball", "VelithInvEarthTremor", "VelithInvDart", "VelithInvAirBurst"},
      {"VelithInvSeeker", "VelithInvLightning", "VelithInvSoulBarb", "VelithInvDecay", "VelithInvTaint"},
      {"VelithInvShield", "VelithInvFireShield", "VelithInvAirShield", "VelithInvEarthShield",
       "VelithInvWaterShield", "VelithInvSpiritShield"},
      {"VelithInvAbsorb", "VelithInvReflect", "VelithInvSwapPlaces", "VelithInvShift", "VelithInvFork"},
      {"VelithInvAMA", "VelithInvRemoveCurse", "VelithInvWallOfAir"},
      {"VelithInvIce", "VelithInvExpWard", "VelithInvTarget", "VelithInvWhirlwind"},
      {"VelithInvChampion", "VelithInvGuardian", "VelithInvMinion", "VelithInvIllusion"},
      {"VelithInvHeal", "VelithInvLevitate", "VelithInvDisguise"},
      {"VelithInvTracer", "VelithInvTrapDetect", "VelithInvDistantEye", "VelithInvLightGlobe"},
      {"Seal", "VelithInvSpecial"},
  }};
  return hands;
}

}  // namespace vorna
