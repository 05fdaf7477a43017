// Save slot files from untrusted bytes, extracted the way the game does at start-up:
// any bytes as a whole slot file, and a sound volume whose three items are cut from
// the bytes, so that the checks of the parts are reached too.
#include <cstdint>
#include <string>

#include "frontend/save_slot_file.h"
#include "frontend/save_slot_names.h"
#include "korvel_Engine.h"
#include "korvel_VolFile.h"
#include "korvel_Volume.h"
#include "platform/files.h"
#include "platform/plain_file.h"
#include "scratch_folder.h"

namespace {

std::string g_folder;

bool WriteSlot(const std::string& path, const void* data, std::size_t size) {
  plat::PlainFile file;
  return file.Open(path, plat::PlainFile::Mode::Create) && (size == 0 || file.WriteAt(0, data, size));
}

void Extract(const std::string& path) {
  frontend::ExtractSlotFile(path, 1, g_folder + frontend::SlotPartName(1, frontend::SlotPart::Base));
  qelCVolFile::Dismount(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qelNoWindowInitEngine();
  g_folder = fuzzing::ScratchFolder("slot_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string path = frontend::SlotFilePath(g_folder, 1);
  if (WriteSlot(path, data, size)) Extract(path);
  if (size < 2) return 0;

  // First two bytes: where the base part ends and the D part ends, in the rest.
  const std::size_t rest = size - 2;
  std::size_t cut1 = data[0] * rest / 255, cut2 = cut1 + data[1] * (rest - cut1) / 255;
  const std::size_t cuts[4] = {0, cut1, cut2, rest};
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "slot fuzz");
  qelCVolMemoryMedium bytes;
  volume->Open(&bytes, qelVolModeWrite, qelVolPackDefault);
  for (int i = 0; i < 3; ++i) {
    qelCVolMemoryMedium item(data + 2 + cuts[i], cuts[i + 1] - cuts[i]);
    volume->FilePack(frontend::SlotPartName(1, frontend::kSlotParts[i]).c_str(), &item, nullptr, 0, nullptr,
                     qelVolPackPreserve);
  }
  volume->Close();
  delete volume;
  if (WriteSlot(path, bytes.GetData(), bytes.GetLength())) Extract(path);
  return 0;
}
