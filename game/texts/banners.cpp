/*
 * Fills a hash table with label and text pairs from the banner file or from bytes in memory, and
 * looks texts up by label. Records are stored while the reader runs, so those read before any
 * damage stay in the table, and the damage is reported afterwards. Loading does not clear earlier
 * entries.
 */
#include "texts/banners.h"

#include "hostrel/hostrel.h"
#include "korvel_Diag.h"
#include "texts/text_file_readers.h"

namespace {
constexpr char kBannersFile[] = "Banners";

// The report of a file that does not start with '#', and one log line for a damaged
// file (no '#' at its start, or cut short before its end marker).
void ReportDamage(bool firstHash, bool ended, DWORD texts) {
  qelCHECK_TEXT(firstHash, "nFirstByte=='#'", "Error in File's Banners.txt format, no First hash",
                qelMsgAssertionFailed);
  if (firstHash && ended) return;
  qelLOG('E', "the text file %s is damaged (%s); %u texts were read", kBannersFile,
         firstHash ? "it ends before its end marker '@'" : "it does not start with '#'", static_cast<unsigned>(texts));
}
}  // namespace

CBanners::CBanners()
    : m_hashBanners(qelHashUCreate(0, 0, qelValDontCare, nullptr)), m_nKeyUnit(1), m_nValueUnit(1) {}

CBanners::~CBanners() { m_hashBanners = qelHashUDestroy(m_hashBanners); }

void CBanners::Store(const std::string& key, const std::string& value) {
  // Both lengths count the closing zero byte: "Win" is stored as a 4-byte key. Find must ask with
  // the same length; it leaves the units out, which holds while they are 1.
  qelHashUSet(m_hashBanners, key.c_str(), static_cast<int>(key.size() + 1) * m_nKeyUnit, value.c_str(),
              static_cast<int>(value.size() + 1) * m_nValueUnit);
}

void CBanners::LoadFromBytes(const std::string& bytes) {
  bool ended = false;
  const bool firstHash = frontend::ReadBanners(
      frontend::BytesSource(bytes), [this](const std::string& k, const std::string& v) { Store(k, v); }, &ended);
  ReportDamage(firstHash, ended, Size());
}

int CBanners::Load() {
  if (!File::specified(kBannersFile)) return 0;
  if (!File::open(kBannersFile, 1)) {
    qelLOG('E', "the text file %s cannot be opened", kBannersFile);
    return 0;
  }
  bool ended = false;
  const bool firstHash = frontend::ReadBanners(
      frontend::OpenFileSource(), [this](const std::string& k, const std::string& v) { Store(k, v); }, &ended);
  File::close();
  ReportDamage(firstHash, ended, Size());
  return 0;
}

int CBanners::RemoveAll() {
  std::string key;
  qelHashUIterReset(m_hashBanners);
  const void* name = nullptr;
  int length = 0;
  while (qelHashUSize(m_hashBanners) && qelHashUIter(m_hashBanners, &name, &length, nullptr, nullptr)) {
    // The key is copied because name may point into the entry about to be deleted; the walk then
    // starts afresh, as the table has changed under it.
    key.assign(static_cast<const char*>(name), static_cast<std::size_t>(length));
    qelHashUDelete(m_hashBanners, key.data(), length);
    qelHashUIterReset(m_hashBanners);
  }
  return 0;
}

bool CBanners::Find(const std::string& label, std::string& text) const {
  void* data = nullptr;
  DWORD bytes = 0;
  if (!qelHashUGet(m_hashBanners, label.c_str(), static_cast<int>(label.size() + 1), &data, &bytes) || !bytes)
    return false;
  // Drops the stored zero byte: 6 bytes give a text of 5 characters. An empty text is stored as 1
  // byte and so counts as found.
  text.assign(static_cast<const char*>(data), bytes - 1);
  return true;
}

// Only the first "%s" is replaced, and a text without one leaves the subject out: "%s wins" with
// "Red" gives "Red wins", while an unknown label WIN gives "WIN Red".
std::string CBanners::Text(const std::string& label, const std::string& subject) const {
  std::string text;
  if (!Find(label, text)) return subject.empty() ? label : label + " " + subject;
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, subject);
  return text;
}
