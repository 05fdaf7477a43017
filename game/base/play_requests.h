// What the objects ask of the program above them. Declared here so that no object includes
// a program header; the program (shell/play_requests.cpp) serves each with the application
// object's own operation.
#pragma once

// Records level object recordNumber of the current level as taken for good, with its value
// (1: a scroll piece): CKezoApp::RememberDeletedObject.
void RememberDeletedObject(int recordNumber, int value);
// Asks for the return to the map: CKezoApp::ReturnToMap; nothing while no application runs.
void RequestReturnToMap();
// Hearts were gained: the display's fill of them starts again from its first frame
// (CKezoApp::m_dHeartFillPhase); nothing while no application runs.
void RestartHeartFill();
