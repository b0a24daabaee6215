#pragma once
// The record behind every item of the target tree: which group, target or camera channel the
// item stands for. The monitoring commands, the reports and the video handlers read it.

#include <string>

class QTreeWidgetItem;

enum TargetTreeItemKind {
    kTreeRootItem = 0,
    kTreeGroupItem = 1,
    kTreeTargetItem = 2,
    kTreeChannelItem = 3,
};

struct TargetTreeItem {
    // Root: empty; group: the group id; target: the target id; channel: the target id, ".",
    // and the channel number in decimal (narrow text).
    std::string id;
    int kind = kTreeRootItem;
    QTreeWidgetItem* item = nullptr;
};
