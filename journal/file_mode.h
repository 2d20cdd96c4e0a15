#pragma once
// Who may read a file the journal's programs write: on Unix its mode bits, set on the open file so
// the umask does not decide; on Windows the folder's access rules decide, and this does nothing.
namespace journal {

// Sets the permission bits of the open file `handle`; true when they are set (always on Windows).
bool setUnixMode(int handle, int mode);

} // namespace journal
