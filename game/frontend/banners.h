// CBanners: the table of banner texts read from the "Banners" file. Its stand-in holds none.
#pragma once

class CBanners {
 public:
  void Load() {}
  void RemoveAll() {}
};
