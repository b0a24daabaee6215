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

// The extra record of one target from the web command service: the 18 fields of its line, in
// line order. The service names only the first two; the others are kept as they arrive.
struct TargetInfoEx {
    std::string targetId; // lower case (ASCII), so that it matches TargetInfo ids
    std::string route;
    std::string text3;
    std::string text4;
    std::string text5;
    std::int32_t number6 = 0;
    std::string text7;
    std::string text8;
    std::string text9;
    std::string text10;
    std::string text11;
    std::string text12;
    std::string text13;
    std::int32_t number14 = 0;
    std::int32_t number15 = 0;
    std::string text16;
    std::string text17;
    std::string text18;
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
