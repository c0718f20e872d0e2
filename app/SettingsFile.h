#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The settings file on disk, read and written only as a regular file: a FIFO,
// a device, a folder or a link to one of them is neither opened nor replaced,
// so nothing blocks and nothing but the file itself is ever written. A write
// goes to a new file in the same folder, every write checked, flushed to the
// disk and then renamed over the old one, so a full disk or a crash leaves the
// old file whole. A link to a regular file is followed: its target is replaced
// and the link kept. POSIX only.

namespace kettlewise {

// The file's text, or why it could not be read ("/x/kettlewise.ini is a FIFO,
// not a file", "/x/kettlewise.ini: Permission denied"). A missing file reads
// as an empty text.
struct SettingsRead {
    std::string text;
    std::string problem;
};

SettingsRead ReadSettingsFile(const std::string& path);

// What tells one state of the file from another without reading it: of the
// file a link leads to, the inode (each write renames a new one into place),
// size and time of the last change. A missing or unreachable file has the
// empty stamp.
struct SettingsStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNs = 0;

    friend bool operator==(const SettingsStamp&, const SettingsStamp&) = default;
};

SettingsStamp StampOfSettingsFile(const std::string& path);

// Gives the file the text `edit` makes of its current one, read at that moment
// under a short lock on its folder (other processes that update the file the
// same way wait for each other, at most a fraction of a second). Makes the
// folder when there is something to write. Returns why the file could not be
// written, empty when it was or when the text stays the same and the file could
// be written; a read-only file or folder counts as such even for root:
//   "the folder /x is read-only", "/x/kettlewise.ini: No space left on device"
std::string UpdateSettingsFile(const std::string& path,
                               const std::function<std::string(const std::string&)>& edit);

}  // namespace kettlewise
