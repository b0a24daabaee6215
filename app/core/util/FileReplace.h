#pragma once
// Replaces a file's whole content so that a crash, a full disk or a failed write never leaves
// half of it behind: the bytes go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is renamed over the old one.

#include <string>

// `path` is narrow text (code page 936). True when the new content is in place; on false the old
// file (or its absence) is exactly as it was and no temporary file is left. The new file keeps the
// permission bits of the one it replaces; a new one gets 0666 less the umask.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);
