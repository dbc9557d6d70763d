/*
 * Builds, shows and destroys the window thirty times on stored settings.
 */
#include "VornaWindowFixture.h"
TEST_F(VornaWindowTest, ZzProfileConstruction) {
  WriteSettings(game);
  for (int i = 0; i < 30; ++i) { Open(); w.reset(); }
}
