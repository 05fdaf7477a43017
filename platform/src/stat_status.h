// The FileStatus of a stat record, shared by the name and the open-file queries.
#pragma once
#include <sys/stat.h>

#include "platform/file_status.h"

namespace plat {

void StatusFromStat(const struct stat& st, FileStatus& status);

}  // namespace plat
