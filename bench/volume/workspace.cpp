// Making the data set on disk, in a volume and in a zip.
#include "workspace.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <zlib.h>

#include "korvel_Exception.h"
#include "korvel_VolMaker.h"
#include "zip_writer.h"

namespace volbench {
namespace fs = std::filesystem;

bool Workspace::Create(std::string& error) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "zembra-bench-XXXXXX").string();
  // Without a usable temporary folder from the system, the pattern falls back to /tmp.
  if (ec) pattern = "/tmp/zembra-bench-XXXXXX";
  // mkdtemp makes the folder for this user only (mode 0700).
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a private folder from " + pattern;
    return false;
  }
  // mkdtemp has replaced the X characters in place, so the pattern now holds the real folder name.
  // Both archive paths derive from it, which is why Create must succeed before Fill.
  folder = pattern;
  volumePath = folder + "/data.vol";
  zipPath = folder + "/data.zip";
  return true;
}

// Each item's content is made once and goes to both the disk file and the zip, so they hold the
// same bytes. The totals are added to, not reset, so a second call on the same object would count
// on top of the first. An early return leaves the partial files for Remove.
bool Workspace::Fill(const DataSetShape& shape, std::string& error) {
  items = PlanItems(shape, folder + "/files");
  ZipWriter zip;
  if (!zip.Open(zipPath, Z_DEFAULT_COMPRESSION)) {
    error = "cannot create " + zipPath;
    return false;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    const std::string content = MakeContent(item, shape.seed, i);
    item.crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(content.data()), item.size));
    std::error_code ec;
    fs::create_directories(fs::path(item.diskPath).parent_path(), ec);
    std::ofstream out(item.diskPath, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing before the check flushes the stream's buffer, so a late write error, such as a full
    // disk, still shows in its state.
    out.close();
    if (!out || ec) {
      error = "cannot write " + item.diskPath;
      return false;
    }
    if (!zip.Add(item.zipName, content.data(), item.size)) {
      error = "cannot add " + item.zipName + " to the zip";
      return false;
    }
    totalBytes += item.size;
    kindBytes[static_cast<int>(item.kind)] += item.size;
    kindFiles[static_cast<int>(item.kind)] += 1;
    // A buffer of this many bytes can take any one item.
    if (item.size > largest) largest = item.size;
  }
  if (!zip.Close()) {
    error = "cannot finish " + zipPath;
    return false;
  }

  // The builder compresses every item and keeps it stored where that does not pay.
  try {
    qelCVolMaker maker;
    maker.Open(volumePath.c_str(), qelVolModeWrite, qelVolPackDefault);
    // The builder is given the disk paths, so the files must be written and closed by now.
    for (const Item& item : items) maker.Pack(item.alias.c_str(), item.diskPath.c_str(), nullptr, 0, qelVolPackPreserve);
    maker.Close();
  } catch (qelCException* e) {
    e->Ignore();
    error = "the volume builder failed on " + volumePath;
    return false;
  }
  std::error_code ec;
  volumeBytes = fs::file_size(volumePath, ec);
  zipBytes = fs::file_size(zipPath, ec);
  return true;
}

void Workspace::Remove() {
  // Clearing the folder name below makes a repeated call do nothing, as does a call without a
  // successful Create.
  if (folder.empty()) return;
  std::error_code ec;
  fs::remove_all(folder, ec);
  folder.clear();
}

}  // namespace volbench
