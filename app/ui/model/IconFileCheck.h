#pragma once
// Whether an icon file the operator picked may be used: every map icon is a file directly in the
// program's map folder. The check is made on canonical paths and exactly: the file system tells
// names apart by their letter case, so "MAP/flag.gif" is another file than "Map/Flag.gif", and a
// path through ".." or a link that leaves the folder is another folder.

#include <string>

// True when `chosenPath` names an existing file directly in `mapFolder` (both UTF-8 paths);
// `fileName` then holds its file name as chosen (UTF-8). False otherwise, `fileName` untouched.
bool IconFileInMapFolder(const std::string& mapFolder, const std::string& chosenPath, std::string& fileName);
