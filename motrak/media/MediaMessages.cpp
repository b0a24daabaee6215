#include "motrak/media/MediaMessages.h"

#include <cstdarg>
#include <cstdio>

namespace motrak {

const char kMediaNamespacePrefix[] = "vexorcar:video:";

std::string FormatMediaText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

namespace {

std::string Open(const char* operation)
{
    return std::string("<iq type='get'><query xmlns='") + kMediaNamespacePrefix + operation + "'>";
}

const char kClose[] = "</query></iq>";

} // namespace

std::string StreamInvite(const std::string& cuid, const std::string& puid, int channel, int bsub, int mode, int seq)
{
    return Open("invite") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><channelnum>%d</channelnum><bsub>%d</bsub><type>2</type>"
                      "<mode>%d</mode><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), channel, bsub, mode, seq) +
           kClose;
}

std::string StreamAck(const std::string& cuid, const std::string& puid, const RelayEcho& e, int channel, int bsub,
                      int first, int mode, int streamMode, int seq)
{
    return Open("ack") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><cuport>%d</cuport><channelnum>%d</channelnum><bsub>%d</bsub>"
                      "<first>%d</first><mode>%d</mode><vtduaddr>%s</vtduaddr><vtduport>%d</vtduport>"
                      "<sendport>%d</sendport><type>2</type><streammode>%d</streammode><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), e.cuport, channel, bsub, first, mode, e.relayAddr.c_str(),
                      e.relayPort, e.sendPort, streamMode, seq) +
           kClose;
}

std::string StreamBye(const std::string& cuid, const std::string& puid, const RelayEcho& e, int channel, int bsub,
                      int mode, int seq)
{
    return Open("bye") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><cuport>%d</cuport><channelnum>%d</channelnum><bsub>%d</bsub>"
                      "<vtduaddr>%s</vtduaddr><vtduport>%d</vtduport><sendport>%d</sendport><type>2</type>"
                      "<mode>%d</mode><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), e.cuport, channel, bsub, e.relayAddr.c_str(), e.relayPort,
                      e.sendPort, mode, seq) +
           kClose;
}

std::string MakeIFrameRequest(const std::string& cuid, const std::string& puid, int channel, int seq)
{
    return Open("makeiframe") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><channel>%d</channel><seq>%d</seq>", cuid.c_str(),
                      puid.c_str(), channel, seq) +
           kClose;
}

std::string SnapshotInvite(const std::string& cuid, const std::string& puid, int channel, int picFormat,
                           int picQuality, int mode, int seq)
{
    return Open("invite") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><channelnum>%d</channelnum><picformat>%d</picformat>"
                      "<picquality>%d</picquality><type>0</type><mode>%d</mode><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), channel, picFormat, picQuality, mode, seq) +
           kClose;
}

std::string SnapshotAck(const std::string& cuid, const std::string& puid, const RelayEcho& e, int channel,
                        int picFormat, int picQuality, int mode, int seq)
{
    return Open("ack") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><cuport>%d</cuport><channelnum>%d</channelnum>"
                      "<picformat>%d</picformat><picquality>%d</picquality><vtduaddr>%s</vtduaddr>"
                      "<vtduport>%d</vtduport><sendport>%d</sendport><type>0</type><mode>%d</mode><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), e.cuport, channel, picFormat, picQuality, e.relayAddr.c_str(),
                      e.relayPort, e.sendPort, mode, seq) +
           kClose;
}

std::string SnapshotBye(const std::string& cuid, const std::string& puid, const RelayEcho& e, int channel, int mode,
                        int seq)
{
    return Open("bye") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><cuport>%d</cuport><channelnum>%d</channelnum>"
                      "<vtduaddr>%s</vtduaddr><vtduport>%d</vtduport><sendport>%d</sendport><type>0</type>"
                      "<mode>%d</mode><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), e.cuport, channel, e.relayAddr.c_str(), e.relayPort, e.sendPort,
                      mode, seq) +
           kClose;
}

std::string DownloadInvite(const std::string& cuid, const std::string& puid, const std::string& fileName, int seq)
{
    return Open("invite") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><channelnum>1</channelnum><type>3</type>"
                      "<filename>%s</filename><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), fileName.c_str(), seq) +
           kClose;
}

namespace {

std::string DownloadAckOrBye(const char* operation, const std::string& cuid, const std::string& puid,
                             const std::string& fileName, const RelayEcho& e, int seq)
{
    return Open(operation) +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><channelnum>1</channelnum><filename>%s</filename>"
                      "<cuport>%d</cuport><vtduaddr>%s</vtduaddr><vtduport>%d</vtduport><sendport>%d</sendport>"
                      "<type>3</type><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), fileName.c_str(), e.cuport, e.relayAddr.c_str(), e.relayPort,
                      e.sendPort, seq) +
           kClose;
}

std::string UpgradeAckOrBye(const char* operation, const std::string& cuid, const std::string& puid,
                            const RelayEcho& e, int seq)
{
    return Open(operation) +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><channelnum>1</channelnum><cuport>%d</cuport>"
                      "<vtduaddr>%s</vtduaddr><vtduport>%d</vtduport><sendport>%d</sendport><type>4</type>"
                      "<seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), e.cuport, e.relayAddr.c_str(), e.relayPort, e.sendPort, seq) +
           kClose;
}

std::string AudioAckOrBye(const char* operation, const std::string& cuid, const std::string& puid,
                          const RelayEcho& e, int seq)
{
    return Open(operation) +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><cuport>%d</cuport><channelnum>1</channelnum>"
                      "<vtduaddr>%s</vtduaddr><vtduport>%d</vtduport><sendport>%d</sendport><type>1</type>"
                      "<mode>0</mode><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), e.cuport, e.relayAddr.c_str(), e.relayPort, e.sendPort, seq) +
           kClose;
}

} // namespace

std::string DownloadAck(const std::string& cuid, const std::string& puid, const std::string& fileName,
                        const RelayEcho& echo, int seq)
{
    return DownloadAckOrBye("ack", cuid, puid, fileName, echo, seq);
}

std::string DownloadBye(const std::string& cuid, const std::string& puid, const std::string& fileName,
                        const RelayEcho& echo, int seq)
{
    return DownloadAckOrBye("bye", cuid, puid, fileName, echo, seq);
}

std::string UpgradeInvite(const std::string& cuid, const std::string& puid, int totalLength, int seq)
{
    return Open("invite") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><channelnum>1</channelnum><type>4</type>"
                      "<totallen>%d</totallen><seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), totalLength, seq) +
           kClose;
}

std::string UpgradeAck(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int seq)
{
    return UpgradeAckOrBye("ack", cuid, puid, echo, seq);
}

std::string UpgradeBye(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int seq)
{
    return UpgradeAckOrBye("bye", cuid, puid, echo, seq);
}

std::string AudioInvite(const std::string& cuid, const std::string& puid, int seq)
{
    return Open("invite") +
           FormatMediaText("<cuid>%s</cuid><puid>%s</puid><channelnum>1</channelnum><type>1</type><mode>1</mode>"
                      "<seq>%d</seq>",
                      cuid.c_str(), puid.c_str(), seq) +
           kClose;
}

std::string AudioAck(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int seq)
{
    return AudioAckOrBye("ack", cuid, puid, echo, seq);
}

std::string AudioBye(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int seq)
{
    return AudioAckOrBye("bye", cuid, puid, echo, seq);
}

} // namespace motrak
