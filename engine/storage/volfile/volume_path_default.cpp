// The engine's own code default of the volume search pattern: what the volume
// mount finds when nothing else sets "Volume"/"Path".
#include "korvel_Par.h"

qelCODEPARAMETER(g_VolumePathDefault, "Volume", "Path", "*.vol;*.exe", 0.0, qelCCodeParameter::CP_DEFAULT);
