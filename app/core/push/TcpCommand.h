#pragma once
// Command codes of the push link. A server answer carries the request's code with the top bit set,
// except the position query, which is answered under its own code.

#include <cstdint>

enum TcpCommand : std::uint32_t {
    CmdLogin = 0x10000001,
    CmdLoginReply = 0x90000001,
    CmdHeartbeat = 0x10000002,
    CmdSubscribe = 0x11000001,
    CmdSubscribeReply = 0x91000001,
    CmdPositionPush = 0x11000002,
    CmdUnsubscribe = 0x11000003,
    CmdUnsubscribeReply = 0x91000003,
    CmdDeviceMessage = 0x10000006,
    CmdPositionNotify = 0x91000009,
    CmdQueryPosition = 19, // decimal, unlike its siblings
};
