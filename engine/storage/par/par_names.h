// The application name and sub-name that the store's registry and ini devices build
// their locations from, and the library-wide store.
#pragma once

class qelCPar;

// Texts of at most 1023 characters.
extern char g_szParApplicationName[1024];
extern char g_szParApplicationSubname[1024];
extern qelCPar* g_lpParDefault;

void qeliParStoreName(char (&buffer)[1024], const char* lpszText);
