// Binary file access: creation, reads past the end, the score file's byte layout, access
// modes, the error numbers of failed opens and of file numbers, and closing.
//
// Every test works in a fresh temporary folder. Access-mode cases need permission bits to
// count: when the tests run as root they switch the effective user to "nobody" around the
// open, so the same cases are real for root and for an ordinary user.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless_host.h"
#include "platform/layer.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::HeadlessHost;
using testing_support::descriptors_of;
using testing_support::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// The 32 field positions of the score file, entry by entry, as the game passes them.
constexpr std::int64_t kFieldPositions[32] = {
    4,   8,   12,  16,  24,  28,  32,  36,  44,  48,  52,  56,  64,  68,  72,  76,
    84,  88,  92,  96,  104, 108, 112, 116, 124, 128, 132, 136, 144, 148, 152, 156,
};

// While it lives, permission bits apply to this process even when it runs as root.
class Unprivileged {
 public:
  // Only the effective user id moves to this value; the real and saved ids stay 0, which is what
  // lets the destructor go back to root.
  static constexpr uid_t kNobody = 65534;
  Unprivileged() : switched_(::geteuid() == 0) {
    // On a failed switch the comma expression clears switched_, so the destructor will not try to
    // restore, and sets failed_ so the test can skip; a non-root run never switches and never
    // fails.
    if (switched_ && ::seteuid(kNobody) != 0) switched_ = false, failed_ = true;
  }
  ~Unprivileged() {
    // Aborting keeps later tests from running on without root's rights after a failed return.
    if (switched_ && ::seteuid(0) != 0) std::abort();
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  bool failed() const { return failed_; }

 private:
  bool switched_;
  bool failed_ = false;
};

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives an empty vector.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates, so the new bytes replace a longer old file entirely.
void write_file(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Equal bytes; on a mismatch the first differing offset (or the sizes).
::testing::AssertionResult same_bytes(const Bytes& got, const Bytes& want) {
  // The common prefix is compared first, so a wrong byte is reported ahead of a size difference.
  for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
    if (got[i] != want[i]) {
      return ::testing::AssertionFailure() << "byte offset " << i << " is 0x" << std::hex << int{got[i]}
                                           << ", expected 0x" << int{want[i]};
    }
  }
  if (got.size() != want.size()) {
    return ::testing::AssertionFailure() << "file holds " << got.size() << " bytes, expected " << want.size();
  }
  return ::testing::AssertionSuccess();
}

// Places the 4 bytes of `value`, least significant first, at 0-based `offset`.
void place(Bytes& bytes, std::size_t offset, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // Least significant byte first: 65.0f, bits 0x42820000, becomes 00 00 82 42.
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

class FilesTest : public ::testing::Test {
 protected:
  // The pending error number (0 when none); the dialog's Yes clears it.
  int take_error() {
    const int number = runtime.pending_error();
    // Clearing here keeps each check to the error of the call just before it; a stale number would
    // otherwise show in the next check.
    if (number != 0) runtime.check_statement_events(1);
    return number;
  }
  // A distinct value for field i of the table: codes from 65 on, scores with a fraction.
  static float field_value(int i) {
    // Field 3 of each entry is a score: i = 3 gives 3000.5, while i = 0 gives 65.0 and i = 5 gives
    // 70.0.
    return i % 4 == 3 ? 1000.0f * static_cast<float>(i) + 0.5f : 65.0f + static_cast<float>(i);
  }

  HeadlessHost host;
  platform::FileTable& files = host.layer().files();
  platform::Runtime& runtime = host.layer().runtime();
  TempFolder folder;
  const std::string score_file = folder / "high score.dat";
};

// The file must exist right after the open, before any write.
TEST_F(FilesTest, MissingFileIsCreatedEmptyAndReadsAsZeros) {
  files.open_file(score_file, 1);
  ASSERT_EQ(take_error(), 0);
  ASSERT_TRUE(fs::exists(score_file));
  for (std::int64_t position : kFieldPositions) {
    float value = 7.0f;
    // Starts at 7 so a read that left the number alone would show; the expected all-zero bits are
    // +0.0.
    files.get_file_bytes(1, position, value);
    EXPECT_EQ(take_error(), 0) << "position " << position;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), 0u) << "position " << position;
  }
  EXPECT_EQ(fs::file_size(score_file), 0u);  // reading grows nothing
}

TEST_F(FilesTest, FieldCutByTheEndKeepsTheBytesPresentAsLowOrderBytes) {
  // Six bytes, so positions near the end cut the 4-byte field short.
  write_file(score_file, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
  files.open_file(score_file, 1);
  ASSERT_EQ(take_error(), 0);
  // Positions are 1-based: position 4 takes bytes 0x44, 0x55, 0x66 into the low three bytes and 0
  // above, giving 0x00665544; position 7 is wholly past the end and reads 0.
  const struct {
    std::int64_t position;
    std::uint32_t bits;
  } cases[] = {
      {1, 0x44332211},  {3, 0x66554433}, {4, 0x00665544},
      {6, 0x00000066},  {7, 0},          {1'000'000'000'000, 0},
      {std::numeric_limits<std::int64_t>::max(), 0},  // beyond every file: still no error
  };
  for (const auto& c : cases) {
    float value = 7.0f;
    files.get_file_bytes(1, c.position, value);
    EXPECT_EQ(take_error(), 0) << "position " << c.position;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), c.bits) << "position " << c.position;
  }
  EXPECT_TRUE(same_bytes(read_file(score_file), {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
}

TEST_F(FilesTest, WritingTheTableIntoAnEmptyFileGivesTheFullLayout) {
  files.open_file(score_file, 1);
  ASSERT_EQ(take_error(), 0);

  // The last entry first: the gap before it fills with zero bytes.
  files.put_file_bytes(1, 144, 65.0f);
  ASSERT_EQ(take_error(), 0);
  Bytes partial(147, 0);
  partial[143 + 2] = 0x82;  // 65.0 is 0x42820000
  partial[143 + 3] = 0x42;
  EXPECT_TRUE(same_bytes(read_file(score_file), partial));

  // 159 bytes: the last field, at position 156, ends at offset 158.
  Bytes full(159, 0);
  for (int i = 0; i < 32; ++i) {
    files.put_file_bytes(1, kFieldPositions[i], field_value(i));
    ASSERT_EQ(take_error(), 0) << "field " << i;
    // Entries lie 20 bytes apart and fields 4 apart, from offset 3; for i = 5 that is 3 + 20 + 4 =
    // 27, position 28.
    place(full, static_cast<std::size_t>(3 + 20 * (i / 4) + 4 * (i % 4)), field_value(i));
  }
  EXPECT_TRUE(same_bytes(read_file(score_file), full));

  // Another table reads every field back bit for bit.
  HeadlessHost other;
  // A second host opens the file anew, so the values come from the bytes on disk.
  other.layer().files().open_file(score_file, 1);
  for (int i = 0; i < 32; ++i) {
    float value = -1.0f;
    other.layer().files().get_file_bytes(1, kFieldPositions[i], value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(field_value(i))) << "field " << i;
  }
  EXPECT_EQ(other.layer().runtime().pending_error(), 0);
}

TEST_F(FilesTest, LongerFileKeepsItsTailAndTheGapsBetweenEntries) {
  // The 0xAB filler marks every byte the writes must leave alone, the tail past 159 included.
  Bytes bytes(200, 0xAB);
  write_file(score_file, bytes);
  files.open_file(score_file, 1);
  ASSERT_EQ(take_error(), 0);
  for (int i = 0; i < 32; ++i) {
    files.put_file_bytes(1, kFieldPositions[i], field_value(i));
    place(bytes, static_cast<std::size_t>(kFieldPositions[i] - 1), field_value(i));
  }
  EXPECT_EQ(take_error(), 0);
  EXPECT_TRUE(same_bytes(read_file(score_file), bytes));
}

TEST_F(FilesTest, ReadOnlyFileReadsButRefusesEveryWrite) {
  Bytes bytes(159, 0);
  place(bytes, 3, 66.0f);
  write_file(score_file, bytes);
  // Mode 0444: readable by nobody, writable by no one.
  fs::permissions(score_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    // The scope ends right after the open, so root is back before any assertion; a GTEST_SKIP
    // inside it still runs the destructor.
    Unprivileged nobody;
    if (nobody.failed()) GTEST_SKIP() << "cannot switch to an unprivileged user";
    files.open_file(score_file, 1);
  }
  ASSERT_EQ(take_error(), 0);
  float value = 0;
  files.get_file_bytes(1, 4, value);
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(value, 66.0f);
  // Positions inside the data, at the last field and past the end are all refused alike.
  for (std::int64_t position : {std::int64_t{4}, std::int64_t{156}, std::int64_t{200}}) {
    files.put_file_bytes(1, position, 1.0f);
    EXPECT_EQ(take_error(), platform::kPathFileAccessError) << "position " << position;
  }
  EXPECT_TRUE(same_bytes(read_file(score_file), bytes));
}

TEST_F(FilesTest, WriteOnlyFileWritesButRefusesEveryRead) {
  write_file(score_file, Bytes(159, 0x01));
  // Mode 0222: writable but not readable by nobody.
  fs::permissions(score_file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  {
    Unprivileged nobody;
    if (nobody.failed()) GTEST_SKIP() << "cannot switch to an unprivileged user";
    files.open_file(score_file, 1);
  }
  ASSERT_EQ(take_error(), 0);
  float value = 5.0f;
  files.get_file_bytes(1, 4, value);
  EXPECT_EQ(take_error(), platform::kPathFileAccessError);
  EXPECT_EQ(value, 5.0f);  // a failed read leaves the number as it was
  files.put_file_bytes(1, 4, 65.0f);
  EXPECT_EQ(take_error(), 0);
  Bytes want(159, 0x01);
  place(want, 3, 65.0f);
  EXPECT_TRUE(same_bytes(read_file(score_file), want));
}

TEST_F(FilesTest, FailedOpenRaisesItsReasonAndLeavesTheNumberFree) {
  write_file(folder / "plain", {1});
  fs::create_directory(folder / "closed");
  // Mode 0555: the folder can be searched, but no entry can be created in it.
  fs::permissions(folder / "closed", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // A socket in the file system cannot be opened as a file at all.
  const std::string socket_path = folder / "socket";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Room is left for the terminating NUL copied below.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Read and write bits are given so that only the file's type stops the open.
  fs::permissions(socket_path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);

  // The expected numbers follow the system's reasons: a missing folder and a file used as a folder
  // both count as a path not found, while a directory or an overlong name given as the file gives
  // file not found.
  const struct {
    const char* what;
    std::string name;
    int error;
  } cases[] = {
      {"folder missing", folder / "missing/high score.dat", platform::kPathNotFound},
      {"a file as folder", folder / "plain/high score.dat", platform::kPathNotFound},
      {"folder without write access", folder / "closed/high score.dat", platform::kPermissionDenied},
      {"a folder as name", folder / "closed", platform::kFileNotFound},
      {"a socket", socket_path, platform::kDeviceUnavailable},
      {"name too long", folder / std::string(300, 'n'), platform::kFileNotFound},
      {"NUL in the name", score_file + std::string(1, '\0') + "x", platform::kBadFileName},
  };
  for (const auto& c : cases) {
    {
      Unprivileged nobody;
      if (nobody.failed()) GTEST_SKIP() << "cannot switch to an unprivileged user";
      files.open_file(c.name, 1);
    }
    EXPECT_EQ(take_error(), c.error) << c.what;
    float value = 3.0f;
    files.get_file_bytes(1, 4, value);
    EXPECT_EQ(take_error(), platform::kBadFileNameOrNumber) << c.what;
    EXPECT_EQ(value, 3.0f) << c.what;
  }
  EXPECT_FALSE(fs::exists(folder / "closed/high score.dat"));
  EXPECT_FALSE(fs::exists(score_file));  // the name cut at its NUL byte was not opened
  ::close(sock);
}

TEST_F(FilesTest, FileNumbersOutsideTheTableOrNotOpenRaise52) {
  // Numbers 1 to 15 form the table, as the other tests use them; 0, -1, 16 and 255 fall outside
  // and must create no file.
  for (int number : {0, -1, 16, 255}) {
    files.open_file(score_file, number);
    EXPECT_EQ(take_error(), platform::kBadFileNameOrNumber) << "number " << number;
  }
  EXPECT_FALSE(fs::exists(score_file));

  // 1 and 15 are inside the table but not open; 0 and 16 are outside it.
  for (int number : {1, 15, 0, 16}) {
    float value = 9.0f;
    files.get_file_bytes(number, 4, value);
    EXPECT_EQ(take_error(), platform::kBadFileNameOrNumber) << "read, number " << number;
    EXPECT_EQ(value, 9.0f);
    files.put_file_bytes(number, 4, 1.0f);
    EXPECT_EQ(take_error(), platform::kBadFileNameOrNumber) << "write, number " << number;
  }
  EXPECT_FALSE(fs::exists(score_file));
}

TEST_F(FilesTest, NumberInUseRaises55AndKeepsTheFirstFile) {
  files.open_file(score_file, 15);
  ASSERT_EQ(take_error(), 0);
  files.open_file(folder / "other.dat", 15);
  EXPECT_EQ(take_error(), platform::kFileAlreadyOpen);
  // The second name is not even created, and the write below goes to the first file at position 1,
  // growing it to 4 bytes.
  EXPECT_FALSE(fs::exists(folder / "other.dat"));
  files.put_file_bytes(15, 1, 2.0f);
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(fs::file_size(score_file), 4u);
}

TEST_F(FilesTest, CloseAllClosesEveryDescriptorAndFreesTheNumbers) {
  const std::string second = folder / "second.dat";
  files.open_file(score_file, 1);
  files.open_file(second, 2);
  ASSERT_EQ(take_error(), 0);
  const std::vector<int> open_fds = descriptors_of(score_file);
  ASSERT_EQ(open_fds.size(), 1u);
  // A descriptor without FD_CLOEXEC would stay open in any program started through exec.
  EXPECT_NE(::fcntl(open_fds[0], F_GETFD) & FD_CLOEXEC, 0) << "a started program must not inherit the file";
  ASSERT_EQ(descriptors_of(second).size(), 1u);

  files.close_all();
  EXPECT_TRUE(descriptors_of(score_file).empty());
  EXPECT_TRUE(descriptors_of(second).empty());
  float value = 1.0f;
  // After close_all, number 1 is free, so reading through it is refused as for a number never
  // opened.
  files.get_file_bytes(1, 4, value);
  EXPECT_EQ(take_error(), platform::kBadFileNameOrNumber);
  files.open_file(score_file, 1);  // free again
  EXPECT_EQ(take_error(), 0);
  files.close_all();
  files.close_all();  // closing twice is harmless
  EXPECT_TRUE(descriptors_of(score_file).empty());
}

TEST_F(FilesTest, PositionsOutsideTheFileRangeRaiseWithoutEffect) {
  write_file(score_file, {1, 2, 3, 4});
  files.open_file(score_file, 1);
  ASSERT_EQ(take_error(), 0);
  // Positions are 1-based, so 0 and anything negative are refused, the 64-bit minimum included.
  for (std::int64_t position : {std::int64_t{0}, std::int64_t{-5}, std::numeric_limits<std::int64_t>::min()}) {
    float value = 8.0f;
    files.get_file_bytes(1, position, value);
    EXPECT_EQ(take_error(), platform::kBadRecordNumber) << "read at " << position;
    EXPECT_EQ(value, 8.0f);
    files.put_file_bytes(1, position, 1.0f);
    EXPECT_EQ(take_error(), platform::kBadRecordNumber) << "write at " << position;
  }
  // Beyond the largest file size the system allows: a failed write, never a success.
  for (std::int64_t position : {std::int64_t{1} << 62, std::numeric_limits<std::int64_t>::max()}) {
    // Only writes are tried here: a read past the end gives zeros without error, as shown above.
    files.put_file_bytes(1, position, 1.0f);
    EXPECT_EQ(take_error(), platform::kPathFileAccessError) << "write at " << position;
  }
  // No refused call, read or write, may have changed the four bytes.
  EXPECT_TRUE(same_bytes(read_file(score_file), {1, 2, 3, 4}));
  EXPECT_STREQ(platform::error_message(platform::kBadRecordNumber), "Bad record number");
}

TEST_F(FilesTest, WriteRefusedByTheFileItselfRaisesPermissionDenied) {
  // A memory file sealed against writing refuses every write with EPERM, even for root.
  const int memory = ::memfd_create("sealed", MFD_ALLOW_SEALING | MFD_CLOEXEC);
  ASSERT_GE(memory, 0);
  // 16 zero bytes, so the read at position 1 finds four real bytes rather than the end of an empty
  // file.
  ASSERT_EQ(::ftruncate(memory, 16), 0);
  ASSERT_EQ(::fcntl(memory, F_ADD_SEALS, F_SEAL_WRITE), 0);
  // The /proc/self/fd path opens the same memory file under a file name, since open_file takes a
  // path.
  files.open_file("/proc/self/fd/" + std::to_string(memory), 1);
  ASSERT_EQ(take_error(), 0);
  float value = 4.0f;
  // The read succeeds, because the seal blocks only writes.
  files.get_file_bytes(1, 1, value);
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(value, 0.0f);
  files.put_file_bytes(1, 1, 1.0f);
  EXPECT_EQ(take_error(), platform::kPermissionDenied);
  // The table's copy is closed before this test's own descriptor.
  files.close_all();
  ::close(memory);
}

}  // namespace
