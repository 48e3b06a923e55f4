// Binary file access by file number on POSIX descriptors: open with the read-write,
// read-only, write-only fallback; 4-byte fields read and written at 1-based positions.
//
// No locks are taken, so other programs may read and write the file while it is open.
// Positions go straight to pread/pwrite, so the file offset is never moved and a gap that
// a write leaves behind the old end reads as zero bytes (the system fills it).
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstddef>
#include <limits>

#include "platform/runtime.h"

namespace platform {
namespace {

struct ErrnoError {
  int errno_value;
  int error;
};

// Why an open failed, as the game's error numbers say it; anything else is 53.
constexpr ErrnoError kOpenErrors[] = {
    {EACCES, kPermissionDenied}, {EPERM, kPermissionDenied},   {EROFS, kPermissionDenied},
    {ETXTBSY, kPermissionDenied}, {ENOENT, kPathNotFound},     {ENOTDIR, kPathNotFound},
    {ENXIO, kDeviceUnavailable}, {ENODEV, kDeviceUnavailable}, {EIO, kDeviceUnavailable},
};

// Why a read or write failed: an access violation is 70, every other failure 75.
constexpr ErrnoError kTransferErrors[] = {
    {EACCES, kPermissionDenied},
    {EPERM, kPermissionDenied},
};

template <std::size_t N>
int error_for(const ErrnoError (&table)[N], int errno_value, int otherwise) {
  for (const ErrnoError& row : table) {
    if (row.errno_value == errno_value) return row.error;
  }
  return otherwise;
}

struct OpenAttempt {
  int flags;
  bool can_read;
  bool can_write;
};

// Each attempt creates a missing file; none truncates. The first that succeeds stays.
constexpr OpenAttempt kOpenAttempts[] = {
    {O_RDWR, true, true},
    {O_RDONLY, true, false},
    {O_WRONLY, false, true},
};

int open_retrying(const char* path, int flags) {
  int fd;
  do {
    fd = ::open(path, flags | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

constexpr std::size_t kFieldBytes = 4;
static_assert(sizeof(off_t) == sizeof(std::int64_t), "positions are 64-bit file offsets");

// The 0-based offset of a field at 1-based `position` (at least 1), or -1 when its last
// byte would lie beyond the largest file offset: no file reaches that far.
std::int64_t field_offset(std::int64_t position) {
  const std::int64_t offset = position - 1;
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max() - std::int64_t{kFieldBytes};
  return offset <= kLast ? offset : -1;
}

}  // namespace

FileTable::Entry* FileTable::entry(int number) {
  if (number < 1 || number >= kMaxFiles) return nullptr;
  return &entries_[static_cast<std::size_t>(number)];
}

void FileTable::open_file(const std::string& name, int number) {
  Entry* slot = entry(number);
  if (slot == nullptr) {
    runtime_.raise_error(kBadFileNameOrNumber);
    return;
  }
  if (slot->fd >= 0) {
    runtime_.raise_error(kFileAlreadyOpen);
    return;
  }
  // A NUL byte would cut the name short and open some other file.
  if (name.find('\0') != std::string::npos) {
    runtime_.raise_error(kBadFileName);
    return;
  }
  int last_errno = 0;
  for (const OpenAttempt& attempt : kOpenAttempts) {
    const int fd = open_retrying(name.c_str(), attempt.flags);
    if (fd >= 0) {
      *slot = Entry{fd, attempt.can_read, attempt.can_write};
      return;
    }
    last_errno = errno;
  }
  runtime_.raise_error(error_for(kOpenErrors, last_errno, kFileNotFound));
}

const FileTable::Entry* FileTable::usable(int number, bool Entry::*access, std::int64_t position) {
  const Entry* slot = entry(number);
  if (slot == nullptr || slot->fd < 0) {
    runtime_.raise_error(kBadFileNameOrNumber);
    return nullptr;
  }
  if (!(slot->*access)) {
    runtime_.raise_error(kPathFileAccessError);
    return nullptr;
  }
  if (position < 1) {
    runtime_.raise_error(kBadRecordNumber);
    return nullptr;
  }
  return slot;
}

bool FileTable::get_file_bytes(int number, std::int64_t position, float& value) {
  const Entry* slot = usable(number, &Entry::can_read, position);
  if (slot == nullptr) return false;
  unsigned char bytes[kFieldBytes] = {};  // what lies past the end stays zero
  const std::int64_t offset = field_offset(position);
  std::size_t got = offset < 0 ? kFieldBytes : 0;  // a field beyond every file reads as zero
  while (got < kFieldBytes) {
    const ssize_t n = ::pread(slot->fd, bytes + got, kFieldBytes - got, offset + static_cast<std::int64_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      runtime_.raise_error(error_for(kTransferErrors, errno, kPathFileAccessError));
      return false;
    }
    if (n == 0) break;  // the end of the file
    got += static_cast<std::size_t>(n);
  }
  // Least significant byte first, so the bytes a short file holds are the low-order ones.
  const std::uint32_t bits = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                             (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
  value = std::bit_cast<float>(bits);
  return true;
}

void FileTable::put_file_bytes(int number, std::int64_t position, float value) {
  const Entry* slot = usable(number, &Entry::can_write, position);
  if (slot == nullptr) return;
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const unsigned char bytes[kFieldBytes] = {
      static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
      static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
  const std::int64_t offset = field_offset(position);
  if (offset < 0) {
    runtime_.raise_error(kPathFileAccessError);
    return;
  }
  std::size_t done = 0;
  while (done < kFieldBytes) {
    const ssize_t n = ::pwrite(slot->fd, bytes + done, kFieldBytes - done, offset + static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      runtime_.raise_error(n < 0 ? error_for(kTransferErrors, errno, kPathFileAccessError) : kPathFileAccessError);
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  if (write_observer_) write_observer_();
}

void FileTable::close_all() {
  for (Entry& slot : entries_) {
    if (slot.fd >= 0) {
      // The score table just written must outlive a power loss soon after the program
      // ends; a failure here has no one left to report to.
      if (slot.can_write) (void)::fsync(slot.fd);
      ::close(slot.fd);  // never retried: on Linux the descriptor is gone even after EINTR
    }
    slot = Entry{};
  }
}

}  // namespace platform
