// PLACEHOLDER until file access lands.
#include "platform/files.h"

#include "platform/runtime.h"

namespace platform {

void FileTable::open_file(const std::string&, int) { runtime_.raise_error(kFileNotFound); }
void FileTable::get_file_bytes(int, std::int64_t, float&) { runtime_.raise_error(kBadFileNameOrNumber); }
void FileTable::put_file_bytes(int, std::int64_t, float) { runtime_.raise_error(kBadFileNameOrNumber); }
void FileTable::close_all() {}
FileTable::Entry* FileTable::entry(int) { return nullptr; }

}  // namespace platform
