#pragma once
// A small account for the target tree: nested groups, a group whose parent is missing, a group
// id too short to show, targets with and without cameras, custom names on and off, and a target
// whose group does not exist.

#include "LockMap.h"
#include "codes/CodeText.h"
#include "records/TargetRecords.h"
#include "util/TextHelpers.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeSource.h"

#include <QTreeWidgetItem>
#include <string>
#include <vector>

struct TargetTreeFixture {
    LockMap<std::string, GroupInfo> groups;
    LockMap<std::string, TargetInfo> targets;
    CodeTextMap cameras;

    TargetTreeFixture()
    {
        AddGroup("000100010001", "北京");
        AddGroup("00010001000101", "城区");
        AddGroup("0001000100010101", "一队");
        AddGroup("00010001000299", "孤儿"); // its parent 000100010002 does not exist
        AddGroup("000100010003", "Alpha");
        AddGroup("0001", "短");              // too short to be shown
        AddTarget("t1", "京A001", "一号车", true, "0001000100010101", {0, 5, 7}, "100000001");
        AddTarget("t2", "b-car", "", false, "000100010001", {9}, "100000002");
        AddTarget("t3", "a-car", "", false, "000100010001", {}, "");
        AddTarget("t4", "zz", "", false, "missing-group", {}, "");
        AddTarget("t5", "Mm", "hidden-custom", false, "000100010003", {}, "");
        cameras.Add(5, CodeText{5, Utf8ToAnsi("前门")}, true);
        cameras.Add(7, CodeText{7, Utf8ToAnsi("车厢")}, true);
    }

    void AddGroup(const std::string& id, const char* name) { groups.Add(id, GroupInfo{id, Utf8ToAnsi(name)}, true); }

    void AddTarget(const std::string& id, const char* name, const char* customName, bool showCustom,
                   const std::string& groupId, std::vector<std::uint8_t> channels, const std::string& videoDevice)
    {
        TargetInfo target;
        target.id = id;
        target.name = Utf8ToAnsi(name);
        target.customName = Utf8ToAnsi(customName);
        target.showCustomName = showCustom;
        target.groupId = groupId;
        target.channels = std::move(channels);
        target.videoDevice = videoDevice;
        targets.Add(id, target, true);
    }

    TargetTreeSource Source() const { return TargetTreeSource{&groups, &targets, &cameras}; }
};

// One line per item in pre-order, indented two blanks per level: "kind id text".
inline void OutlineOf(const QTreeWidgetItem* item, int depth, std::vector<std::string>& lines)
{
    const TargetTreeItem* record = CTargetTree::ItemData(item);
    std::string line(2 * depth, ' ');
    line += record ? std::to_string(record->kind) + " " + record->id : std::string("? ");
    line += " " + item->text(0).toStdString();
    lines.push_back(line);
    for (int i = 0; i < item->childCount(); ++i)
        OutlineOf(item->child(i), depth + 1, lines);
}

inline std::vector<std::string> OutlineOf(const CTargetTree& tree)
{
    std::vector<std::string> lines;
    if (tree.RootItem())
        OutlineOf(tree.RootItem(), 0, lines);
    return lines;
}

// The item with this id and kind anywhere in the tree.
inline QTreeWidgetItem* ItemOf(const CTargetTree& tree, const std::string& id, int kind)
{
    return tree.FindItem(tree.RootItem(), id, kind);
}
