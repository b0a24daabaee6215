#pragma once
// The program folder and its sub-folders. Paths are narrow text (code page 936) with "/" as the
// separator and a trailing "/"; the sub-folder functions create their folder when missing.

#include <string>

// The folder of the running program, or the folder named by the environment variable
// CORVANE_HOME when it is set (tests, and installs whose program folder is read-only).
// Empty when the program's file name cannot be read.
std::string GetAppDir();

std::string GetMapDir(bool trailingSeparator = true);
std::string GetConfigDir();
// The folder of the local stores; made for the user only (0700) when it is missing.
std::string GetDataDir();
std::string GetVideoDir();

// Creates every missing folder along `path`. False when a folder cannot be created or the path
// is longer than the file system takes (then nothing is created).
bool CreateDirectoryChain(const std::string& path);

// The file-system form (UTF-8) of a narrow path, for opening files.
std::string FsPath(const std::string& narrowPath);
