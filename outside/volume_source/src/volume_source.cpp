#include "volume_source/volume_source.h"

#include <cerrno>

#include "hostrel/hostrel.h"
#include "korvel_Exception.h"
#include "korvel_VolFile.h"
#include "vidrane/files.h"

namespace {

bool VidraneReader(const char* name, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (ReadFromMountedVolumes(name, bytes, error)) return true;
  if (!error.empty()) return false;
  return vidrane::read_disk_file(name, bytes, error);
}

bool HostrelSource(const char* name, std::vector<unsigned char>& data) {
  std::string error;
  return ReadFromMountedVolumes(name, data, error);
}

}  // namespace

bool ReadFromMountedVolumes(const char* name, std::vector<std::uint8_t>& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  if (!name || !*name || !qelIsEngineInitialized() || !qelCVolFile::m_dwVolumesNum) return false;
  qelCVolFile file;
  CFileException why;
  // Only the volumes: the caller reads the disk its own way, unless the volumes hold
  // the name as an empty item, which is no file to look for elsewhere.
  if (!file.Open(name, qelCVolFile::openExact, &why)) {
    if (why.m_lOsError == ENODATA) error = std::string(name) + " is an empty item of its volume";
    return false;
  }
  try {
    const DWORD dwLength = file.GetLength();
    if (dwLength > vidrane::max_file_size) {
      error = std::string("file too large: ") + name;
      return false;
    }
    bytes.resize(dwLength);
    if (dwLength && file.Read(bytes.data(), dwLength) != dwLength) {
      error = std::string("cannot read ") + name;
      bytes.clear();
      return false;
    }
  } catch (qelCException* e) {
    // A damaged item; the engine's log has the details.
    e->Ignore();
    error = std::string("cannot read ") + name + " from its volume";
    bytes.clear();
    return false;
  } catch (CFileException* e) {
    e->Delete();
    error = std::string("cannot read ") + name;
    bytes.clear();
    return false;
  }
  return true;
}

void InstallVolumeFileSource() {
  vidrane::set_file_reader(VidraneReader);
  File::set_source(HostrelSource);
}

void RemoveVolumeFileSource() {
  vidrane::set_file_reader(nullptr);
  File::set_source(nullptr);
}
