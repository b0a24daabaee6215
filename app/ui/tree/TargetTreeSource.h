#pragma once
// The caches a target tree is built from. The tree only reads them, copying under their shared
// locks; they must outlive the tree.

#include "LockMap.h"
#include "codes/CodeText.h"
#include "records/TargetRecords.h"

#include <string>

struct TargetTreeSource {
    const LockMap<std::string, GroupInfo>* groups = nullptr;
    const LockMap<std::string, TargetInfo>* targets = nullptr;
    // The "Camera" code table: the names of the channel items and of the video menu entries.
    const CodeTextMap* cameraCodes = nullptr;
};
