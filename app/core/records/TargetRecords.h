#pragma once
// What a logged-in account may watch: its targets (vehicles), their groups and device types.
// Texts are narrow (code page 936).

#include <cstdint>
#include <string>
#include <vector>

struct TargetInfo {
    std::string id;
    std::string name;
    std::string customName;
    std::string simNo;
    std::string devNo;
    std::string groupId;
    std::string remark;
    std::int32_t speed = 0;
    std::string icon;
    std::string role;
    std::string index;
    std::string kind;
    std::string videoDevice;
    std::string camera1;
    std::string camera2;
    std::string camera3;
    std::string camera4;
    std::vector<std::uint8_t> channels; // camera numbers 1..4 whose attribute is exactly "1"
    std::string commandParam = "0";
    bool showCustomName = false;

    // The custom name when the display-name switch is on, else the name.
    const std::string& DisplayName() const { return showCustomName ? customName : name; }
};

struct GroupInfo {
    std::string id;
    std::string name;
};

struct DevType {
    std::string id;
    std::string name;
    std::string factory;
};

// A group's parent id: its own id without the last two characters; ids of at most 12
// characters have no parent (empty text).
inline std::string ParentGroupId(const std::string& groupId)
{
    return groupId.size() > 12 ? groupId.substr(0, groupId.size() - 2) : std::string();
}
