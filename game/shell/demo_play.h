// Where a played demo meets the game's tick. Only the unoptimised release program carries
// the playback (release/demo_playback.cpp): it installs its driver as it starts, and the
// engine parameter "Demo\Play" = N (1 to 10) then plays demo N from the main menu. The
// other programs install none; there the parameter is said once to be not served.
#pragma once

class CKezoApp;

// Offered every tick that the slide shows and transitions leave to the game, before the
// menu, the map or the game step: true when the driver took the tick whole (a demo
// started, played one step or ended).
using DemoPlayDriver = bool (*)(CKezoApp& app);
void InstallDemoPlayDriver(DemoPlayDriver driver);
bool DriveDemoPlay(CKezoApp& app);
