#pragma once

// Room files/: matrix files and text blocks, the settings file, where the program's files are,
// and the update check; this header holds the rules by which every file is read and saved.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

// Whole-file reads and saves for the matrix files and the settings file. Both may be handed
// anything a user can name (a FIFO, a device, a link, a huge file), so the rules live here once.
//
// Reading
//   R1 Only a regular file is read (links are followed to it). A folder, FIFO, device or socket
//      is refused with the open error before it is opened for reading, so nothing can block.
//   R2 The bytes arrive in one pass, chunk by chunk; the reader may stop early, and a file larger
//      than the caller's cap is refused ("File too large") without reading it.
//
// Saving: the name is followed through every link to the place meant (a dangling link's target
// is created), and then
//   S1 an existing folder, FIFO, device or socket there is refused with the create error and
//      left untouched;
//   S2 an existing file this user may not write is refused with the create error;
//   S3 otherwise the new bytes go to a temporary file beside the target, which takes the old
//      file's owner, group and mode, and is renamed over it: a failure at any point leaves the
//      old file whole. A temporary copy that does not fit on the disk refuses the save, keeping
//      the old file, with the system's reason in the create error;
//   S4 but the file is written in place when replacing it would change what the user did not
//      ask to change or cannot be done: a file with more than one hard link, a file whose owner
//      or group the new file cannot get, a file in a folder where no temporary file can be made
//      (a read-only folder). Room for the new length is reserved first, so a full disk refuses
//      before a byte changes; a write that fails after that is the write error.
//   S5 a new file gets the mode 0666 less the umask.
// Errors: EFOpenError "Cannot open file "<full path>". <reason>", EFCreateError "Cannot create
// file "<full path>". <reason>", EWriteError "Stream write error".

inline constexpr std::uint64_t NoSizeCap = std::numeric_limits<std::uint64_t>::max();

// Hands the file's bytes to consume in order until the end or until consume returns false.
void ReadRegularFile(const std::string& fileName, std::uint64_t maxBytes,
                     const std::function<bool(std::string_view chunk)>& consume);
std::string ReadRegularFile(const std::string& fileName, std::uint64_t maxBytes);

void SaveFile(const std::string& fileName, std::string_view bytes);
// The same for a save long enough to be cancelled: `stopRequested` is asked between chunks of
// the write to a temporary file (S3), and a yes there removes it, leaving the old file whole;
// false then. Once the file is renamed into place, or written in place (S4), the save goes on
// to its end.
bool SaveFileUnlessStopped(const std::string& fileName, std::string_view bytes,
                           const std::function<bool()>& stopRequested);

// The name as the error messages show it: absolute, links not resolved.
std::string FullFileName(const std::string& fileName);
