#pragma once
// The decisions behind the target tree that need no window: in which order groups go in, which
// channel items and video menu entries a target gets, how item texts sort and how the search box
// matches. Texts are narrow (code page 936) unless they say otherwise.

#include "codes/CodeText.h"
#include "records/TargetRecords.h"

#include <map>
#include <string>
#include <vector>

// Groups in the order the tree inserts them: every 12-character id in id order, then every
// 14-character id, and so on while each length has at least one group. Shorter ids, and the
// lengths after the first length without a group, are left out.
std::vector<GroupInfo> GroupsInInsertOrder(const std::map<std::string, GroupInfo>& groups);

// The camera name of a code, or nothing when the table has none.
bool CameraText(const CodeTextMap* cameraCodes, int code, std::string& text);

constexpr int kVideoCommandBase = 300;
constexpr int kMaxVideoMenuEntries = 16;

struct ChannelEntry {
    std::string id;   // "<target id>.<n>", n the position in the channel list (from 1)
    std::string text; // the camera name, or " " when the table has none
};

// The channel items of a target: one per non-zero camera code among the first 16 entries of its
// channel list (those the video commands can play), numbered as the video menu numbers them.
std::vector<ChannelEntry> ChannelItemsOf(const TargetInfo& target, const CodeTextMap* cameraCodes);

// The key of a channel item: the target id, ".", the channel number.
std::string ChannelKey(const std::string& targetId, int channel);

struct VideoMenuEntry {
    int command = 0;  // 300 + position in the channel list (from 1, zero codes counted)
    std::string text; // the camera name, empty when the table has none
};

// The entries of the "视频" sub-menu of a target: one per channel list entry, at most 16; none for
// a target without a video device id.
std::vector<VideoMenuEntry> VideoMenuEntriesOf(const TargetInfo& target, const CodeTextMap* cameraCodes);

// Splits a channel item's id at its first "." into the target id and the channel number; false
// when there is no "." or no number after it.
bool SplitChannelId(const std::string& channelId, std::string& targetId, int& channel);

// Item texts in code order of their multibyte characters (case-sensitive): <0, 0 or >0.
int CompareItemText(const std::string& a, const std::string& b);

// Whether `text` contains `search`, Latin letters compared without case (UTF-16 texts, so that a
// trail byte of a two-byte character never takes part in the case folding).
bool SearchTextMatches(const std::u16string& text, const std::u16string& search);
