#include "volume_source/volume_source.h"

#include <cerrno>

#include "hostrel/hostrel.h"
#include "korvel_Diag.h"
#include "korvel_Exception.h"
#include "korvel_VolFile.h"
#include "vidrane/files.h"

namespace {

DamagedItemObserver g_lpfnObserver = nullptr;

bool VidraneReader(const char* name, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (ReadFromMountedVolumes(name, bytes, error)) return true;
  if (!error.empty()) return false;
  return vidrane::read_disk_file(name, bytes, error);
}

// Hostrel's callers hear only yes or no, so a damaged item is said here, once a read.
bool HostrelSource(const char* name, std::vector<unsigned char>& data) {
  std::string error;
  if (ReadFromMountedVolumes(name, data, error)) return true;
  if (!error.empty()) qelLOG('E', "%s", error.c_str());
  return false;
}

// The item is in its volume but its bytes fail their check: the reason, naming both, and
// the observer told.
std::string Damaged(const char* name) {
  LPCSTR lpszVolume = qelCVolFile::VolumeOf(name);
  const std::string volume = lpszVolume ? lpszVolume : "?";
  if (g_lpfnObserver) g_lpfnObserver(name, volume.c_str());
  return std::string(name) + " is damaged in the volume " + volume + " (it cannot be read)";
}

}  // namespace

bool ReadFromMountedVolumes(const char* name, std::vector<std::uint8_t>& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  if (!name || !*name || !qelIsEngineInitialized() || !qelCVolFile::m_dwVolumesNum) return false;
  qelCVolFile file;
  CFileException why;
  // Only the volumes: the caller reads the disk its own way, unless the volumes hold
  // the name, as an empty item or a damaged one, which no disk file stands in for.
  if (!file.Open(name, qelCVolFile::openExact, &why)) {
    if (why.m_lOsError == ENODATA) error = std::string(name) + " is an empty item of its volume";
    if (why.m_lOsError == EIO) error = Damaged(name);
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
    // The item's bytes fail their check; the engine's log has the details.
    e->Ignore();
    error = Damaged(name);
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

void SetDamagedItemObserver(DamagedItemObserver observer) { g_lpfnObserver = observer; }

void InstallVolumeFileSource() {
  vidrane::set_file_reader(VidraneReader);
  File::set_source(HostrelSource);
}

void RemoveVolumeFileSource() {
  vidrane::set_file_reader(nullptr);
  File::set_source(nullptr);
}
