// The benchmark's private folder: the data set's files, the volume packed from them
// by the engine's builder, and the zip of the same files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data_set.h"

namespace volbench {

struct Workspace {
  std::string folder;  // private to this run; removed by Remove
  std::string volumePath;
  std::string zipPath;
  std::vector<Item> items;
  std::uint64_t totalBytes = 0;
  std::uint64_t kindBytes[3] = {};
  std::uint32_t kindFiles[3] = {};
  std::uint64_t volumeBytes = 0;
  std::uint64_t zipBytes = 0;
  std::uint32_t largest = 0;

  // A new private folder under the system's temporary folder; false with a reason.
  bool Create(std::string& error);
  // Writes the files and the zip, then packs the volume (the engine must run).
  bool Fill(const DataSetShape& shape, std::string& error);
  void Remove();
};

}  // namespace volbench
