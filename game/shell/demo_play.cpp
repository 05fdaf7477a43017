/*
 * Hands each offered tick to the installed driver or, without one, warns once about a requested
 * demo and leaves the tick to the game.
 */
#include "shell/demo_play.h"

#include "korvel_Diag.h"
#include "korvel_Par.h"
#include "shell/kezo_app.h"

namespace {

DemoPlayDriver g_driver = nullptr;

}  // namespace

void InstallDemoPlayDriver(DemoPlayDriver driver) { g_driver = driver; }

bool DriveDemoPlay(CKezoApp& app) {
  if (g_driver) return g_driver(app);
  if (!app.m_fDemoAsked) {
    // Set before the lookup, so the parameter is read once per application object.
    app.m_fDemoAsked = 1;
    qelCPar* parameters = qelCPar::Default();
    if (parameters && parameters->GetInt("Demo", "Play", 0) != 0)
      qelLOG('W', "Demo\\Play: this program plays no demos (the unoptimised release program zembra_r does)");
  }
  return false;
}
