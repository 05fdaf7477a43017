/*
 * Converts between epoch seconds and local calendar fields: the constructor uses mktime, and the
 * getters break m_time down afresh on each call, so results follow the process's time zone.
 */
#include "platform/class_time.h"

#include <ctime>

namespace {

std::tm Local(std::int64_t time) {
  std::tm parts{};
  std::time_t t = static_cast<std::time_t>(time);
  localtime_r(&t, &parts);
  return parts;
}

}  // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  std::tm parts{};
  parts.tm_year = nYear - 1900;
  parts.tm_mon = nMonth - 1;
  parts.tm_mday = nDay;
  parts.tm_hour = nHour;
  parts.tm_min = nMin;
  parts.tm_sec = nSec;
  // A negative nDST lets mktime decide whether summer time applies.
  parts.tm_isdst = nDST < 0 ? -1 : nDST > 0 ? 1 : 0;
  std::time_t t = std::mktime(&parts);
  // A date mktime cannot represent becomes time 0.
  m_time = t == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(t);
}

CTime CTime::GetCurrentTime() { return CTime(static_cast<std::int64_t>(std::time(nullptr))); }

int CTime::GetYear() const { return Local(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return Local(m_time).tm_mon + 1; }
int CTime::GetDay() const { return Local(m_time).tm_mday; }
int CTime::GetHour() const { return Local(m_time).tm_hour; }
int CTime::GetMinute() const { return Local(m_time).tm_min; }
int CTime::GetSecond() const { return Local(m_time).tm_sec; }
// Counts from Sunday as 1 to Saturday as 7.
int CTime::GetDayOfWeek() const { return Local(m_time).tm_wday + 1; }
