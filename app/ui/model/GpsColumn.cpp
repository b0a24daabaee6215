#include "ui/model/GpsColumn.h"

#include "util/TextHelpers.h"

namespace {

struct BuiltInColumn {
    const char* caption; // UTF-8
    int visible;
    int width;
};

constexpr BuiltInColumn kBuiltIn[kGpsColumnCount] = {
    {"目标名称", 1, 120}, {"备注名称", 0, 120}, {"设备号", 0, 100},   {"通信卡号", 0, 100},
    {"分组", 1, 120},     {"司机", 0, 100},     {"线路", 0, 100},     {"信号", 1, 100},
    {"经度", 1, 100},     {"纬度", 1, 100},     {"位置描述", 0, 200}, {"速度", 1, 100},
    {"报警", 1, 100},     {"状态", 1, 200},     {"里程", 0, 100},     {"方向", 0, 100},
    {"定位时间", 1, 150}, {"接收时间", 1, 150}, {"通道", 1, 100},     {"回传标志", 1, 100},
    {"油量", 0, 100},     {"停车信息", 0, 150},
};

} // namespace

void DefaultGpsColumns(std::vector<GpsColumn>& columns)
{
    for (int id = 0; id < kGpsColumnCount; ++id)
        columns.push_back(GpsColumn{id, Utf8ToAnsi(kBuiltIn[id].caption), kBuiltIn[id].visible, kBuiltIn[id].width});
}
