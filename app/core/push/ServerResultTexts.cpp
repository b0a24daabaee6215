#include "push/ServerResultTexts.h"

#include "util/TextHelpers.h"

const ServerResultTexts& ServerResultTexts::Instance()
{
    static const ServerResultTexts table;
    return table;
}

ServerResultTexts::ServerResultTexts()
{
    // Indexed by code; written here in UTF-8 and held in the program's code page.
    static const char* const kTexts[] = {
        "消息成功",
        "帐户不存在",
        "无效密码",
        "重复登录",
        "没有权限",
        "无效数据",
        "操作失败",
        "无效网关",
        "网关不在线",
        "把消息转发到GPS中心失败",
        "不支持的命令",
        "查询数据-无数据",
        "查询数据-失败",
        "发送数据到网上错误",
        "规定时间内没有收到连接测试包的应答，表明已断开连接",
        "套接字已断开连",
        "套接字物理连接失败",
        "把消息转发到短信中心失败",
        "设备类型未知",
        "设备不在线",
        "找不到目标",
        "短消息发送到运营商失败",
        "帐号没有监控的目标",
    };
    for (const char* text : kTexts)
        texts_.push_back(Utf8ToAnsi(text));
}

std::string ServerResultTexts::Text(int code) const
{
    if (code < 0 || static_cast<std::size_t>(code) >= texts_.size())
        return std::string();
    return texts_[static_cast<std::size_t>(code)];
}
