// Writing the save file safely, and the error numbers of its failures.
#pragma once

#include <sys/types.h>

#include <string>

namespace game {

// Replaces the file at path with text in one step: the text goes to a new
// file in the same directory, is flushed to the disk and then renamed over
// path. On failure the temporary file is removed, whatever stood at path is
// left as it was, and ui::GameError is thrown with saveErrorNumber.
void writeSaveFile(const std::string& path, const std::string& text);

// The error number shown for a failed save: 61 disk full, 70 permission
// denied or read-only, 57 input/output error, 75 any other failure.
int saveErrorNumber(int err);

// The low-level write used by writeSaveFile, replaceable so that tests can
// make it fail as a full disk would. Returns the previous writer; nullptr
// restores the system's write.
using SaveWriter = ssize_t (*)(int fd, const void* data, size_t size);
SaveWriter setSaveWriter(SaveWriter writer);

}  // namespace game
