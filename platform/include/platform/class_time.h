// The class library's moment in time: whole seconds since 1970 (UTC), read and
// built in local time.
#pragma once
#include "platform/api.h"
#include <cstdint>

#include "platform/win_types.h"

class PLATFORM_API CTime {
 public:
  CTime() : m_time(0) {}
  CTime(std::int64_t time) : m_time(time) {}  // NOLINT: the class library converts implicitly
  // A local date and time; nDST < 0 lets the system decide whether summer time applies.
  // A date the system cannot represent gives the moment 0.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

  static CTime GetCurrentTime();

  std::int64_t GetTime() const { return m_time; }
  // Local calendar parts: year (1970...), month 1-12, day 1-31, hour, minute,
  // second, day of week 1 (Sunday) to 7.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;

  bool operator==(const CTime& other) const { return m_time == other.m_time; }
  bool operator!=(const CTime& other) const { return m_time != other.m_time; }
  bool operator<(const CTime& other) const { return m_time < other.m_time; }
  bool operator>(const CTime& other) const { return m_time > other.m_time; }
  bool operator<=(const CTime& other) const { return m_time <= other.m_time; }
  bool operator>=(const CTime& other) const { return m_time >= other.m_time; }

 private:
  std::int64_t m_time;
};
