/*
 * Supplies the fixed table that pairs each built-in picture's image key with a class name, from
 * which the catalogue fills the start of its image list.
 */
#include "catalogue/BuiltInImages.h"

namespace vorna {

// The table is built on the first call and lives until the program ends, so the reference and the
// views into its literals stay valid. An entry's position is stored as the image's BuiltIn index,
// so reordering changes which index a key gets. Keys must stay unique for look-ups by key, and
// kBuiltInImageCount must match the rows: too few would leave entries with empty names.
const std::array<BuiltInImage, kBuiltInImageCount>& BuiltInImages() {
  // The image key comes from the display name, so it need not share a word
  // with the class name ("k_Freeze" is "VelithInvIce").
  static const std::array<BuiltInImage, kBuiltInImageCount> images = {{
      {"k_Absorb", "VelithInvAbsorb"},
      {"k_AirPulse", "VelithInvAirBurst"},
      {"k_AuraofUnraveling", "VelithInvAMA"},
      {"k_Balefire", "VelithInvBalefire"},
      {"k_Champion", "VelithInvChampion"},
      {"k_Whirlwind", "VelithInvWhirlwind"},
      {"k_Decay", "VelithInvDecay"},
      {"k_Disguise", "VelithInvDisguise"},
      {"k_DistantEye", "VelithInvDistantEye"},
      {"k_EarthTremor", "VelithInvEarthTremor"},
      {"k_WaterShield", "VelithInvWaterShield"},
      {"k_SpiritShield", "VelithInvSpiritShield"},
      {"k_EarthShield", "VelithInvEarthShield"},
      {"k_FireShield", "VelithInvFireShield"},
      {"k_AirShield", "VelithInvAirShield"},
      {"k_Fireball", "VelithInvFireball"},
      {"k_Fork", "VelithInvFork"},
      {"k_Freeze", "VelithInvIce"},
      {"k_Guardian", "VelithInvGuardian"},
      {"k_Heal", "VelithInvHeal"},
      {"k_ExplosiveWard", "VelithInvExpWard"},
      {"k_Levitate", "VelithInvLevitate"},
      {"k_ChainLightning", "VelithInvLightning"},
      {"k_LightSphere", "VelithInvLightGlobe"},
      {"k_Minion", "VelithInvMinion"},
      {"k_PersonalIllusion", "VelithInvIllusion"},
      {"k_Reflect", "VelithInvReflect"},
      {"k_Unravel", "VelithInvRemoveCurse"},
      {"k_Seal", "Seal"},
      {"k_Seeker", "VelithInvSeeker"},
      {"k_PersonalShield", "VelithInvShield"},
      {"k_Shift", "VelithInvShift"},
  }};
  return images;
}

}  // namespace vorna
